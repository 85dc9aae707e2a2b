/*
 * Each physics step multiplies Offset by the four speeds and then writes the results out; a layer
 * that is not set is skipped.
 */
#include "world/scroll_back_ground.hpp"

#include "platform/engine/transform.hpp"

namespace velmora {

void ScrollBackGround::fixedUpdate() {
    // With the player at x 100, Offset is 1: the far texture shifts by 0.02 and the last layer
    // stands at x 4.
    backgroundOffset0 = backgroundSpeed0 * Offset;
    backgroundOffset1 = backgroundSpeed1 * Offset;
    backgroundOffset2 = backgroundSpeed2 * Offset;
    backgroundOffset3 = backgroundSpeed3 * Offset;

    if (engine::Renderer* far = background0.get()) {
        far->setMainTextureOffset({backgroundOffset0, 0.0f});
    }
    placeLayer(background1, backgroundOffset1);
    placeLayer(background2, backgroundOffset2);
    placeLayer(background3, backgroundOffset3);
}

// Replaces x outright, so the x a layer was placed at does not survive the first step.
void ScrollBackGround::placeLayer(const engine::Ref<engine::GameObject>& layer, float x) {
    engine::GameObject* object = layer.get();
    if (object == nullptr) {
        return;
    }
    engine::Transform& t = object->transform();
    const engine::Vec3 at = t.position();
    t.setPosition({x, at.y, at.z});
}

}  // namespace velmora
