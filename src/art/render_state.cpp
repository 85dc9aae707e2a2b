/*
 * Takes the offset from the renderer itself but the scale from its material; without a renderer
 * both fall back to values that leave one unshifted picture.
 */
#include "art/render_state.hpp"

#include "platform/render/renderer.hpp"

namespace velmora {

engine::Vec2 mainTextureOffset(const engine::GameObject& object) {
    const auto* renderer = object.getComponent<engine::Renderer>();
    return renderer != nullptr ? renderer->mainTextureOffset() : engine::Vec2{};
}

engine::Vec2 mainTextureScale(const engine::GameObject& object) {
    const auto* renderer = object.getComponent<engine::Renderer>();
    return renderer != nullptr ? renderer->material().mainTextureScale : engine::Vec2{1.0f, 1.0f};
}

}  // namespace velmora
