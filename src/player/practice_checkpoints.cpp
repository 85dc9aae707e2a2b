/*
 * Decides, frame by frame while the game is in play, when to add a checkpoint to PracticeRun, and
 * keeps the flag in step with the last one there. The opening checkpoint skips the safety test;
 * later ones need both the elapsed wait and a passed test. The ground and danger queries share one
 * result list, so each result must be read before the next query.
 */
#include "player/practice_checkpoints.hpp"

#include <array>

#include "core/game_manager.hpp"
#include "core/practice_run.hpp"
#include "core/run_mode.hpp"
#include "platform/engine/scene_rewind.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/player_script.hpp"

namespace velmora {

namespace {

constexpr std::array<std::string_view, 8> kHostileTags = {
    "Enemy",      "EnemyTeren",      "Valec",     "Laser",
    "BombaRetaz", "BombaRetazEnemy", "BombaMala", "HviezdicaPohybliva"};

// The character's circle and how far below its centre the ground is looked for.
constexpr float kBodyRadius = 0.5f;
constexpr float kGroundProbe = 0.35f;
constexpr engine::LayerMask kEveryLayer = ~engine::LayerMask{0};

}  // namespace

bool PracticeCheckpoints::isHostile(std::string_view tag) {
    for (std::string_view hostile : kHostileTags) {
        if (tag == hostile) {
            return true;
        }
    }
    return false;
}

void PracticeCheckpoints::start() {
    found_.reserve(64);
    showFlag();
}

void PracticeCheckpoints::update() {
    showFlag();
    if (GameManager::Instance().CurrentStatus() != GameStatus::Play) {
        return;
    }
    // TakeHere also sets this flag, so a checkpoint asked for before the first frame of play is
    // not followed at once by the opening one.
    if (!begun) {
        begun = true;
        take();
        return;
    }
    // A failed safety test leaves lastAt alone, so once three seconds are up the test repeats each
    // frame of play until it passes.
    if (engine::Time::time() - lastAt >= kSecondsBetween && safeHere()) {
        take();
    }
}

void PracticeCheckpoints::TakeHere() {
    begun = true;
    take();
}

void PracticeCheckpoints::take() {
    // Restarts the wait for requested checkpoints too, not just the timed ones.
    lastAt = engine::Time::time();
    PracticeRun::add({engine::SceneRewind::frame(), transform().position().xy()});
}

bool PracticeCheckpoints::groundAt(float aheadX) {
    const PlayerScript* character = Character.get();
    const engine::Vec2 at = transform().position().xy();
    // The circle spans 0.5 to 1.2 below the character's centre, so it starts level with the feet.
    // The character is not checked for null here; safeHere does that first.
    engine::Physics2D::overlapCircleAll({at.x + aheadX, at.y - kBodyRadius - kGroundProbe},
                                        kGroundProbe, character->WhatIsGround, found_);
    return !found_.empty();
}

bool PracticeCheckpoints::safeHere() {
    const PlayerScript* character = Character.get();
    if (character == nullptr || !character->IsGrounded() || character->IsDead() ||
        character->IsSpringJump()) {
        return false;
    }
    const float reach = character->MaxSpeed * kReachSeconds;
    if (!groundAt(reach * 0.25f) || !groundAt(reach * 0.5f)) {
        return false;
    }
    // Ahead of the character and well above it, where stones wait to fall.
    const engine::Vec2 at = transform().position().xy();
    // At a MaxSpeed of 8 the reach is 10: the circle is centred 4 ahead with radius 7, covering
    // from 3 behind to 11 ahead.
    const float radius = reach * 0.6f + 1.0f;
    engine::Physics2D::overlapCircleAll({at.x + reach * 0.4f, at.y + 1.0f}, radius, kEveryLayer,
                                        found_);
    for (const engine::Collider2D* collider : found_) {
        if (collider != nullptr && isHostile(collider->gameObject().tag())) {
            return false;
        }
    }
    return true;
}

void PracticeCheckpoints::showFlag() {
    engine::GameObject* flag = Flag.get();
    if (flag == nullptr) {
        return;
    }
    const PracticeRun::Checkpoint* last = PracticeRun::last();
    const bool shown = last != nullptr && RunMode::current() == RunKind::Practice;
    if (flag->activeSelf() != shown) {
        flag->setActive(shown);
    }
    if (shown && last->frame != flagFrame) {
        flagFrame = last->frame;
        // Planted beside the character's feet, as tall as it.
        const auto* sprite = flag->getComponent<engine::SpriteRenderer>();
        // Half the sprite's height lifts the flag's centre so that its base rests at foot level.
        const float half = sprite != nullptr ? sprite->size.y * 0.5f : 0.0f;
        flag->transform().setPosition(
            {last->position.x, last->position.y - kBodyRadius + half, 0.0f});
    }
}

}  // namespace velmora
