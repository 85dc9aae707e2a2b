/*
 * Adds the practice flag, the checkpoints, the path recorder and the ghost to a level scene. The
 * flag and the ghost's figure start inactive, and PracticeCheckpoints and Ghost hold them. The
 * player must already be built, because the checkpoints take its PlayerScript here.
 */
#include "scenes/practice_prefabs.hpp"

#include "art/game_art.hpp"
#include "platform/anim/animator.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/color.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/ghost.hpp"
#include "player/ghost_recorder.hpp"
#include "player/player_script.hpp"
#include "player/practice_checkpoints.hpp"

namespace velmora {

namespace {

// Behind the character (10), before the hazards (5).
constexpr int kGhostSortingOrder = 9;
constexpr int kFlagSortingOrder = 4;
// See-through: the painter gives it its pale colours.
constexpr engine::Color kGhostTint{1.0f, 1.0f, 1.0f, 0.7f};
constexpr engine::Vec2 kFlagSize{1.5f, 2.4f};

}  // namespace

void addPracticeAndGhost(engine::Scene& scene, engine::GameObject& player,
                         const PlayerSettings& settings) {
    engine::GameObject& flag = scene.createObject(kCheckpointFlag);
    flag.addComponent<engine::SpriteRenderer>("checkpointFlag", kFlagSize).sortingOrder =
        kFlagSortingOrder;
    flag.setActive(false);

    PracticeCheckpoints& checkpoints = player.addComponent<PracticeCheckpoints>();
    checkpoints.Character = player.getComponent<PlayerScript>();
    checkpoints.Flag = flag;
    player.addComponent<GhostRecorder>();

    // Two objects, because the figure is switched off and the Ghost component must not be switched
    // off with it: it sits on the parent, which stays active.
    engine::GameObject& runner = scene.createObject(kGhostRunner);
    engine::GameObject& figure = scene.createObject(kGhostFigure, &runner);
    // Matches the player's own drawing only if `settings` are those the player was built with.
    const float side = kPlayerArtPerRadius * settings.colliderRadius;
    auto& sprite = figure.addComponent<engine::SpriteRenderer>(
        "playerGhost", engine::Vec2{side, side}, kGhostTint);
    sprite.sortingOrder = kGhostSortingOrder;
    // No controller is given, unlike the player's Animator, so no transition chooses the ghost's
    // state.
    figure.addComponent<engine::Animator>();
    figure.setActive(false);
    runner.addComponent<Ghost>().Figure = figure;
}

}  // namespace velmora
