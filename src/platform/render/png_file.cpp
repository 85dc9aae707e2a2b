/*
 * Decodes a picture through SDL_image, converts it to ARGB8888 whatever its stored format, and
 * copies it row by row into a PixelImage.
 */
#include "platform/render/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

bool PngFile::read(const std::string& path, PixelImage& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        error = "could not read " + path + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the check below, so a failed conversion leaks nothing; `image` is still
    // untouched at that point.
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        error = "could not read " + path + ": " + SDL_GetError();
        return false;
    }
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    SDL_LockSurface(argb);
    // SDL may pad its rows, so the source steps by pitch bytes while the target steps by exactly w
    // pixels.
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::ptrdiff_t>(y) * argb->w,
                    static_cast<const std::uint8_t*>(argb->pixels) +
                        static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * sizeof(std::uint32_t));
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace engine
