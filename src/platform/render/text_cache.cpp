/*
 * Turns strings into white textures and hands them out again by a key of weight, pixel size and
 * text. When get misses, it fetches a font, renders and uploads the text, then takes a prepared
 * list node from spare_ and an index node from spareKeys_; dropping a picture gives both back. The
 * index holds iterators into the usage list, which stay valid because nodes are spliced between
 * lists, not copied. beginFrame sets the frame number that later look-ups stamp on what they use.
 */
#include "platform/render/text_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/storage/log.hpp"

namespace engine {

namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

// Written into a string kept from call to call: a look-up allocates nothing.
void writeKey(std::string& key, std::string_view text, int pixelSize, bool bold) {
    // The colon ends the size, so digits at the start of the text cannot be taken for part of it:
    // size 1 with "2a" gives R1:2a, size 12 with "a" gives R12:a.
    char size[16];
    const int n = std::snprintf(size, sizeof size, "%d", pixelSize);
    key.clear();
    key += bold ? 'B' : 'R';
    key.append(size, static_cast<std::size_t>(std::max(0, n)));
    key += ':';
    key += text;
}

}  // namespace

bool TextCache::checkFonts(std::string& error) {
    for (const char* path : {kRegularFont, kBoldFont}) {
        if (!std::filesystem::exists(path)) {
            error = std::string("font not found: ") + path +
                    " (install the Debian package fonts-dejavu-core)";
            return false;
        }
    }
    if (TTF_Init() != 0) {
        error = std::string("could not start SDL2_ttf: ") + TTF_GetError();
        return false;
    }
    bool ok = true;
    for (const char* path : {kRegularFont, kBoldFont}) {
        TTF_Font* f = TTF_OpenFont(path, 16);
        if (f == nullptr) {
            error = std::string("could not open font ") + path + ": " + TTF_GetError();
            ok = false;
            break;
        }
        TTF_CloseFont(f);
    }
    TTF_Quit();
    return ok;
}

TextCache::TextCache(SDL_Renderer* renderer, std::size_t capacity)
    : renderer_(renderer), capacity_(std::max<std::size_t>(1, capacity)) {
    makeRoom();
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) {
        Log::error(std::string("SDL2_ttf did not start, text is not drawn: ") + TTF_GetError());
    }
}

// The textures must go while the renderer still exists, so it has to outlive the cache; fonts must
// close before TTF_Quit.
TextCache::~TextCache() {
    clear();
    for (auto& [key, slot] : fonts_) {
        TTF_CloseFont(slot.font);
    }
    fonts_.clear();
    if (ttfStarted_) {
        TTF_Quit();
    }
}

// From here on lru_ and spare_ together hold capacity_ nodes, as do index_ and spareKeys_. An
// index node can only be had by inserting a throwaway key and extracting it; lru_.end() just fills
// the iterator until get sets it.
void TextCache::makeRoom() {
    index_.reserve(capacity_);
    spareKeys_.reserve(capacity_);
    for (std::size_t i = 0; i < capacity_; ++i) {
        spare_.emplace_back();
        spare_.back().key.reserve(kKeyRoom);
        std::string placeholder = std::to_string(i);
        placeholder.reserve(kKeyRoom);
        auto made = index_.emplace(std::move(placeholder), lru_.end()).first;
        spareKeys_.push_back(index_.extract(made));
    }
}

void TextCache::clear() {
    for (Node& n : lru_) {
        SDL_DestroyTexture(n.entry.texture);
        n.entry = Entry{};
    }
    spare_.splice(spare_.begin(), lru_);
    while (!index_.empty()) {
        spareKeys_.push_back(index_.extract(index_.begin()));
    }
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    if (!ttfStarted_) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    ++useCounter_;
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = useCounter_;
        return it->second.font;
    }
    // The wanted font is not in the map here, so it cannot be the one evicted. A pointer returned
    // earlier may be closed, so use it before asking for another font.
    if (fonts_.size() >= kFontCapacity) {
        auto oldest = std::min_element(
            fonts_.begin(), fonts_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    TTF_Font* f = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
    if (f == nullptr) {
        Log::error(std::string("could not open font: ") + TTF_GetError());
        return nullptr;
    }
    fonts_[key] = {f, useCounter_};
    return f;
}

const TextCache::Entry* TextCache::get(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) {
        return nullptr;
    }
    writeKey(key_, text, pixelSize, bold);
    if (auto it = index_.find(key_); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->lastUsed = frame_;
        return &it->second->entry;
    }
    TTF_Font* f = font(pixelSize, bold);
    if (f == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(f, zeroTerminated(text), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return nullptr;
    }
    Entry entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    ++made_;
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture == nullptr) {
        Log::error(std::string("could not make a text texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // Text is drawn at its real pixel size, so plain sampling keeps it sharp.
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
    // Room is made only once the new texture exists, so a failure costs no cached picture. With
    // capacity_ at least 1, both spare lists then hold a node to take.
    if (lru_.size() >= capacity_) {
        dropOldest();
    }
    lru_.splice(lru_.begin(), spare_, spare_.begin());
    Node& made = lru_.front();
    made.key = key_;
    made.entry = entry;
    made.lastUsed = frame_;
    Index::node_type slot = std::move(spareKeys_.back());
    spareKeys_.pop_back();
    // The key may be rewritten only while the node is outside the map. The insert cannot meet a
    // duplicate, because the look-up above missed.
    slot.key() = key_;
    slot.mapped() = lru_.begin();
    index_.insert(std::move(slot));
    return &made.entry;
}

void TextCache::dropOldest() {
    Node& last = lru_.back();
    SDL_DestroyTexture(last.entry.texture);
    last.entry = Entry{};
    spareKeys_.push_back(index_.extract(last.key));
    spare_.splice(spare_.begin(), lru_, std::prev(lru_.end()));
}

void TextCache::beginFrame(std::uint64_t frame) {
    frame_ = frame;
    // Each use moves a picture to the front with the current frame, so the loop can stop at the
    // first one young enough. Last used at frame 100, a picture stays at 700 and goes at 701. The
    // frame number must not run backwards: the unsigned difference would wrap and drop recent
    // pictures.
    while (!lru_.empty() && frame_ - lru_.back().lastUsed > kKeepFrames) {
        dropOldest();
    }
}

const char* TextCache::zeroTerminated(std::string_view text) {
    text_.assign(text);
    return text_.c_str();
}

Vec2 TextCache::measure(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    if (f == nullptr) {
        // Without a font the width is estimated per byte, not per letter: 5 bytes at size 20 give
        // 55 by 20.
        return {0.55f * static_cast<float>(pixelSize) * static_cast<float>(text.size()),
                static_cast<float>(pixelSize)};
    }
    int w = 0;
    int h = TTF_FontHeight(f);
    if (!text.empty()) {
        TTF_SizeUTF8(f, zeroTerminated(text), &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
