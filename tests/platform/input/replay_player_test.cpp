// Playback: a recorded sequence comes back frame for frame as the game reads
// it, and after its end everything is let go, or the player takes over.
#include "platform/input/replay_player.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.hpp"
#include "platform/input/replay_recorder.hpp"

namespace engine {
namespace {

// Input is state shared by the whole process, so it is blanked before and after each test; a
// button left held would otherwise change the next test's first frame.
class ReplayPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::mutableFrame() = InputFrame{}; }
    void TearDown() override { Input::mutableFrame() = InputFrame{}; }

    // Captures what the game would read after each poll, not what the source wrote, so Input's own
    // handling is part of the comparison.
    std::vector<ReplayFrame> play(InputSource& source, int frames) {
        std::vector<ReplayFrame> seen;
        for (int i = 0; i < frames; ++i) {
            Input::poll(&source);
            seen.push_back(ReplayFrame::capture(Input::frame()));
        }
        return seen;
    }
};

// A script whose window loses its focus in one frame.
class LosesFocus : public InputSource {
  public:
    LosesFocus(ScriptedInput& script, int atPoll) : script_(script), atPoll_(atPoll) {}
    void poll(InputFrame& frame) override {
        script_.poll(frame);
        // Counts from zero, so 45 means the 46th poll. The flag is written in every poll, which
        // keeps it false in all the others.
        frame.focusLost = polls_++ == atPoll_;
    }

  private:
    ScriptedInput& script_;
    int atPoll_;
    int polls_ = 0;
};

// Taps, holds, both axes, the pointer dragging, a lost focus.
std::vector<ReplayFrame> recordedRun() {
    ScriptedInput s;
    LosesFocus source(s, 45);
    // The recorder wraps the source, which wraps the script, so one poll of the recorder drives
    // all three. They are declared in that order because each refers to the one before it.
    ReplayRecorder recorder(&source, {"0.1.0", 1});
    for (int i = 0; i < 60; ++i) {
        if (i == 3 || i == 5) {
            s.tap("Submit");
        }
        if (i == 10) {
            s.setAxis("Vertical", 1.0f);
        }
        if (i == 14) {
            // Goes from 1 straight to -1 without a frame at rest.
            s.setAxis("Vertical", -1.0f);
            s.setAxis("Horizontal", -1.0f);
        }
        if (i == 20) {
            // Lets go of both axes before the pointer goes down, so the drag is recorded alone.
            s.clear();
            s.setPointer({640.0f, 360.0f}, true);
        }
        if (i > 20 && i < 30) {
            s.setPointer({640.0f + static_cast<float>(i), 360.0f}, true);
        }
        if (i == 30) {
            s.setPointer({700.0f, 360.0f}, false);
        }
        if (i == 40) {
            // Never released: the focus is lost at frame 45 during this hold, and the run ends
            // with the button still down.
            s.press("Cancel");
        }
        Input::poll(&recorder);
    }
    std::vector<ReplayFrame> frames;
    // The recording keeps equal frames in a row as one frame with a count. They are spread out
    // again here, one entry for each poll, to compare with what play returns.
    for (const Replay::Run& run : recorder.recording().runs()) {
        frames.insert(frames.end(), static_cast<std::size_t>(run.count), run.frame);
    }
    return frames;
}

TEST_F(ReplayPlayerTest, ReproducesTheRecordedFrames) {
    const std::vector<ReplayFrame> recorded = recordedRun();
    Replay replay({"0.1.0", 1});
    for (const ReplayFrame& f : recorded) {
        replay.append(f);
    }
    ReplayPlayer player(replay);
    // Recording left Cancel held and the pointer moved. Playback has to begin from the same blank
    // frame as the recording did, or its first frames could differ.
    Input::mutableFrame() = InputFrame{};
    EXPECT_TRUE(play(player, static_cast<int>(recorded.size())) == recorded);
    // True as soon as the last frame has been played, with no extra poll needed to find the end.
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.framesPlayed(), static_cast<std::int64_t>(recorded.size()));
}

