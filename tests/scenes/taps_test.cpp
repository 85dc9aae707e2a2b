// Taps shorter than a frame, through the desktop's own input source: SDL's
// events pushed as the keyboard sends them, against the frame clock. Every
// tap is one jump or one step of the highlight, whatever its length and
// wherever it falls between two frames; a recording holds each tap, and its
// replay jumps as often.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/input/replay_recorder.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/ui/button.hpp"
#include "player/player_script.hpp"
#include "support/game/screen_driver.hpp"
#include "support/game/test_level.hpp"
#include "support/platform/event_timeline.hpp"

namespace velmora {
namespace {

using engine::testing::EventTimeline;

// --- jumps ---

struct TapCase {
    double heldMs;
    double afterPollMs;  // where the tap begins, counted from the poll before it
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.heldMs << " ms, " << c.afterPollMs << " ms after a poll";
}

template <class Base>
class TapRun : public test::PlayerSceneWith<Base> {
  protected:
    // The character running on flat ground, the keyboard in charge.
    void openRun() {
        this->open([](test::TestLevel& l) {
            l.ground(-10, 4000);
            l.player(0);
        });
        this->frames(30);
        ASSERT_TRUE(sdl.ok()) << sdl.error();
        engine::Engine::instance().setInputSource(&sdl);
    }
    // Frames go on while the taps are given; an air jump is noted.
    EventTimeline keys{[this] {
        this->frames(1);
        airJump = airJump || this->character().DoubleJumpUsed();
    }};

    engine::SdlInput sdl;
    bool airJump = false;
};

class TapJump : public TapRun<::testing::TestWithParam<TapCase>> {};

TEST_P(TapJump, ATapOfAnyLengthIsOneJump) {
    openRun();
    const double at = 10.0 * EventTimeline::kFrameMs + GetParam().afterPollMs;
    keys.tap("Up", at, GetParam().heldMs);
    keys.runUntil(at + 1500.0);
    EXPECT_EQ(sounds("Jump"), 1);
    EXPECT_FALSE(airJump) << "one tap read as two presses";
}

// 5 and 12 ms fall between two polls (or across one), 40 ms over two or three.
INSTANTIATE_TEST_SUITE_P(Taps, TapJump,
                         ::testing::Values(TapCase{5, 1}, TapCase{5, 14}, TapCase{12, 2},
                                           TapCase{12, 10}, TapCase{40, 1}, TapCase{40, 9}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.heldMs)) + "msAt" +
                                    std::to_string(static_cast<int>(info.param.afterPollMs));
                         });

using TapJumps = TapRun<::testing::Test>;

// A jump lasts about 1.4 s on this course: each tap comes after the last landing.
constexpr double kTapSpacingMs = 2000.0;

TEST_F(TapJumps, TenTapsAreTenJumps) {
    openRun();
    for (int i = 0; i < 10; ++i) {
        // Each a few milliseconds later within its frame than the last.
        keys.tap("Up", 200.0 + kTapSpacingMs * i + 1.5 * i, 12.0);
    }
    keys.runUntil(200.0 + kTapSpacingMs * 10);
    EXPECT_EQ(sounds("Jump"), 10);
    EXPECT_FALSE(airJump);
}

// The recording keeps the frame each tap was read in, and playing it back
// on the same course jumps as often as the keys did.
TEST_F(TapJumps, ARecordingHoldsEveryTapAndItsReplayJumpsAsOften) {
    openRun();
    engine::ReplayRecorder recorder(&sdl, {});
    engine::Engine::instance().setInputSource(&recorder);
    for (int i = 0; i < 10; ++i) {
        keys.tap("Up", 200.0 + kTapSpacingMs * i, i % 2 == 0 ? 5.0 : 12.0);
    }
    keys.runUntil(200.0 + kTapSpacingMs * 10);
    ASSERT_EQ(sounds("Jump"), 10);
    std::int64_t up = 0;
    for (const engine::Replay::Run& run : recorder.recording().runs()) {
        up += run.frame.vertical > 0 ? run.count : 0;
    }
    EXPECT_EQ(up, 10) << "one frame up per tap";

    engine::ReplayPlayer replay(recorder.recording());
    engine::Engine::instance().setInputSource(&input);
    open([](test::TestLevel& l) {
        l.ground(-10, 4000);
        l.player(0);
    });
    frames(30);
    engine::Engine::instance().setInputSource(&replay);
    while (!replay.finished()) {
        frames(1);
    }
    EXPECT_EQ(sounds("Jump"), 20);
}

// --- the on-screen arrows ---

// A finger's tap on the slide arrow, shorter than a frame, is a slide of a
// frame (the press and the release used to come in one frame, so the slide
// was asked for and taken back before the character heard of it); a tap on
// the jump arrow is one jump.
using OnScreenArrows = test::ScreenFixture;

