/*
 * Finds the stars and labels by child name, schedules the stars the candy count has earned, and
 * then counts four numbers up on each fixed step. start() has to fill the references before it
 * calls showResult(), which writes to two of the labels. The stars are decided once from the count
 * at that moment, while fixedUpdate() reads Score afresh, so a later change would show in the
 * numbers but not in the stars.
 */
#include "hud/score_panel.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "core/score.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/time.hpp"

namespace velmora {

namespace {

// Gives null when the child or its label is missing; writeCountUp() then skips that number.
engine::Label* labelOf(const engine::GameObject& root, std::string_view path) {
    engine::GameObject* child = root.findChild(path);
    return child != nullptr ? child->getComponent<engine::Label>() : nullptr;
}

// A whole number, halves rounded away from zero.
std::string wholeNumber(float value) {
    return std::to_string(std::lround(value));
}

// From 0 towards `target` by `progress`, held at `target` from progress 1 on;
// the end is the number itself, which a float cannot hold above 2^24.
void writeCountUp(const engine::Ref<engine::Label>& label, int target, float progress) {
    engine::Label* l = label.get();
    if (l == nullptr) {
        return;
    }
    if (progress >= 1.0f) {
        l->setText(std::to_string(target));
        return;
    }
    // With target 25 and progress 0.5 the value is 12.5, which shows as 13.
    l->setText(wholeNumber(engine::lerp(0.0f, static_cast<float>(target), progress)));
}

}  // namespace

void ScorePanel::start() {
    done = false;
    const engine::GameObject& self = gameObject();
    for (int i = 0; i < 3; ++i) {
        stars[i] = self.findChild("Star_" + std::to_string(i));
    }
    scoreLabel = labelOf(self, "Score/ScoreLabel");
    monsterLabel = labelOf(self, "Monster/ScoreLabel");
    totalScore = labelOf(self, "TotalScore");
    totalCandies = labelOf(self, "TotalCandies");
    showResult();
}

void ScorePanel::showResult() {
    if (done) {
        return;
    }
    for (const engine::Ref<engine::Label>& label : {scoreLabel, monsterLabel}) {
        if (engine::Label* l = label.get()) {
            l->setText("0");
        }
    }
    const Score& score = Score::Instance();
    // The comparison is strict: 10 candies earn no star and 11 earn the first. Each test stands
    // alone, so 60 candies schedule two stars, at 0.5 and 1.0 seconds.
    if (score.GetCurrentCandiesCount() > kStarThresholds[0]) {
        invoke("activeStar0", kStarDelays[0], [this] { activeStar0(); });
    }
    if (score.GetCurrentCandiesCount() > kStarThresholds[1]) {
        invoke("activeStar1", kStarDelays[1], [this] { activeStar1(); });
    }
    if (score.GetCurrentCandiesCount() > kStarThresholds[2]) {
        invoke("activeStar2", kStarDelays[2], [this] { activeStar2(); });
    }
    done = true;
}

void ScorePanel::activeStar(int index) {
    if (engine::GameObject* star = stars[static_cast<std::size_t>(index)].get()) {
        star->setActive(true);
    }
}

void ScorePanel::fixedUpdate() {
    // At 0.3 per second the progress reaches 1 after about 3.3 seconds, and all four numbers
    // arrive together whatever their size.
    stime += engine::Time::deltaTime() * kCountUpRate;
    const Score& score = Score::Instance();
    writeCountUp(scoreLabel, score.GetCurrentCandiesCount(), stime);
    writeCountUp(monsterLabel, score.GetCurrentMonsterCount(), stime);
    writeCountUp(totalScore, score.GetTotalScore(), stime);
    writeCountUp(totalCandies, score.GetTotalCandies(), stime);
}

}  // namespace velmora
