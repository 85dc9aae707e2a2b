#include "scenes/world_prefabs.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "world/camera_follow.hpp"
#include "world/scroll_back_ground.hpp"

namespace velmora {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Behind everything else of the level, the far layer last.
constexpr int kFarSortingOrder = -100;
// Wide enough to cover the camera's view (32 x 18 units at its default size).
constexpr Vec2 kFarSize{36.0f, 20.0f};
// The nearer layers run along the level; their art repeats along them.
constexpr float kLayerLength = 640.0f;

struct Layer {
    float height;
    float y;
};
constexpr Layer kNearLayers[3] = {{12.0f, -1.0f}, {8.0f, -3.0f}, {5.0f, -5.5f}};

engine::SpriteRenderer& addLayer(GameObject& root, int index, Vec2 size, Vec3 at) {
    const std::string name = "background" + std::to_string(index);
    GameObject& layer = root.scene().createObject(name, &root);
    layer.transform().setLocalPosition(at);
    auto& sprite = layer.addComponent<engine::SpriteRenderer>(name, size);
    sprite.sortingOrder = kFarSortingOrder + index;
    return sprite;
}

}  // namespace

engine::PrefabRef cameraPrefab() {
    return engine::makePrefab("Main Camera", [](GameObject& o) { o.addComponent<CameraFollow>(); });
}

engine::PrefabRef backgroundPrefab() {
    return engine::makePrefab("Background", [](GameObject& o) {
        auto& scroll = o.addComponent<ScrollBackGround>();
        scroll.background0 = &addLayer(o, 0, kFarSize, {0.0f, 0.0f, 0.0f});
        for (int i = 0; i < 3; ++i) {
            const Layer& l = kNearLayers[i];
            auto& sprite = addLayer(o, i + 1, {kLayerLength, l.height}, {0.0f, l.y, 0.0f});
            sprite.material().mainTextureScale = {kLayerLength / kFarSize.x, 1.0f};
        }
        scroll.background1 = o.findChild("background1");
        scroll.background2 = o.findChild("background2");
        scroll.background3 = o.findChild("background3");
    });
}

}  // namespace velmora
