// The result display of a won level: up to three stars for the run's candies
// and four numbers counted up from 0 (the run's candies and creatures, the
// saved total score and candy balance). It lives on the winner panel, which
// stays inactive until the result is shown, so it reads the run only then.
#pragma once

#include <array>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/label.hpp"

namespace velmora {

class ScorePanel : public engine::Component {
  public:
    // Stars come one after another, each above its candy threshold.
    static constexpr int kStarThresholds[3] = {10, 50, 100};
    static constexpr float kStarDelays[3] = {0.5f, 1.0f, 1.5f};
    // Fraction of the final values added per second of game time.
    static constexpr float kCountUpRate = 0.3f;

    void start() override;
    void fixedUpdate() override;

  private:
    void showResult();
    void activeStar0() { activeStar(0); }
    void activeStar1() { activeStar(1); }
    void activeStar2() { activeStar(2); }
    void activeStar(int index);

    std::array<engine::Ref<engine::GameObject>, 3> stars;
    bool done = false;
    engine::Ref<engine::Label> scoreLabel;
    engine::Ref<engine::Label> monsterLabel;
    float stime = 0.0f;
    engine::Ref<engine::Label> totalScore;
    engine::Ref<engine::Label> totalCandies;
};

}  // namespace velmora
