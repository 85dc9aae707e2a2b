/*
 * Plays a level's recorded proof run by putting a DemoInput in place of the engine's input source,
 * and puts the live source back afterwards. The one demo is kept in a function's static, and its
 * presence is what "watching" means. levelOpening starts it in Watch mode; otherSceneOpening ends
 * it, also when a level opens in another mode.
 */
#include "scenes/watch_session.hpp"

#include <cstdio>
#include <memory>

#include "core/run_mode.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/demo_input.hpp"
#include "platform/input/replay.hpp"
#include "platform/storage/log.hpp"
#include "scenes/asset_paths.hpp"

namespace velmora {

namespace {

std::unique_ptr<engine::DemoInput>& demo() {
    static std::unique_ptr<engine::DemoInput> d;
    return d;
}

}  // namespace

std::filesystem::path WatchSession::proofRunPath(int level) {
    char name[32];
    // Padded to two digits: level 3 gives level03.replay, level 12 gives level12.replay.
    std::snprintf(name, sizeof name, "level%02d.replay", level);
    return assetsDir() / "replays" / name;
}

void WatchSession::levelOpening(int level) {
    if (RunMode::current() != RunKind::Watch) {
        otherSceneOpening();
        return;
    }
    // A level that opens again during a demo goes on with it instead of loading the replay anew.
    if (demo()) {
        return;
    }
    const std::string file = proofRunPath(level).string();
    engine::ParsedReplay loaded = engine::Replay::load(file);
    // On failure only the log tells: nothing has been swapped yet, so live input stays in place.
    if (!loaded.replay || loaded.replay->header().level != level) {
        engine::Log::error("cannot watch level " + std::to_string(level) + ": " +
                           (loaded.replay ? file + " belongs to another level" : loaded.error));
        return;
    }
    engine::Engine& e = engine::Engine::instance();
    // Read before the replay is moved into the demo below.
    const double frameTime = loaded.replay->header().frameTime;
    // The demo is handed the source it replaces, so that live() can give it back at the end.
    demo() = std::make_unique<engine::DemoInput>(std::move(*loaded.replay), e.inputSource());
    engine::DemoInput::setCurrent(demo().get());
    e.setInputSource(demo().get());
    e.setFixedFrameTime(frameTime);
    // The proof run was recorded from a fresh start; so it is played.
    e.restartGameClock();
    engine::Log::info("watching the proof run of level " + std::to_string(level));
}

void WatchSession::otherSceneOpening() {
    if (!demo()) {
        return;
    }
    engine::Engine& e = engine::Engine::instance();
    // A source that someone else has set meanwhile is kept. All this comes before the demo is
    // destroyed, because the engine and DemoInput hold plain pointers to it.
    if (e.inputSource() == demo().get()) {
        e.setInputSource(demo()->live());
    }
    e.setFixedFrameTime(0.0);
    engine::DemoInput::setCurrent(nullptr);
    demo().reset();
}

bool WatchSession::watching() {
    return demo() != nullptr;
}

// Leaves the engine's input source and frame time alone, unlike otherSceneOpening; resetAll resets
// the engine before calling this.
void WatchSession::reset() {
    engine::DemoInput::setCurrent(nullptr);
    demo().reset();
}

}  // namespace velmora
