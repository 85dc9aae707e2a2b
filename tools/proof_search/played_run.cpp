#include "played_run.hpp"

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "player/player_script.hpp"
#include "scenes/game_layers.hpp"

namespace velmora {

namespace {

// Tags of what touches the character where it died, "Ground" included.
std::string tagsAround(engine::Vec2 at) {
    const engine::LayerMask mask = engine::Layers::bit(layer::kGround) |
                                   engine::Layers::bit(layer::kEnemy) |
                                   engine::Layers::bit(layer::kHazard);
    std::set<std::string> tags;
    for (const engine::Collider2D* c : engine::Physics2D::overlapCircleAll(at, 1.2f, mask)) {
        tags.insert(c->gameObject().tag().empty() ? c->gameObject().name() : c->gameObject().tag());
    }
    std::string text;
    for (const std::string& tag : tags) {
        text += (text.empty() ? "" : ",") + tag;
    }
    return text.empty() ? "nothing" : text;
}

// Why the character died, judged from where it is: its position is that of
// the step it died in (a death stops its run at once).
std::string causeOfDeath(const engine::GameObject& player) {
    const auto* character = player.getComponent<PlayerScript>();
    const auto* body = player.getComponent<engine::Rigidbody2D>();
    const engine::Vec2 at = body != nullptr ? body->position() : player.transform().position().xy();
    if (at.y < PlayerScript::kDeathHeight) {
        return "fell below the level";
    }
    if (character != nullptr && character->IsCeiling()) {
        return "hit a ceiling with the head, near " + tagsAround(at);
    }
    return "died touching " + tagsAround(at);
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
        if (input_.furthestX() > headwayX_ + 0.5f) {
            headwayX_ = input_.furthestX();
            headwayFrame_ = frame();
        } else if (GameManager::Instance().CurrentStatus() != GameStatus::Play) {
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
            cause = "made no headway, near " + tagsAround(at);
        }
    }
    std::snprintf(r.cause, sizeof r.cause, "%s", cause.c_str());
    return r;
}

std::string describeEnd(const TrialResult& end) {
    char text[200];
    std::snprintf(text, sizeof text, "%s at (%.1f, %.1f)", end.cause, end.endX, end.endY);
    return text;
}

}  // namespace velmora