TEST_F(OnScreenArrows, AShortTapOnEachIsHeardOnce) {
    test::ScreenDriver& screens = *this->screens;
    screens.open(1);
    screens.back();  // skips the tips: the run starts, the arrows come a second later
    screens.frames(90);
    ASSERT_TRUE(screens.shown("ArrowPanel"));
    engine::GameObject* hero = engine::Scenes::active().find("Player");
    ASSERT_NE(hero, nullptr);
    const PlayerScript* character = hero->getComponent<PlayerScript>();

    engine::SdlInput sdl;
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    engine::Engine::instance().setInputSource(&sdl);
    int slidFrames = 0;
    EventTimeline fingers([&] {
        screens.frames(1);
        slidFrames += character->IsSlide() ? 1 : 0;
    });
    // The arrows' centres, as fractions of a window the canvas's size.
    const engine::Vec2 slide{100.0f / 1280.0f, 610.0f / 720.0f};
    const engine::Vec2 jump{1180.0f / 1280.0f, 610.0f / 720.0f};
    const double at = 2.0 + EventTimeline::kFrameMs;
    fingers.at(at, [slide] { engine::SdlInput::pushFinger(1, slide, true); });
    fingers.at(at + 8.0, [slide] { engine::SdlInput::pushFinger(1, slide, false); });
    fingers.runUntil(400.0);
    engine::AudioDevice::clearHistory();
    fingers.at(500.0, [jump] { engine::SdlInput::pushFinger(2, jump, true); });
    fingers.at(508.0, [jump] { engine::SdlInput::pushFinger(2, jump, false); });
    fingers.runUntil(900.0);
    engine::Engine::instance().setInputSource(&screens.input);
    EXPECT_GE(slidFrames, 1);
    EXPECT_LE(slidFrames, 2);
    int jumps = 0;
    for (const auto& r : engine::AudioDevice::history()) {
        jumps += r.clip == "Jump" ? 1 : 0;
    }
    EXPECT_EQ(jumps, 1);
}

// --- the highlight on every menu screen ---

using Find = engine::GameObject* (*)(test::ScreenDriver&);

struct ScreenCase {
    const char* name;
    void (*reach)(test::ScreenDriver&);
    const char* key;
    Find from;  // the button lit before the tap (null: nothing lit)
    Find to;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

engine::GameObject* nothing(test::ScreenDriver&) {
    return nullptr;
}

template <std::size_t N>
struct Path {
    char text[N];
    constexpr Path(const char (&s)[N]) {  // NOLINT: a path is written as text
        for (std::size_t i = 0; i < N; ++i) {
            text[i] = s[i];
        }
    }
};

template <Path P>
engine::GameObject* at(test::ScreenDriver& s) {
    return &s.ui(P.text);
}

template <int Level>
engine::GameObject* levelButton(test::ScreenDriver& s) {
    return s.ui("LevelsPanel/Grid").children()[Level - 1];
}

// The first tip page's buttons, of the set the device shows.
template <bool Next>
engine::GameObject* tipButton(test::ScreenDriver& s) {
    const std::string page = s.walk() == test::Walk::Remote ? "Tips/TipTV1/" : "Tips/Tip1/";
    return &s.ui(page + (Next ? "ButtonNext" : "ButtonSkip"));
}

void openPanel(test::ScreenDriver& s, const char* button) {
    s.open("Menu");
    s.walkTo("MainPanel", button);
    s.submit();
}

const ScreenCase kScreens[] = {
    {"Consent", [](test::ScreenDriver& s) { s.open("Consent"); }, "Down", nothing,
     at<"ConsentPanel/YesButton">},
    {"MainPanel", [](test::ScreenDriver& s) { s.open("Menu"); }, "Down",
     at<"MainPanel/ButtonNewGame">, at<"MainPanel/ButtonLevels">},
    {"LevelGrid", [](test::ScreenDriver& s) { openPanel(s, "ButtonLevels"); }, "Right",
     levelButton<1>, levelButton<2>},
    {"Options", [](test::ScreenDriver& s) { openPanel(s, "ButtonOptions"); }, "Right",
     at<"OptionsPanel/EffectsToggle">, at<"OptionsPanel/Quieter">},
    {"QuitQuestion",
     [](test::ScreenDriver& s) {
         s.open("Menu");
         s.back();
     },
     "Right", at<"QuitPanel/ButtonNo">, at<"QuitPanel/ButtonYes">},
    {"Shop", [](test::ScreenDriver& s) { s.open("Shop"); }, "Right",
     at<"UpgradesPanel/ButtonShield">, at<"UpgradesPanel/ButtonMagnet">},
    {"TipPage", [](test::ScreenDriver& s) { s.open(1); }, "Right", tipButton<true>,
     tipButton<false>},
    {"PausePanel",
     [](test::ScreenDriver& s) {
         s.open(1);
         s.back();  // skips the tips: the run starts
         s.frames(120);
         s.back();  // pauses; the panel comes a second later
         s.frames(90);
     },
     "Down", at<"PausePanel/ButtonPlay">, at<"PausePanel/ButtonRestart">},
};

class TapOnAScreen
    : public test::ScreenFixtureWith<::testing::TestWithParam<std::tuple<ScreenCase, test::Walk>>> {
  protected:
    test::Walk walkFor() const override { return std::get<1>(GetParam()); }
    static engine::GameObject* focused() {
        engine::Button* b = engine::Button::focused();
        return b != nullptr ? &b->gameObject() : nullptr;
    }
};

TEST_P(TapOnAScreen, MovesTheHighlightOneStep) {
    const ScreenCase& c = std::get<0>(GetParam());
    c.reach(*screens);
    screens->frames(test::ScreenDriver::kSettleFrames);
    ASSERT_EQ(focused(), c.from(*screens));

    engine::SdlInput sdl;
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    engine::Engine::instance().setInputSource(&sdl);
    EventTimeline keys([this] { screens->frames(1); });
    keys.tap(c.key, 2.0 + EventTimeline::kFrameMs, 12.0);
    keys.runUntil(500.0);
    engine::Engine::instance().setInputSource(&screens->input);
    EXPECT_EQ(focused(), c.to(*screens));
}

INSTANTIATE_TEST_SUITE_P(Screens, TapOnAScreen,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Values(test::Walk::Arrows,
                                                              test::Walk::Remote)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    test::walkName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace velmora
