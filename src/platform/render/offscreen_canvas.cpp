#include "platform/render/offscreen_canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/render/sdl_painter.hpp"

namespace engine {

struct OffscreenCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;

    ~Impl() {
        painter.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }
};

OffscreenCanvas::OffscreenCanvas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OffscreenCanvas::~OffscreenCanvas() = default;

OffscreenCanvas::CreateResult OffscreenCanvas::create(int width, int height) {
    CreateResult result;
    std::string fontError;
    if (!TextCache::checkFonts(fontError)) {
        result.error = fontError;
        return result;
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->surface == nullptr) {
        result.error = std::string("could not make an offscreen picture: ") + SDL_GetError();
        return result;
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (impl->renderer == nullptr) {
        result.error = std::string("could not start the software renderer: ") + SDL_GetError();
        return result;
    }
    impl->painter = std::make_unique<SdlPainter>(impl->renderer, true, SDL_PIXELFORMAT_ARGB8888);
    impl->painter->setDirectOutput(impl->surface);
    result.canvas.reset(new OffscreenCanvas(std::move(impl)));
    return result;
}

Painter& OffscreenCanvas::painter() {
    return *impl_->painter;
}

void OffscreenCanvas::setViewport(const CanvasViewport& viewport) {
    impl_->painter->setViewport(viewport);
}

int OffscreenCanvas::width() const {
    return impl_->surface->w;
}

int OffscreenCanvas::height() const {
    return impl_->surface->h;
}

void OffscreenCanvas::flush() {
    impl_->painter->flush();
    SDL_RenderFlush(impl_->renderer);
}

const FrameStats& OffscreenCanvas::frameStats() const {
    return impl_->painter->frameStats();
}

PixelImage OffscreenCanvas::pixels() {
    flush();
    PixelImage image;
    SDL_Surface* s = impl_->surface;
    image.width = s->w;
    image.height = s->h;
    image.pixels.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(
            image.pixels.data() + static_cast<std::ptrdiff_t>(y) * s->w,
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
            static_cast<std::size_t>(s->w) * sizeof(std::uint32_t));
    }
    SDL_UnlockSurface(s);
    return image;
}

bool OffscreenCanvas::savePng(const std::string& path, std::string& error) {
    flush();
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        error = "could not write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

std::size_t OffscreenCanvas::cachedTextCount() {
    return impl_->painter->textCache().size();
}

}  // namespace engine
