#include "scenes/world_prefabs.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/game_art.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/player_script_control.hpp"
#include "world/camera_follow.hpp"
#include "world/scroll_back_ground.hpp"

namespace velmora {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Behind everything else of the level, the far layer last.
constexpr int kFarSortingOrder = -100;
// How far the player may be from the level's ends while the view still
// shows the level: before the start, and past the end while the camera
// runs on after the finish.
constexpr float kBeyondTheEnds = 40.0f;

// Each nearer layer's height and its middle's height under the camera. The
// camera rests 5 units above the usual ground top; the layers reach up
// behind the ground so that some of each shows over it, and the farthest
// reaches well above it, so that scenery still shows over a high plateau.
struct Layer {
    float height;
    float y;
};
constexpr Layer kNearLayers[3] = {{14.0f, 0.0f}, {10.0f, -2.0f}, {6.0f, -5.0f}};

engine::SpriteRenderer& addLayer(GameObject& root, int index, const std::string& art, Vec2 size,
                                 Vec3 at) {
    GameObject& layer = root.scene().createObject("background" + std::to_string(index), &root);
    layer.transform().setLocalPosition(at);
    auto& sprite = layer.addComponent<engine::SpriteRenderer>(art, size);
    sprite.sortingOrder = kFarSortingOrder + index;
    // The picture keeps its width however long the layer is.
    sprite.material().mainTextureScale = {size.x / kBackgroundPictureWidth, 1.0f};
    return sprite;
}

std::string layerArt(World world, int index) {
    return worldArtName("background" + std::to_string(index), worldName(world));
}

}  // namespace

engine::PrefabRef cameraPrefab() {
    return engine::makePrefab("Main Camera", [](GameObject& o) { o.addComponent<CameraFollow>(); });
}

engine::PrefabRef backgroundPrefab(const BackgroundPlan& plan) {
    return engine::makePrefab("Background", [plan](GameObject& o) {
        auto& scroll = o.addComponent<ScrollBackGround>();
        scroll.background0 = &addLayer(o, 0, layerArt(plan.world, 0), plan.farSize, {});
        for (int i = 0; i < 3; ++i) {
            const Layer& l = kNearLayers[i];
            addLayer(o, i + 1, layerArt(plan.world, i + 1),
                     {plan.layerLengths[static_cast<std::size_t>(i)], l.height}, {0.0f, l.y, 0.0f});
        }
        scroll.background1 = o.findChild("background1");
        scroll.background2 = o.findChild("background2");
        scroll.background3 = o.findChild("background3");
    });
}

float layerLengthToCover(float speed, float levelLength, float cameraAhead, float halfView) {
    // The layer's middle follows the player at this share of their speed;
    // the view drifts away from it at the rest.
    const float follows = speed * PlayerScriptControl::kParallaxFactor;
    const float drift = 1.0f - follows;
    float farthest = 0.0f;
    for (float x : {-kBeyondTheEnds, std::max(levelLength, 0.0f) + kBeyondTheEnds}) {
        farthest = std::max(farthest, std::fabs(x * drift + cameraAhead));
    }
    // A whole picture to spare at each end, so a shape straddling the edge shows whole.
    return 2.0f * (farthest + std::fabs(halfView) + kBackgroundPictureWidth);
}

}  // namespace velmora
