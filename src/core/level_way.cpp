/*
 * Measures how far a point lies between the player's and the finish's x.
 */
#include "core/level_way.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"

namespace velmora {

LevelWay LevelWay::of(const engine::Scene& scene) {
    const engine::GameObject* player = scene.findWithTag("Player");
    const engine::GameObject* finish = scene.findWithTag("Finish");
    const float start = player != nullptr ? player->transform().position().x : 0.0f;
    // Without a finish the way has no length, and share() gives 0.
    const float end = finish != nullptr ? finish->transform().position().x : start;
    return {start, end};
}

float LevelWay::share(float x) const {
    // This keeps the division from dividing by zero. From 10 to 110, x = 35 gives 0.25.
    if (!(finishX_ > startX_)) {
        return 0.0f;
    }
    return std::clamp((x - startX_) / (finishX_ - startX_), 0.0f, 1.0f);
}

}  // namespace velmora
