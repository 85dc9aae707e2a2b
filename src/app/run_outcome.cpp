/*
 * Latches the first win or death that GameManager's status event reports and freezes the run's
 * figures with it. Until then, queries read the live score, scene and frame count. The
 * constructor's subscription feeds the handler, and the other methods branch on ended(), so the
 * level and figures reported stop moving once a result is held.
 */
#include "app/run_outcome.hpp"

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/score.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "scenes/build_list.hpp"
#include "scenes/built_in_courses.hpp"

namespace velmora {

RunOutcome::RunOutcome() {
    // The callback holds `this`, so the object has to stay at one address while it is subscribed.
    statusChanged_ = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { Instance_StatusChanged(status); });
}

void RunOutcome::Instance_StatusChanged(GameStatus status) {
    // Once a result is held, later statuses are dropped, so a death after a win can't replace it
    // or its figures.
    if (ended() || (status != GameStatus::Win && status != GameStatus::Dead)) {
        return;
    }
    result_ = status == GameStatus::Win ? Result::Won : Result::Lost;
    level_ = engine::Scenes::activeBuildIndex();
    candies_ = Score::Instance().GetCurrentCandiesCount();
    creatures_ = Score::Instance().GetCurrentMonsterCount();
    frame_ = engine::Time::frameCount();
}

bool RunOutcome::over(std::int64_t inputFrames) const {
    const std::int64_t now = engine::Time::frameCount();
    if (ended()) {
        // An end at frame 4521 counts as over from frame 4701, even if recorded inputs remain.
        return now >= frame_ + kSettleFrames;
    }
    // With 1000 input frames and no end, this turns true at frame 1300.
    return now >= inputFrames + kFramesAfterInputs;
}

int RunOutcome::level() const {
    return ended() ? level_ : engine::Scenes::activeBuildIndex();
}

std::optional<std::string> RunOutcome::builtInCourse() const {
    return BuiltInCourses::reasonFor(level());
}

std::string RunOutcome::placeOf(int buildIndex) {
    if (buildIndex >= kFirstLevelIndex && buildIndex < kFirstLevelIndex + kLevelCount) {
        return "level " + std::to_string(buildIndex);
    }
    if (buildIndex == kConsentSceneIndex) {
        return "the consent screen";
    }
    return "the scene \"" + engine::Scenes::activeName() + "\"";
}

std::string RunOutcome::line() const {
    int level = level_;
    int candies = candies_;
    int creatures = creatures_;
    std::int64_t frame = frame_;
    if (!ended()) {
        level = engine::Scenes::activeBuildIndex();
        candies = Score::Instance().GetCurrentCandiesCount();
        creatures = Score::Instance().GetCurrentMonsterCount();
        frame = engine::Time::frameCount();
    }
    const char* word = "unfinished";
    if (result_ == Result::Won) {
        word = "won";
    } else if (result_ == Result::Lost) {
        word = "lost";
    }
    // A lost run prints 0 stars however many candies it held.
    const int stars = result_ == Result::Won ? LevelManager::StarsFor(candies) : 0;
    std::string course;
    if (std::optional<std::string> reason = builtInCourse()) {
        course = " (built-in course: " + *reason + ")";
    }
    return std::string("result: ") + word + " " + placeOf(level) + course + " candies " +
           std::to_string(candies) + " creatures " + std::to_string(creatures) + " stars " +
           std::to_string(stars) + " frames " + std::to_string(frame);
}

}  // namespace velmora
