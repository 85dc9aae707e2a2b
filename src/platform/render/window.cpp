#include "platform/render/window.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/render/canvas_viewport.hpp"
#include "platform/render/sdl_painter.hpp"
#include "platform/storage/log.hpp"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    bool videoStarted = false;
    int windowedWidth = 0;  // the window's size before it went fullscreen
    int windowedHeight = 0;
    bool watching = false;
    // Set by SDL's event watch when textures were lost: render targets only,
    // or every texture (the device itself was reset).
    std::atomic<bool> targetsLost{false};
    std::atomic<bool> deviceLost{false};
    // The window was shown, moved, resized...: its surface may hold nothing
    // of the last frame.
    std::atomic<bool> windowChanged{false};
    int resolutionLimit = 0;  // the game area's height in drawn pixels; 0: the screen's own

    void fitCanvasToPage();

    static int watch(void* self, SDL_Event* event) {
        auto* impl = static_cast<Impl*>(self);
        if (event->type == SDL_RENDER_TARGETS_RESET) {
            impl->targetsLost = true;
        } else if (event->type == SDL_RENDER_DEVICE_RESET) {
            impl->deviceLost = true;
        } else if (event->type == SDL_WINDOWEVENT) {
            impl->windowChanged = true;
        }
        return 1;
    }

    ~Impl() {
        if (watching) {
            SDL_DelEventWatch(&Impl::watch, this);
        }
        painter.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        if (videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        // The last one out lets SDL release what it holds for the whole
        // process (its desktop-bus connection among them).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() = default;

namespace {

bool hasEnv(const char* name) {
    const char* v = SDL_getenv(name);
    return v != nullptr && *v != '\0';
}

// SDL falls back to drivers that show nothing when there is no display; a
// window there would run unseen. Those count only when asked for by name.
bool invisibleDriver(const char* driver) {
    std::string d = driver != nullptr ? driver : "";
    return d == "offscreen" || d == "dummy";
}

// The height of the 16:9 game area in a rectangle of that size.
double gameAreaHeight(double width, double height) {
    return std::min(width * 9.0 / 16.0, height);
}

// The page's room for the canvas in CSS pixels, and the screen's pixels per
// CSS pixel; none outside a browser.
struct PageSize {
    double width = 0.0;
    double height = 0.0;
    double density = 1.0;
};

PageSize pageSize() {
    PageSize p;
#ifdef __EMSCRIPTEN__
    emscripten_get_element_css_size("#canvas", &p.width, &p.height);
    p.density = std::max(0.25, emscripten_get_device_pixel_ratio());
#endif
    return p;
}

#ifdef __EMSCRIPTEN__
// Whether the browser draws WebGL on the processor (SwiftShader, llvmpipe):
// a machine without a graphics card, or with one the browser will not use.
// clang-format off
EM_JS(int, webglOnProcessor, (), {
    try {
        var gl = document.createElement("canvas").getContext("webgl");
        if (!gl) {
            return 0;
        }
        var info = gl.getExtension("WEBGL_debug_renderer_info");
        var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
        var lose = gl.getExtension("WEBGL_lose_context");
        if (lose) {
            lose.loseContext();
        }
        var soft = ["SwiftShader", "llvmpipe", "softpipe", "Software"];
        for (var i = 0; i < soft.length; i++) {
            if (name.indexOf(soft[i]) >= 0) {
                return 1;
            }
        }
        return 0;
    } catch (e) {
        return 0;
    }
});
// The canvas SDL's software renderer shows its pictures in: opaque, so the
// browser does not blend it over the page (on the processor, the most of
// what showing it costs). Asked for first, this is the canvas's for good.
EM_JS(void, makeOpaqueCanvas, (), {
    Module["canvas"].getContext("2d", {alpha: false});
});
// clang-format on
#endif

// The renderer: the graphics card's, else SDL's own in software. In a browser
// whose WebGL runs on the processor, SDL's software renderer comes first: it
// draws in the game's own thread, which has time to spare, and the browser
// only shows the finished picture, instead of pushing every pixel of every
// layer through an emulated graphics card in its other processes.
SDL_Renderer* createRenderer(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    if (!hasEnv("SDL_RENDER_DRIVER") && webglOnProcessor() != 0) {
        makeOpaqueCanvas();
        if (SDL_Renderer* r = SDL_CreateRenderer(
                window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE)) {
            Log::info("the browser's WebGL runs on the processor: drawing in software");
            return r;
        }
    }
#endif
    // The loop paces itself, so vertical sync stays off.
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (r == nullptr) {
        Log::warning(std::string("no accelerated renderer, drawing in software: ") +
                     SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return r;
}

}  // namespace

// In a browser the canvas's pixels are the game's to choose; the page's style
// stretches it over the page. At the page's shape, so the stretch is even, and
// with as many pixels as the limit lets the game area have. SDL puts the
// screen's pixels back when the page is resized or turned, so this runs every
// frame; while SDL's own fullscreen shows, SDL sizes the canvas.
void Window::Impl::fitCanvasToPage() {
#ifdef __EMSCRIPTEN__
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
        return;
    }
    const PageSize page = pageSize();
    if (page.width < 1.0 || page.height < 1.0) {
        return;
    }
    const double width = page.width * page.density;
    const double height = page.height * page.density;
    const double full = gameAreaHeight(width, height);
    const double ratio =
        resolutionLimit > 0 && resolutionLimit < full ? resolutionLimit / full : 1.0;
    const int w = std::max(1, static_cast<int>(std::lround(width * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(height * ratio)));
    int shownW = 0;
    int shownH = 0;
    SDL_GetWindowSize(window, &shownW, &shownH);
    if (shownW != w || shownH != h) {
        SDL_SetWindowSize(window, w, h);
    }
#endif
}

Window::OpenResult Window::open(const Settings& settings) {
    OpenResult result;
    auto impl = std::make_unique<Impl>();
    bool driverChosen = hasEnv("SDL_VIDEODRIVER");
#ifdef __EMSCRIPTEN__
    // A browser page always has its canvas, and no DISPLAY to say so.
    bool desktop = true;
#else
    bool desktop = hasEnv("DISPLAY") || hasEnv("WAYLAND_DISPLAY");
#endif
    if (!driverChosen && !desktop) {
        // Without a desktop only the console's own display can work; probing
        // the others just prints their complaints.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result.noDisplay = true;
        result.error =
            !driverChosen && !desktop
                ? std::string("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)")
                : std::string("no display found (") + SDL_GetError() + ")";
        return result;
    }
    impl->videoStarted = true;
    if (!driverChosen && invisibleDriver(SDL_GetCurrentVideoDriver())) {
        result.noDisplay = true;
        result.error = "no display found";
        return result;
    }
    std::string fontError;
    if (!TextCache::checkFonts(fontError)) {
        result.error = fontError;
        return result;
    }
#ifdef __EMSCRIPTEN__
    // The canvas's pixels are set by fitCanvasToPage, not by the screen's
    // density. Nothing is drawn with depth: without a depth buffer the
    // browser has one buffer fewer to clear and composite every frame.
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (impl->window == nullptr) {
        result.error = std::string("could not open the window: ") + SDL_GetError();
        return result;
    }
    SDL_SetWindowMinimumSize(impl->window, 320, 180);
    impl->renderer = createRenderer(impl->window);
    if (impl->renderer == nullptr) {
        result.error = std::string("could not create a renderer: ") + SDL_GetError();
        return result;
    }
    impl->painter =
        std::make_unique<SdlPainter>(impl->renderer, true, SDL_GetWindowPixelFormat(impl->window));
    SDL_AddEventWatch(&Impl::watch, impl.get());
    impl->watching = true;
    result.window.reset(new Window(std::move(impl)));
    result.window->beginFrame();
    return result;
}

Painter& Window::painter() {
    return *impl_->painter;
}

void Window::beginFrame() {
    // The window's size as it is now: a switch to or from fullscreen made in
    // the last frame has its new size waiting among the window system's
    // events. SDL moves its renderer's viewport only when it reports a size
    // change, so the viewport is set to the whole output here too; otherwise
    // the frame can be drawn for the old size, cropped and unscaled.
    impl_->fitCanvasToPage();
    SDL_PumpEvents();
    SDL_RenderSetViewport(impl_->renderer, nullptr);
    // Pumping ran the event watch: textures lost since the last frame are made again.
    if (impl_->deviceLost.exchange(false)) {
        impl_->targetsLost = false;
        impl_->painter->releaseTextures();  // kept pictures and text are made again
    } else if (impl_->targetsLost.exchange(false)) {
        impl_->painter->releaseTargets();
    }
    if (impl_->windowChanged.exchange(false)) {
        impl_->painter->forgetLastFrame();
    }
    // The software renderer draws on the window's own surface, made anew as the window is resized.
    if (impl_->painter->drawsInSoftware()) {
        impl_->painter->setDirectOutput(SDL_GetWindowSurface(impl_->window));
    }
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) != 0) {
        return;
    }
    impl_->painter->setViewport(CanvasViewport::fit(static_cast<float>(w), static_cast<float>(h)));
}

void Window::texturesLost(bool wholeDevice) {
    (wholeDevice ? impl_->deviceLost : impl_->targetsLost) = true;
}

void Window::present() {
    impl_->painter->flush();
    const auto start = std::chrono::steady_clock::now();
    SDL_RenderPresent(impl_->renderer);
    impl_->painter->countPresent(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

const FrameStats& Window::frameStats() const {
    return impl_->painter->frameStats();
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen()) {
        return;
    }
    if (on) {
        SDL_GetWindowSize(impl_->window, &impl_->windowedWidth, &impl_->windowedHeight);
    }
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("could not change fullscreen: ") + SDL_GetError());
        return;
    }
    // Back in a window, at the size it had: SDL restores the size it was
    // opened at, not one the player gave it by dragging its edge.
    if (!on && impl_->windowedWidth > 0 && impl_->windowedHeight > 0) {
        SDL_SetWindowSize(impl_->window, impl_->windowedWidth, impl_->windowedHeight);
    }
}

Vec2 Window::size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::limitResolution(int height) {
    impl_->resolutionLimit = std::max(0, height);
}

bool Window::resolutionLimitable() const {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

int Window::screenResolution() const {
    const PageSize page = pageSize();
    if (page.width >= 1.0 && page.height >= 1.0) {
        return static_cast<int>(
            std::lround(gameAreaHeight(page.width * page.density, page.height * page.density)));
    }
    const Vec2 output = outputSize();
    return static_cast<int>(std::lround(gameAreaHeight(output.x, output.y)));
}

Vec2 Window::outputSize() const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) != 0) {
        return {};
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::canvasPixelInPoints() const {
    const PageSize page = pageSize();
    const Vec2 points = page.width >= 1.0 && page.height >= 1.0
                            ? Vec2{static_cast<float>(page.width), static_cast<float>(page.height)}
                            : size();
    return static_cast<float>(gameAreaHeight(points.x, points.y)) /
           static_cast<float>(kDefaultHeight);
}

Vec2 Window::windowToCanvas(Vec2 windowPoint) const {
    int ww = 0;
    int wh = 0;
    int ow = 0;
    int oh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    if (SDL_GetRendererOutputSize(impl_->renderer, &ow, &oh) != 0 || ww <= 0 || wh <= 0) {
        return windowPoint;
    }
    // Window coordinates and output pixels differ on high-density screens.
    Vec2 output{windowPoint.x * static_cast<float>(ow) / static_cast<float>(ww),
                windowPoint.y * static_cast<float>(oh) / static_cast<float>(wh)};
    return CanvasViewport::fit(static_cast<float>(ow), static_cast<float>(oh)).toCanvas(output);
}

}  // namespace engine
