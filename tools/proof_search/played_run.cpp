/*
 * Plays one level frame by frame and sums up how each leg of it ended. The policy input chooses
 * the keys, the recorder wraps that input and the level run is driven through the recorder, so the
 * recording holds what was played. advance() tests its stopping conditions before each step and
 * may be called again to go on from the same frame, because the headway mark is kept between
 * calls. result() reads the score and, after a death or a standstill, the physics around the
 * character, so it needs the level still loaded.
 */
#include "played_run.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "player/player_script.hpp"
#include "scenes/game_layers.hpp"

namespace velmora {

namespace {

// What touches the character where it died, "Ground" included: each thing's
// name, tag and place, "Pavuk (EnemyTeren) at (166.0, 10.9)".
std::string thingsAround(engine::Vec2 at, float radius) {
    const engine::LayerMask mask = engine::Layers::bit(layer::kGround) |
                                   engine::Layers::bit(layer::kEnemy) |
                                   engine::Layers::bit(layer::kHazard);
    std::vector<const engine::GameObject*> seen;
    std::string text;
    for (const engine::Collider2D* c : engine::Physics2D::overlapCircleAll(at, radius, mask)) {
        const engine::GameObject& thing = c->gameObject();
        // An object with several colliders in the circle is named once.
        if (std::find(seen.begin(), seen.end(), &thing) != seen.end()) {
            continue;
        }
        seen.push_back(&thing);
        const engine::Vec3 p = thing.transform().position();
        char place[48];
        std::snprintf(place, sizeof place, " at (%.1f, %.1f)", p.x, p.y);
        text += (text.empty() ? "" : ", ") + thing.name() + " (" + thing.tag() + ")" + place;
    }
    return text.empty() ? "nothing" : text;
}

// Why the character died, judged from where it is: its position is that of
// the step it died in (a death stops its run at once).
std::string causeOfDeath(const engine::GameObject& player) {
    // The tests go from the surest cause to the vaguest: below the death height nothing nearby
    // matters, and a ceiling hit is told apart before mere touching. The circle is a little wider
    // than the character, 0.8 for a radius of 0.5 in the last case, to catch things it rests
    // against without overlapping.
    const auto* character = player.getComponent<PlayerScript>();
    const auto* body = player.getComponent<engine::Rigidbody2D>();
    const engine::Vec2 at = body != nullptr ? body->position() : player.transform().position().xy();
    const auto* circle = player.getComponent<engine::CircleCollider2D>();
    const float radius = circle != nullptr ? circle->radius : 0.5f;
    if (at.y < PlayerScript::kDeathHeight) {
        return "fell below the level";
    }
    if (character != nullptr && character->IsCeiling()) {
        return "hit a ceiling with the head, near " + thingsAround(at, radius + 0.4f);
    }
    return "died touching " + thingsAround(at, radius + 0.3f);
}

}  // namespace

PlayedRun::PlayedRun(int level, std::vector<PolicySettings> stretches, float startX,
                     float stretchLength, const std::filesystem::path& dataDir)
    : input_(std::move(stretches), startX, stretchLength),
      recorder_(&input_, {VELMORA_VERSION, level, engine::Engine::kHeadlessFrameTime}),
      run_(level, recorder_, dataDir),
      headwayX_(startX) {}

TrialResult PlayedRun::advance(float stopX, std::int64_t lastFrame) {
    while (true) {
        // The outcome is tested first, so a win or death in the very step that crosses `stopX` is
        // reported as such and not as Reached.
        if (run_.outcome().ended()) {
            return result(run_.outcome().result() == RunOutcome::Result::Won
                              ? TrialResult::End::Won
                              : TrialResult::End::Died);
        }
        if (input_.furthestX() >= stopX) {
            return result(TrialResult::End::Reached);
        }
        if (frame() >= lastFrame) {
            return result(TrialResult::End::Stuck);
        }
        // Only more than half a unit counts as headway: from a mark of 10.0, reaching 10.4 leaves
        // the clock running and 10.6 moves the mark. With the mark last moved in frame 1000, the
        // run is stuck at frame 1361.
        if (input_.furthestX() > headwayX_ + 0.5f) {
            headwayX_ = input_.furthestX();
            headwayFrame_ = frame();
        } else if (GameManager::Instance().CurrentStatus() != GameStatus::Play) {
            // Time outside play, such as the tip pages, must not count as standing still.
            headwayFrame_ = frame();
        } else if (frame() - headwayFrame_ > kStuckFrames) {
            return result(TrialResult::End::Stuck);
        }
        run_.step();
    }
}

TrialResult PlayedRun::result(TrialResult::End end) const {
    TrialResult r;
    r.end = end;
    // Frames and candies count from the start of the level, not from the last call of advance().
    r.frames = frame();
    r.furthestX = input_.furthestX();
    r.candies = Score::Instance().GetCurrentCandiesCount();
    r.creatures = Score::Instance().GetCurrentMonsterCount();
    std::string cause;
    if (const engine::GameObject* player = run_.player()) {
        const engine::Vec2 at = player->transform().position().xy();
        r.endX = at.x;
        r.endY = at.y;
        if (end == TrialResult::End::Died) {
            cause = causeOfDeath(*player);
        } else if (end == TrialResult::End::Stuck) {
            cause = "made no headway, near " + thingsAround(at, 1.2f);
        }
    }
    // A cause longer than the array is cut off; it stays empty for a run that won or reached its
    // stop.
    std::snprintf(r.cause, sizeof r.cause, "%s", cause.c_str());
    return r;
}

std::string describeEnd(const TrialResult& end) {
    char text[300];
    std::snprintf(text, sizeof text, "the character at (%.1f, %.1f) %s", end.endX, end.endY,
                  end.cause);
    return text;
}

}  // namespace velmora
