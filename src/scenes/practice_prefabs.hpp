// What a level scene has for practice and for the ghost, besides the run
// itself: on the player's object the checkpoints (PracticeCheckpoints) and
// the record of its path (GhostRecorder); the practice flag; and the ghost of
// the best run, a see-through figure drawn just behind the character.
// None of them has a body or a collider: they change nothing of the run.
#pragma once

#include "scenes/player_prefab.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace velmora {

inline constexpr const char* kGhostRunner = "GhostRunner";
// ProgressLine finds the figure by this name.
inline constexpr const char* kGhostFigure = "Ghost";
inline constexpr const char* kCheckpointFlag = "CheckpointFlag";

void addPracticeAndGhost(engine::Scene& scene, engine::GameObject& player,
                         const PlayerSettings& settings);

}  // namespace velmora
