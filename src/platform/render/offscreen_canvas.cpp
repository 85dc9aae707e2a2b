/*
 * Draws into a surface in memory with SDL's software renderer and hands the result out as raw
 * pixels, PNG bytes or a file. Creation builds the surface, then the renderer on it, then the
 * painter on the renderer, and teardown runs the other way. Drawing waits in queues of both
 * painter and renderer, so the methods that read the picture flush first. Saving encodes the whole
 * PNG into a string through a custom SDL stream and passes it to Storage only once encoding has
 * succeeded.
 */
#include "platform/render/offscreen_canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <exception>
#include <string>

#include "platform/render/sdl_painter.hpp"
#include "platform/storage/storage.hpp"

namespace engine {

namespace {

// A stream of SDL's into a string that grows with what is written, so that a
// picture is made whole in memory before any of it goes to a file.
struct GrowingBytes {
    std::string bytes;
    // May lie past the end of `bytes` after a seek; the next write then fills the gap with zeros.
    std::size_t at = 0;
};

GrowingBytes& bytesOf(SDL_RWops* stream) {
    return *static_cast<GrowingBytes*>(stream->hidden.unknown.data1);
}

Sint64 SDLCALL growingSize(SDL_RWops* stream) {
    return static_cast<Sint64>(bytesOf(stream).bytes.size());
}

// Returns the new position, or -1 with the old position kept when the target would be negative.
// RW_SEEK_SET needs no branch, since `from` starts at 0.
Sint64 SDLCALL growingSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    GrowingBytes& b = bytesOf(stream);
    Sint64 from = 0;
    if (whence == RW_SEEK_CUR) {
        from = static_cast<Sint64>(b.at);
    } else if (whence == RW_SEEK_END) {
        from = static_cast<Sint64>(b.bytes.size());
    }
    const Sint64 to = from + offset;
    if (to < 0) {
        return SDL_SetError("seek before the start");
    }
    b.at = static_cast<std::size_t>(to);
    return to;
}

size_t SDLCALL growingRead(SDL_RWops*, void*, size_t, size_t) {
    SDL_SetError("a picture being written is not read");
    return 0;
}

// Returns the number of items written, not bytes. The string grows only when the write passes its
// end: with 100 bytes held, 4 bytes written at 8 leave the size at 100, while 4 written at 98 make
// it 102.
size_t SDLCALL growingWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    GrowingBytes& b = bytesOf(stream);
    const std::size_t length = size * count;
    // A failed allocation becomes SDL's error return here, as an exception must not unwind through
    // the C code that calls this.
    try {
        if (b.bytes.size() < b.at + length) {
            b.bytes.resize(b.at + length);
        }
    } catch (const std::exception&) {
        SDL_OutOfMemory();
        return 0;
    }
    std::memcpy(b.bytes.data() + b.at, data, length);
    b.at += length;
    return count;
}

// Frees only the stream object; the string belongs to pngBytes, which still reads it after the
// close.
int SDLCALL growingClose(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

struct OffscreenCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;

    ~Impl() {
        // The painter works on the renderer, so it must go while the renderer is still alive; left
        // to member destruction it would go last.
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

// Defined here because unique_ptr needs the complete Impl to delete it.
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
    // On this and the next early return, Impl's destructor frees whatever was already made.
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
    // The constructor is private, so make_unique could not call it.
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
    // The painter must go first: its flush adds commands to SDL's queue, which the next call then
    // carries out.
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
    // Copied row by row because the surface's pitch is in bytes and may include padding, while the
    // image's rows are packed.
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(
            image.pixels.data() + static_cast<std::ptrdiff_t>(y) * s->w,
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
            static_cast<std::size_t>(s->w) * sizeof(std::uint32_t));
    }
    SDL_UnlockSurface(s);
    return image;
}

bool OffscreenCanvas::pngBytes(std::string& bytes, std::string& error) {
    flush();
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        error = std::string("could not make the picture: ") + SDL_GetError();
        return false;
    }
    GrowingBytes out;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = growingSize;
    stream->seek = growingSeek;
    stream->read = growingRead;
    stream->write = growingWrite;
    stream->close = growingClose;
    stream->hidden.unknown.data1 = &out;
    // The 1 has SDL_image close the stream itself, so it is not freed again here.
    if (IMG_SavePNG_RW(impl_->surface, stream, 1) != 0) {
        error = std::string("could not make the picture: ") + IMG_GetError();
        return false;
    }
    bytes = std::move(out.bytes);
    return true;
}

bool OffscreenCanvas::savePng(const std::string& path, std::string& error) {
    std::string bytes;
    if (!pngBytes(bytes, error)) {
        return false;
    }
    try {
        Storage::writeNamedFile(path, bytes);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::size_t OffscreenCanvas::cachedTextCount() {
    return impl_->painter->textCache().size();
}

}  // namespace engine
