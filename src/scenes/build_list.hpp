// The game's scenes in build order: the consent screen at index 0, the
// twenty levels at the indices of their numbers, then the menu, the shop and
// the closing screen, which are loaded by name.
#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace velmora {

inline constexpr int kConsentSceneIndex = 0;
inline constexpr int kFirstLevelIndex = 1;
inline constexpr int kLevelCount = 20;

// Fills the scene manager's build list with every scene of the game.
void registerGameScenes(engine::SceneManager& scenes);

// The name level `number` (1..20) goes by when its map gives none.
std::string levelSceneName(int number);

}  // namespace velmora
