// The parts of a level's interface for practice and watching: the practice
// run's tag, its word after going back to the flag and its panel at the
// finish (PracticeRunner); the pause panel's "Practice from here"; the
// watched run's tag and its Back button (WatchRunner); and the counter of
// the level's tries (TryCounter).
#pragma once

#include "platform/engine/math.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace velmora {

class GameGuiManager;
class PracticeRunner;

// On the level's canvas; drawn under the black cover.
PracticeRunner& addPracticeInterface(engine::GameObject& canvas, GameGuiManager& gui);
engine::Button& practiceFromHereButton(engine::GameObject& pausePanel, engine::Vec2 at,
                                       PracticeRunner& practice);
// On the level's canvas, over the black cover and under the tips.
void addWatchInterface(engine::GameObject& canvas, GameGuiManager& gui);

}  // namespace velmora