TEST_F(ReplayPlayerTest, ThroughTheFileTheGameReadsTheSameInputs) {
    const std::vector<ReplayFrame> recorded = recordedRun();
    Replay replay({"0.1.0", 1});
    for (const ReplayFrame& f : recorded) {
        replay.append(f);
    }
    ParsedReplay parsed = Replay::parse(replay.toText(), "run.replay");
    // An ASSERT, because the replay is dereferenced below and is empty when parsing fails.
    ASSERT_TRUE(parsed.replay) << parsed.error;
    ReplayPlayer player(*parsed.replay);
    Input::mutableFrame() = InputFrame{};
    EXPECT_TRUE(play(player, static_cast<int>(recorded.size())) == recorded);
}

TEST_F(ReplayPlayerTest, AfterTheLastFrameEverythingIsLetGo) {
    ReplayFrame last;
    last.horizontal = 1;
    last.vertical = -1;
    last.submit = {.held = true, .down = true};
    last.cancel = {.held = true};
    last.pointer = {.position = {30.0f, 40.0f}, .held = true, .present = true};
    Replay replay;
    // One frame held for two polls, so the player is unfinished after the first poll and finished
    // after the second.
    replay.append(last, 2);
    ReplayPlayer player(replay);

    play(player, 1);
    EXPECT_FALSE(player.finished());
    play(player, 1);
    EXPECT_TRUE(player.finished());

    // The first poll past the end. Letting go is a proper release: held buttons and the pointer
    // report up once, and the pointer keeps its position.
    Input::poll(&player);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 0.0f);
    EXPECT_FALSE(Input::getButton("Submit"));
    EXPECT_TRUE(Input::getButtonUp("Submit"));
    EXPECT_TRUE(Input::getButtonUp("Cancel"));
    EXPECT_FALSE(Input::pointer().held);
    EXPECT_TRUE(Input::pointer().up);
    EXPECT_EQ(Input::pointer().position, (Vec2{30.0f, 40.0f}));

    for (int i = 0; i < 100; ++i) {
        Input::poll(&player);
    }
    ReplayFrame rest;
    rest.pointer = {.position = {30.0f, 40.0f}, .present = true};
    // After more polls the up signals are gone too and only the resting pointer is left. Polls
    // past the end don't add to framesPlayed.
    EXPECT_TRUE(ReplayFrame::capture(Input::frame()) == rest);
    EXPECT_EQ(player.framesPlayed(), 2);
}

// In a window the player's own input takes over when the replay ends; it is
// not polled before (its presses must not mix with the recorded ones).
TEST_F(ReplayPlayerTest, ThePlayerTakesOverWhenTheRecordedFramesRunOut) {
    ReplayFrame held;
    held.horizontal = 1;
    Replay replay;
    replay.append(held, 3);
    ReplayPlayer player(replay);
    ScriptedInput live;
    // Held from the start and on the other axis than the recording, so it would show in the
    // Vertical check if the live source were polled too early.
    live.setAxis("Vertical", 1.0f);
    player.handOverTo(&live);

    play(player, 2);
    EXPECT_FALSE(player.handedOver());
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 0.0f);
    // The third poll still plays a recorded frame, but handedOver is already true after it. Live
    // input is first read in the poll after this one.
    play(player, 1);
    EXPECT_TRUE(player.handedOver());

    live.tap("Submit");
    play(player, 1);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 1.0f);
    EXPECT_TRUE(Input::getButtonDown("Submit"));
    // The live frame isn't counted, only the three recorded ones.
    EXPECT_EQ(player.framesPlayed(), 3);
}

TEST_F(ReplayPlayerTest, AnEmptyReplayIsOverAtOnce) {
    ReplayPlayer player{Replay{}};
    // Holds before the first poll, and a poll then gives a blank frame.
    EXPECT_TRUE(player.finished());
    Input::poll(&player);
    EXPECT_TRUE(ReplayFrame::capture(Input::frame()) == ReplayFrame{});
}

}  // namespace
}  // namespace engine
