// Text pictures for the SDL painter: each (text, pixel size, weight) is
// rendered once with SDL2_ttf in white and kept as a texture that the painter
// tints when it draws it, so colour and fading cost nothing. The least
// recently used pictures go when the cache is full, so a window resized
// through many sizes does not grow it without bound. Private to the platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace engine {

class TextCache {
  public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr std::size_t kDefaultCapacity = 512;
    static constexpr std::size_t kFontCapacity = 24;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // Starts SDL2_ttf and checks that both fonts open; on failure `error` is
    // one line naming the missing file and the package that brings it.
    static bool checkFonts(std::string& error);

    explicit TextCache(SDL_Renderer* renderer, std::size_t capacity = kDefaultCapacity);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The picture of the text at that size, or null when it renders nothing.
    const Entry* get(std::string_view text, int pixelSize, bool bold);
    // Width and line height in pixels.
    Vec2 measure(std::string_view text, int pixelSize, bool bold);

    // Pictures not drawn for this many frames go: a counter's old values
    // would otherwise stay until the cache is full.
    static constexpr std::uint64_t kKeepFrames = 600;
    // Once a frame, before its drawing: drops the pictures not drawn of late.
    void beginFrame(std::uint64_t frame);

    std::size_t size() const { return lru_.size(); }
    // How many pictures were made so far: a picture may take the place (and
    // the texture's address) of one that went.
    std::uint64_t made() const { return made_; }
    std::size_t capacity() const { return capacity_; }
    // Drops every picture (their textures are gone after a device reset).
    void clear();

  private:
    struct Node {
        std::string key;
        Entry entry;
        std::uint64_t lastUsed = 0;
    };
    struct FontSlot {
        _TTF_Font* font = nullptr;
        std::size_t lastUse = 0;
    };

    _TTF_Font* font(int pixelSize, bool bold);
    // The text with a terminating zero, for SDL2_ttf.
    const char* zeroTerminated(std::string_view text);

    using Index = std::unordered_map<std::string, std::list<Node>::iterator>;
    // Keys up to this long are written into room made up front.
    static constexpr std::size_t kKeyRoom = 64;

    void makeRoom();
    void dropOldest();

    SDL_Renderer* renderer_;
    std::size_t capacity_;
    std::uint64_t made_ = 0;
    std::uint64_t frame_ = 0;
    std::list<Node> lru_;  // most recently used first
    Index index_;
    // Every entry's list node and index node, made up front and given back
    // when a picture goes: a new text in play (a counter going up) allocates
    // nothing but its texture.
    std::list<Node> spare_;
    std::vector<Index::node_type> spareKeys_;
    std::map<std::pair<int, bool>, FontSlot> fonts_;
    std::size_t useCounter_ = 0;
    // Kept from call to call, so that a look-up allocates nothing once warm.
    std::string key_;
    std::string text_;
    bool ttfStarted_ = false;
};

}  // namespace engine
