/*
 * Reads the scroll offset from an object's renderer material, and yields a zero offset in a build
 * where the renderer header cannot be found.
 */
#include "scenes/art/render_state.hpp"

#if __has_include("platform/render/renderer.hpp")
#include "platform/render/renderer.hpp"
#define VELMORA_HAS_RENDERER 1
#endif

namespace velmora {

engine::Vec2 mainTextureOffset(const engine::GameObject& object) {
#ifdef VELMORA_HAS_RENDERER
    if (const auto* renderer = object.getComponent<engine::Renderer>()) {
        return renderer->material().mainTextureOffset;
    }
#endif
    (void)object;
    return {};
}

}  // namespace velmora
