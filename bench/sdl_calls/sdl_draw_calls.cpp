/*
 * Puts a counting function in front of each SDL drawing call listed at the end. The program
 * defines these functions under SDL's own names, so its calls reach them first. Each one finds the
 * real function through next(), adds one to a shared counter and returns SDL's result unchanged.
 * SdlDrawCalls::total() reads that counter, which is never set back, so the calls of one stretch
 * are the difference between two readings.
 */
#include "sdl_draw_calls.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>

namespace bench {

namespace {

// Initialised at compile time, so a draw call made while other globals are still being constructed
// is counted too.
std::atomic<std::int64_t> calls{0};

// SDL's own function of that name, found past this program's.
template <class F>
F next(const char* name) {
    // RTLD_NEXT starts the search after the object this code is in. A search from the start would
    // find the wrapper itself, which would then call itself without end. It relies on SDL being a
    // shared library later in the search order.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

std::int64_t SdlDrawCalls::total() {
    // Relaxed order is enough because no other data is published through the counter.
    return calls.load(std::memory_order_relaxed);
}

}  // namespace bench

// Each wrapper counts the call and hands it to SDL with its arguments.
#define VELMORA_COUNTED(ret, name, params, args)              \
    extern "C" ret name params {                              \
        using Fn = ret(*) params;                             \
        static const Fn real = bench::next<Fn>(#name);        \
        bench::calls.fetch_add(1, std::memory_order_relaxed); \
        return real args;                                     \
    }

// One call adds one however much it draws: SDL_RenderFillRects with 50 rectangles counts 1, fifty
// SDL_RenderFillRect calls count 50. The parameter list also forms the type of the pointer called,
// so it has to match SDL's declaration exactly. The lookup runs on a function's first call only.
VELMORA_COUNTED(int, SDL_RenderGeometry,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* i,
                 int ni),
                (r, t, v, n, i, ni))
VELMORA_COUNTED(int, SDL_RenderGeometryRaw,
                (SDL_Renderer * r, SDL_Texture* t, const float* xy, int xys, const SDL_Color* c,
                 int cs, const float* uv, int uvs, int n, const void* i, int ni, int is),
                (r, t, xy, xys, c, cs, uv, uvs, n, i, ni, is))
VELMORA_COUNTED(int, SDL_RenderCopy,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d),
                (r, t, s, d))
VELMORA_COUNTED(int, SDL_RenderCopyF,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d),
                (r, t, s, d))
VELMORA_COUNTED(int, SDL_RenderCopyEx,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d, double a,
                 const SDL_Point* c, SDL_RendererFlip f),
                (r, t, s, d, a, c, f))
VELMORA_COUNTED(int, SDL_RenderCopyExF,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d, double a,
                 const SDL_FPoint* c, SDL_RendererFlip f),
                (r, t, s, d, a, c, f))
VELMORA_COUNTED(int, SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* d), (r, d))
VELMORA_COUNTED(int, SDL_RenderFillRectF, (SDL_Renderer * r, const SDL_FRect* d), (r, d))
VELMORA_COUNTED(int, SDL_RenderFillRects, (SDL_Renderer * r, const SDL_Rect* d, int n), (r, d, n))
VELMORA_COUNTED(int, SDL_RenderFillRectsF, (SDL_Renderer * r, const SDL_FRect* d, int n), (r, d, n))
VELMORA_COUNTED(int, SDL_RenderDrawPoint, (SDL_Renderer * r, int x, int y), (r, x, y))
VELMORA_COUNTED(int, SDL_RenderDrawPointF, (SDL_Renderer * r, float x, float y), (r, x, y))
VELMORA_COUNTED(int, SDL_RenderDrawPoints, (SDL_Renderer * r, const SDL_Point* p, int n), (r, p, n))
VELMORA_COUNTED(int, SDL_RenderDrawPointsF, (SDL_Renderer * r, const SDL_FPoint* p, int n),
                (r, p, n))
VELMORA_COUNTED(int, SDL_RenderDrawLine, (SDL_Renderer * r, int x0, int y0, int x1, int y1),
                (r, x0, y0, x1, y1))
VELMORA_COUNTED(int, SDL_RenderDrawLineF,
                (SDL_Renderer * r, float x0, float y0, float x1, float y1), (r, x0, y0, x1, y1))
VELMORA_COUNTED(int, SDL_RenderDrawLines, (SDL_Renderer * r, const SDL_Point* p, int n), (r, p, n))
VELMORA_COUNTED(int, SDL_RenderDrawLinesF, (SDL_Renderer * r, const SDL_FPoint* p, int n),
                (r, p, n))
VELMORA_COUNTED(int, SDL_RenderDrawRect, (SDL_Renderer * r, const SDL_Rect* d), (r, d))
VELMORA_COUNTED(int, SDL_RenderDrawRectF, (SDL_Renderer * r, const SDL_FRect* d), (r, d))
VELMORA_COUNTED(int, SDL_RenderDrawRects, (SDL_Renderer * r, const SDL_Rect* d, int n), (r, d, n))
VELMORA_COUNTED(int, SDL_RenderDrawRectsF, (SDL_Renderer * r, const SDL_FRect* d, int n), (r, d, n))
