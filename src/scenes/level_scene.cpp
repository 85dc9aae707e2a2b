/*
 * Assembles a playable level in a scene from a LevelSetup and a callback that places the course.
 * The player comes first, because the camera follows it; the background then hangs under the
 * camera, and the player's control script gets a reference to the scroller. The course is placed
 * after these, and the interface and music come last. The interface reaches the player through
 * callbacks. Gravity is set through a static physics call, not on the scene, so each build sets it
 * anew.
 */
#include "scenes/level_scene.hpp"

#include <string>

#include "hud/pause_blur.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen_blur.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/player_script_control.hpp"
#include "scenes/game_layers.hpp"
#include "scenes/level_builder.hpp"
#include "scenes/level_interface.hpp"
#include "scenes/pickup_prefabs.hpp"
#include "scenes/practice_prefabs.hpp"
#include "scenes/world_prefabs.hpp"
#include "sound/scene_music.hpp"
#include "world/camera_follow.hpp"
#include "world/scroll_back_ground.hpp"

namespace velmora {

namespace {
// What the camera keeps in sight around the player's figure, in world units.
constexpr float kAirAroundTheFigure = 0.15f;

engine::GameObject& addCamera(engine::Scene& scene, const LevelSetup& setup,
                              engine::GameObject& player) {
    // Only x is counted from the player's start; y is the offset alone. With the default setup the
    // camera starts at (2 + 10, 4), whatever height the player starts at.
    engine::GameObject& camera = scene.instantiate(
        *cameraPrefab(),
        {setup.playerStart.x + setup.cameraOffset.x, setup.cameraOffset.y, -10.0f});
    CameraFollow* follow = camera.getComponent<CameraFollow>();
    follow->myPlayer = player;
    follow->Offset = setup.cameraOffset;
    // Half the sprite's height plus the margin: a figure 2 units tall gives 1.15. Without a
    // sprite, KeepInSight stays at the component's own default.
    if (const auto* figure = player.getComponent<engine::SpriteRenderer>()) {
        // The figure and a little air around it.
        follow->KeepInSight = figure->size.y * 0.5f + kAirAroundTheFigure;
    }
    follow->CoveredTop = kScoreBarBottom;
    engine::Camera& view = camera.addComponent<engine::Camera>();
    view.orthographicSize = setup.cameraSize;
    engine::ScreenBlur& blur = camera.addComponent<engine::ScreenBlur>();
    blur.strength = 5.0f;
    blur.setEnabled(false);
    camera.addComponent<PauseBlur>();
    return camera;
}

// Screens up to 21:9 and a little more: how far the view reaches to either
// side, in camera heights.
constexpr float kWidestView = 2.5f;

// Sizes the scenery for the widest screen, not the current one. With cameraSize 9, halfView is
// 22.5 and the far layer is 49 by 20, which leaves 2 units spare at each side and 1 above and
// below.
BackgroundPlan backgroundPlan(const LevelSetup& setup) {
    BackgroundPlan plan;
    plan.world = setup.world;
    const float halfView = setup.cameraSize * kWidestView;
    plan.farSize = {2.0f * halfView + 4.0f, 2.0f * setup.cameraSize + 2.0f};
    for (std::size_t i = 0; i < plan.layerLengths.size(); ++i) {
        // Speed 0 is the far layer's, which is sized by the view above, so layer i takes speed i +
        // 1.
        plan.layerLengths[i] = layerLengthToCover(setup.backgroundSpeeds[i + 1], setup.length,
                                                  setup.cameraOffset.x, halfView);
    }
    return plan;
}

ScrollBackGround& addBackground(engine::Scene& scene, const LevelSetup& setup,
                                engine::GameObject& camera) {
    engine::GameObject& background =
        scene.instantiate(*backgroundPrefab(backgroundPlan(setup)), camera.transform().position());
    // Under the camera, so the far layer stays in view wherever the camera goes.
    background.setParent(&camera, true);
    // The camera stands at z = -10, so 10 in front of it brings the background back to z = 0.
    background.transform().setLocalPosition({0.0f, 0.0f, 10.0f});
    ScrollBackGround& scroll = *background.getComponent<ScrollBackGround>();
    scroll.backgroundSpeed0 = setup.backgroundSpeeds[0];
    scroll.backgroundSpeed1 = setup.backgroundSpeeds[1];
    scroll.backgroundSpeed2 = setup.backgroundSpeeds[2];
    scroll.backgroundSpeed3 = setup.backgroundSpeeds[3];
    return scroll;
}
}  // namespace

void buildLevelScene(engine::Scene& scene, const LevelSetup& setup, const CourseBuilder& course) {
    defineGameLayers();
    engine::Physics2D::setGravity(setup.gravity);

    engine::GameObject& player = scene.createObject("Player");
    buildPlayer(player, setup.player);
    player.transform().setPosition({setup.playerStart.x, setup.playerStart.y, 0.0f});
    addPracticeAndGhost(scene, player, setup.player);

    engine::GameObject& camera = addCamera(scene, setup, player);
    ScrollBackGround& background = addBackground(scene, setup, camera);
    if (auto* control = player.getComponent<PlayerScriptControl>()) {
        control->Parallax = &background;
    }
    scene.instantiate(*makeObjectPoolPrefab(), {0.0f, 0.0f, 0.0f});

    LevelBuilder builder(scene, setup.world);
    // An empty course is allowed and leaves the level bare; calling an empty std::function would
    // throw.
    if (course) {
        course(builder);
    }

    engine::Ref<PlayerScriptControl> control = player.getComponent<PlayerScriptControl>();
    // The callbacks outlive this function, so each holds its own copy of the Ref and tests it at
    // every press, doing nothing when it is empty.
    LevelControls controls{
        [control] {
            if (control) {
                control->Jump();
            }
        },
        [control] {
            if (control) {
                control->Slide();
            }
        },
        [control] {
            if (control) {
                control->EndSlide();
            }
        },
    };
    buildLevelInterface(scene, controls);
    scene.createObject("Music").addComponent<SceneMusic>(std::string(worldTune(setup.world)));
}

std::string_view worldTune(World world) {
    switch (world) {
        case World::Meadow:
            return "MeadowMusic";
        case World::Shore:
            return "ShoreMusic";
        case World::Cliffs:
            return "CliffsMusic";
        case World::Caves:
            return "CavesMusic";
        case World::Castle:
            return "CastleMusic";
    }
    // Reached only by a value outside the cases above.
    return "MeadowMusic";
}

}  // namespace velmora
