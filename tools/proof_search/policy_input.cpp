/*
 * Turns the jump policy's decisions into key presses, one replay frame per poll. next() first
 * looks at the game's status, then lets the eyes read the character, moves the furthest x on, and
 * only then picks the stretch's settings, so a frame that crosses a boundary is already played by
 * the new ones.
 */
#include "policy_input.hpp"

#include <algorithm>
#include <utility>

#include "core/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace velmora {

PolicyInput::PolicyInput(std::vector<PolicySettings> stretches, float startX, float stretchLength)
    : stretches_(std::move(stretches)),
      startX_(startX),
      stretchLength_(stretchLength),
      furthestX_(startX) {
    // stretch() and playFrom() both rely on at least one entry being there.
    if (stretches_.empty()) {
        stretches_.emplace_back();
    }
}

int PolicyInput::stretch() const {
    // With startX 2, length 20 and a furthest x of 47, 45 / 20 gives stretch 2; with only two
    // entries it is held at 1.
    const int index = static_cast<int>((furthestX_ - startX_) / stretchLength_);
    return std::clamp(index, 0, static_cast<int>(stretches_.size()) - 1);
}

void PolicyInput::playFrom(int index, const PolicySettings& settings) {
    const auto keep = static_cast<std::size_t>(std::max(index, 0));
    if (stretches_.size() > keep) {
        stretches_.resize(keep);
    }
    // Stretches skipped over keep the last settings there were.
    while (stretches_.size() < keep) {
        // The list cannot be empty here: it started with an entry, and being shorter than `keep`
        // means nothing was cut off above.
        stretches_.push_back(stretches_.back());
    }
    stretches_.push_back(settings);
}

void PolicyInput::poll(engine::InputFrame& frame) {
    next().applyTo(frame);
}

engine::ReplayFrame PolicyInput::next() {
    ++polls_;
    engine::ReplayFrame keys;
    const GameStatus status = GameManager::Instance().CurrentStatus();
    if (status == GameStatus::Idle) {
        // One tip page every other frame: a tap, then a frame with nothing pressed.
        if (polls_ % 2 == 0) {
            keys.submit.down = true;
            keys.submit.up = true;
        }
        return keys;
    }
    if (status != GameStatus::Play) {
        return keys;
    }
    engine::Scene* scene = engine::Engine::instance().scenes().activeScene();
    engine::GameObject* player = scene != nullptr ? scene->findWithTag("Player") : nullptr;
    if (!eyes_.see(player)) {
        return keys;
    }
    furthestX_ = std::max(furthestX_, eyes_.centre().x);
    switch (policy_.decide(stretches_[static_cast<std::size_t>(stretch())], eyes_)) {
        case Press::Jump:
            keys.vertical = 1;
            break;
        case Press::Slide:
            keys.vertical = -1;
            break;
        case Press::None:
            break;
    }
    return keys;
}

}  // namespace velmora
