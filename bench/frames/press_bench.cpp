// From a press to the screen: the frames from a key going down, pushed into
// SDL as the keyboard would deliver it and read by the game's own input, to
// the first frame presented in which the hero has left the ground. The
// presses fall at every phase of the physics' steps against the frames (50
// steps a second under 60 frames), so the slowest of them is the figure.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "game_frames.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/sdl_input.hpp"
#include "player/player_script.hpp"

namespace bench {
namespace {

// A level whose first stretch is flat.
constexpr int kLevel = 20;
// The pages of tips shown before the run, at most.
constexpr int kTipPages = 6;
// Past the countdown at the start, the hero running.
constexpr int kSettleFrames = 150;
constexpr int kRuns = 4;
constexpr int kPressesARun = 3;
// A jump that has not shown this long after the press did not happen.
constexpr int kGiveUpFrames = 30;

const velmora::PlayerScript* hero() {
    engine::Scene* scene = engine::Scenes::activeOrNull();
    engine::GameObject* player = scene != nullptr ? scene->findWithTag("Player") : nullptr;
    return player != nullptr ? player->getComponent<velmora::PlayerScript>() : nullptr;
}

float heroHeight() {
    const velmora::PlayerScript* h = hero();
    return h != nullptr ? h->transform().position().y : 0.0f;
}

bool heroOnTheGround() {
    const velmora::PlayerScript* h = hero();
    return h != nullptr && h->IsGrounded();
}

// Starts the level and lets the hero run past the countdown.
bool startRunning(GameFrames& game) {
    // The level's tip pages close with a press each, and the run starts.
    for (int i = 0; i < kTipPages; ++i) {
        engine::SdlInput::pushKey("Return", true);
        game.frame();
        engine::SdlInput::pushKey("Return", false);
        game.frame();
    }
    for (int i = 0; i < kSettleFrames; ++i) {
        game.frame();
    }
    return heroOnTheGround();
}

// Frames from the press to the first one showing the hero off the ground;
// 0 when it did not jump. `wait`: frames on the ground before the press.
int pressToScreen(GameFrames& game, int wait) {
    int grounded = 0;
    for (int f = 0; (!heroOnTheGround() || grounded < wait) && f < 600; ++f) {
        game.frame();
        grounded = heroOnTheGround() ? grounded + 1 : 0;
    }
    if (!heroOnTheGround()) {
        return 0;
    }
    const float ground = heroHeight();
    engine::SdlInput::pushKey("Up", true);
    int frames = 0;
    do {
        game.frame();
        ++frames;
    } while (heroHeight() <= ground + 0.01f && frames < kGiveUpFrames);
    engine::SdlInput::pushKey("Up", false);
    return frames < kGiveUpFrames ? frames : 0;
}

void BM_PressToScreen(benchmark::State& state) {
    int most = 0;
    double sum = 0;
    int presses = 0;
    GameFrames game(kLevel, GameFrames::Input::Keyboard);
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    for (auto _ : state) {
        // The level's first stretch holds a few jumps; it is started anew for more.
        for (int run = 0; run < kRuns; ++run) {
            if (run > 0) {
                game.restart();
            }
            if (!startRunning(game)) {
                state.SkipWithError("the hero is not running on the ground");
                return;
            }
            for (int press = 0; press < kPressesARun; ++press) {
                // Each press a frame later after landing: every phase of the steps.
                const int frames = pressToScreen(game, 6 + (run * kPressesARun + press) % 6);
                if (frames == 0) {
                    state.SkipWithError("a press did not make the hero jump");
                    return;
                }
                most = std::max(most, frames);
                sum += frames;
                ++presses;
            }
        }
    }
    state.counters["frames_most"] = most;
    state.counters["frames_mean"] = presses > 0 ? sum / presses : 0.0;
    state.counters["presses"] = presses;
}
BENCHMARK(BM_PressToScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
