#include "platform/render/sdl_painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/storage/log.hpp"

namespace engine {

namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_Rect canvasRect(const CanvasViewport& v) {
    return {static_cast<int>(v.offsetX), static_cast<int>(v.offsetY),
            static_cast<int>(std::lround(v.width)), static_cast<int>(std::lround(v.height))};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        setViewport(CanvasViewport::fit(static_cast<float>(w), static_cast<float>(h)));
    }
}

SdlPainter::~SdlPainter() {
    releaseTextures();
}

void SdlPainter::releaseTextures() {
    text_.clear();
    if (layer_ != nullptr) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    if (blurred_ != nullptr) {
        SDL_DestroyTexture(blurred_);
        blurred_ = nullptr;
    }
    layerWidth_ = layerHeight_ = blurredWidth_ = blurredHeight_ = 0;
}

void SdlPainter::setViewport(const CanvasViewport& viewport) {
    viewport_ = viewport;
    clipToCanvas();
}

void SdlPainter::clipToCanvas() {
    SDL_Rect r = canvasRect(viewport_);
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::drawTriangles(std::span<const PainterVertex> vertices) {
    vertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vec2 p = viewport_.toOutput(vertices[i].position);
        vertices_[i].position = {p.x, p.y};
        vertices_[i].color = toSdl(vertices[i].color);
        vertices_[i].tex_coord = {0.0f, 0.0f};
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

void SdlPainter::drawText(std::string_view s, Vec2 anchor, float sizePx, Color c, TextAlign align,
                          bool bold) {
    int px = static_cast<int>(std::lround(sizePx * viewport_.scale));
    if (px < 1 || c.a <= 0.0f) {
        return;
    }
    const TextCache::Entry* entry = text_.get(s, px, bold);
    if (entry == nullptr) {
        return;
    }
    Vec2 at = viewport_.toOutput(anchor);
    float x = at.x;
    if (align == TextAlign::Center) {
        x -= static_cast<float>(entry->width) * 0.5f;
    } else if (align == TextAlign::Right) {
        x -= static_cast<float>(entry->width);
    }
    // Whole output pixels: a glyph between pixels would be smeared.
    SDL_Rect dst{static_cast<int>(std::lround(x)),
                 static_cast<int>(std::lround(at.y - static_cast<float>(entry->height) * 0.5f)),
                 entry->width, entry->height};
    SDL_Color tint = toSdl(c);
    SDL_SetTextureColorMod(entry->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(entry->texture, tint.a);
    SDL_RenderCopy(renderer_, entry->texture, nullptr, &dst);
}

Vec2 SdlPainter::measureText(std::string_view s, float sizePx, bool bold) {
    int px = std::max(1, static_cast<int>(std::lround(sizePx * viewport_.scale)));
    return text_.measure(s, px, bold) / viewport_.scale;
}

void SdlPainter::clear(Color c) {
    SDL_Color col = toSdl(c);
    if (layerDepth_ > 0) {
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect r = canvasRect(viewport_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, 255);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlPainter::ensureLayerTexture() {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        return false;
    }
    if (layer_ != nullptr && w == layerWidth_ && h == layerHeight_) {
        return true;
    }
    if (layer_ != nullptr) {
        SDL_DestroyTexture(layer_);
    }
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (layer_ == nullptr) {
        Log::warning(std::string("no offscreen layer, the world is drawn without blur: ") +
                     SDL_GetError());
        layerWidth_ = layerHeight_ = 0;
        return false;
    }
    layerWidth_ = w;
    layerHeight_ = h;
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    return true;
}

void SdlPainter::beginLayer() {
    if (layerDepth_ > 0) {
        ++layerDepth_;  // nested layers share the outer one
        return;
    }
    if (!ensureLayerTexture() || SDL_SetRenderTarget(renderer_, layer_) != 0) {
        return;
    }
    layerDepth_ = 1;
    clipToCanvas();
}

void SdlPainter::endLayer(float blurStrength) {
    if (layerDepth_ == 0) {
        return;
    }
    if (--layerDepth_ > 0) {
        return;
    }
    float radiusOut = blurStrength * viewport_.scale;
    if (radiusOut >= 0.5f) {
        layDownBlurred(blurStrength);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    clipToCanvas();
    SDL_Rect r = canvasRect(viewport_);
    SDL_RenderCopy(renderer_, layer_, &r, &r);
}

void SdlPainter::layDownBlurred(float radiusCanvasPx) {
    SDL_Rect r = canvasRect(viewport_);
    readBack_.width = r.w;
    readBack_.height = r.h;
    readBack_.pixels.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
    bool read =
        SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, readBack_.pixels.data(),
                             r.w * static_cast<int>(sizeof(std::uint32_t))) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    clipToCanvas();
    if (!read) {
        SDL_RenderCopy(renderer_, layer_, &r, &r);
        return;
    }
    // Blurring a picture shrunk to a quarter costs a sixteenth and looks the
    // same once it is stretched back with smooth sampling.
    float radiusOut = radiusCanvasPx * viewport_.scale;
    int factor = radiusOut >= 8.0f ? 4 : (radiusOut >= 3.0f ? 2 : 1);
    PixelImage small = downsample(readBack_, factor);
    // Three box passes of radius r spread like a gaussian of sigma ~ r.
    int radius = std::max(1, static_cast<int>(std::lround(radiusOut / static_cast<float>(factor))));
    boxBlur(small, radius, 3);
    if (blurred_ == nullptr || blurredWidth_ != small.width || blurredHeight_ != small.height) {
        if (blurred_ != nullptr) {
            SDL_DestroyTexture(blurred_);
        }
        blurred_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, small.width, small.height);
        blurredWidth_ = small.width;
        blurredHeight_ = small.height;
        if (blurred_ == nullptr) {
            SDL_RenderCopy(renderer_, layer_, &r, &r);
            return;
        }
        SDL_SetTextureBlendMode(blurred_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(blurred_, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(blurred_, nullptr, small.pixels.data(),
                      small.width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_RenderCopy(renderer_, blurred_, nullptr, &r);
}

}  // namespace engine
