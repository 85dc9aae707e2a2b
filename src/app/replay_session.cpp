/*
 * Turns the replay and record options into an input source, a start scene and a frame time for one
 * run. load() comes first: it fills replay_, which replaying(), frameTime() and startScene() then
 * consult. inputSource() stacks the sources, live input innermost, then the player, then the
 * recorder, and keeps the last two as members. save() writes what that recorder has gathered, so
 * it has something to write only after inputSource() has run.
 */
#include "app/replay_session.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/storage/log.hpp"
#include "scenes/build_list.hpp"

namespace velmora {

namespace {

std::string sceneDescription(const engine::SceneManager& scenes, int buildIndex) {
    const std::string name = "\"" + scenes.nameOf(buildIndex) + "\"";
    if (buildIndex >= kFirstLevelIndex && buildIndex < kFirstLevelIndex + kLevelCount) {
        return "level " + std::to_string(buildIndex) + " (" + name + ")";
    }
    return "the scene " + name;
}

}  // namespace

std::string ReplaySession::load() {
    if (options_.replay.empty()) {
        return {};
    }
    engine::ParsedReplay parsed = engine::Replay::load(options_.replay);
    if (!parsed.replay) {
        return parsed.error;
    }
    replay_ = std::move(parsed.replay);
    // A local build list, used here only to count and name scenes for the checks.
    engine::SceneManager buildList;
    registerGameScenes(buildList);
    if (std::string error = checkLevel(options_.replay, buildList); !error.empty()) {
        // Dropping the replay makes replaying() false again, so a rejected file cannot supply a
        // level or a frame time.
        replay_.reset();
        return error;
    }
    // A different version only earns a warning; the replay is kept and played.
    const std::string& recordedBy = replay_->header().gameVersion;
    if (recordedBy != VELMORA_VERSION) {
        engine::Log::warning("replay " + options_.replay + " was recorded by version " +
                             recordedBy + ", this is " + VELMORA_VERSION +
                             ": it may play differently");
    }
    return {};
}

std::string ReplaySession::checkLevel(const std::string& path,
                                      const engine::SceneManager& buildList) const {
    const int sceneCount = buildList.sceneCountInBuild();
    const int level = replay_->header().level;
    // Scene indices start at 0, so with 12 scenes a replay of level 11 passes and one of level 12
    // is refused.
    if (level >= sceneCount) {
        return path + ": starts in scene " + std::to_string(level) +
               ", which this game does not "
               "have (0 to " +
               std::to_string(sceneCount - 1) + ")";
    }
    if (options_.level && *options_.level != level) {
        return "--level " + std::to_string(*options_.level) + " does not fit " + path +
               ": the replay belongs to " + sceneDescription(buildList, level) +
               " (leave out --level)";
    }
    return {};
}

double ReplaySession::frameTime() const {
    return replaying() ? replay_->header().frameTime : engine::Engine::kHeadlessFrameTime;
}

int ReplaySession::startScene(int fallback) const {
    if (options_.level) {
        return *options_.level;
    }
    return replaying() ? replay_->header().level : fallback;
}

engine::InputSource* ReplaySession::inputSource(engine::InputSource* live, int startScene) {
    engine::InputSource* source = live;
    if (replaying()) {
        player_ = std::make_unique<engine::ReplayPlayer>(*replay_);
        player_->handOverTo(live);
        source = player_.get();
    }
    // Wraps whatever was chosen above, so with both options on the recorder is fed by the player.
    // The header then takes the replay's own frame time, because frameTime() prefers it.
    if (recording()) {
        engine::Replay::Header header{VELMORA_VERSION, startScene, frameTime()};
        recorder_ = std::make_unique<engine::ReplayRecorder>(source, std::move(header));
        source = recorder_.get();
    }
    return source;
}

bool ReplaySession::handedOver() const {
    return player_ != nullptr && player_->handedOver();
}

std::string ReplaySession::save() const {
    // No recorder means there is nothing to write, which counts as success.
    if (recorder_ == nullptr) {
        return {};
    }
    const engine::Replay& recorded = recorder_->recording();
    if (std::string error = recorded.save(options_.record); !error.empty()) {
        return error;
    }
    engine::Log::info("recorded " + std::to_string(recorded.frameCount()) + " frames to " +
                      options_.record);
    return {};
}

}  // namespace velmora
