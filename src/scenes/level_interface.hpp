// The interface of a level scene: score bar, power-up countdown, on-screen
// controls, pause menu, fail and win panels, the tips in a touch and a TV
// set, the black cover and the loading panel, all wired to GameGuiManager.
#pragma once

#include <functional>

namespace engine {
class Scene;
}

namespace velmora {

class GameGuiManager;

struct LevelControls {
    std::function<void()> jump;
    std::function<void()> slide;
    std::function<void()> endSlide;
};

// How far down from the top of the screen the score bar reaches, in canvas
// pixels: the camera keeps the player in sight under it.
inline constexpr float kScoreBarBottom = 70.0f;

GameGuiManager& buildLevelInterface(engine::Scene& scene, const LevelControls& controls);

}  // namespace velmora
