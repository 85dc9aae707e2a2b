// The tape keeps what the game saw of its input in every frame, with the
// frame's real time, and plays it back frame for frame: other fingers and
// the kind of control included, which a replay file leaves out.
#include "platform/input/input_tape.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.hpp"

namespace engine {
namespace {

// The polled frame is shared by all tests in the process, so it is cleared before and after each
// test; otherwise a button held in one would still be held in the next. record and play both go
// through Input::poll and capture that frame, so their lists can be compared entry by entry.
class InputTapeTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::mutableFrame() = InputFrame{}; }
    void TearDown() override { Input::mutableFrame() = InputFrame{}; }

    // Polls `source` for `frames` frames and records each into the tape.
    std::vector<InputTape::Inputs> record(InputSource& source, int frames, InputTape& tape) {
        std::vector<InputTape::Inputs> seen;
        for (int i = 0; i < frames; ++i) {
            Input::poll(&source);
            // The time grows by a millisecond a frame (10 ms, 11 ms, 12 ms), so a time stored
            // under the wrong frame would show.
            tape.record(Input::frame(), 0.01 + 0.001 * i);
            seen.push_back(InputTape::Inputs::capture(Input::frame()));
        }
        return seen;
    }
    std::vector<InputTape::Inputs> play(const InputTape& tape, int frames) {
        // A new player for each call starts at the tape's first frame. The shared frame is not
        // cleared here and still holds what the recording left, so playback has to overwrite it.
        InputTape::Player player(tape);
        std::vector<InputTape::Inputs> seen;
        for (int i = 0; i < frames; ++i) {
            Input::poll(&player);
            seen.push_back(InputTape::Inputs::capture(Input::frame()));
        }
        return seen;
    }
};

// Taps, holds, an axis, the pointer, a second finger and a touch screen.
class Busy : public InputSource {
  public:
    void poll(InputFrame& frame) override {
        // Counts from 0, so n is also the frame's index on a tape that this source fills from its
        // start.
        const int n = polls_++;
        if (n == 3) {
            script_.tap("Submit");
        }
        if (n == 10) {
            script_.press("Cancel");
        }
        if (n == 14) {
            script_.release("Cancel");
        }
        script_.setAxis("Vertical", n >= 20 && n < 26 ? 1.0f : 0.0f);
        script_.setPointer({100.0f + static_cast<float>(n), 50.0f}, n >= 30 && n < 33);
        script_.setTouch(7, {900.0f, 600.0f}, n >= 35 && n < 40);
        if (n == 35) {
            script_.setLastDevice(InputDevice::Touch);
        }
        // Polled last, so that what was set above for frame n is seen in frame n.
        script_.poll(frame);
    }

  private:
    ScriptedInput script_;
    int polls_ = 0;
};

TEST_F(InputTapeTest, PlaysBackEveryFrameAsItWasSeenWithItsRealTime) {
    Busy source;
    InputTape tape;
    tape.start(64);
    const std::vector<InputTape::Inputs> seen = record(source, 50, tape);
    ASSERT_EQ(tape.frameCount(), 50);
    EXPECT_EQ(play(tape, 50), seen);
    for (int i = 0; i < 50; ++i) {
        EXPECT_DOUBLE_EQ(tape.frameTime(i), 0.01 + 0.001 * i) << i;
        EXPECT_EQ(tape.inputsAt(i), seen[static_cast<std::size_t>(i)]) << i;
    }
    // Guards against a capture that leaves fingers out on both sides, which the comparisons above
    // would let pass: finger 7 is down in frames 35 to 39.
    EXPECT_EQ(seen[36].touchCount, 1);
    EXPECT_EQ(seen[49].lastDevice, InputDevice::Touch);
}

TEST_F(InputTapeTest, FramesWithTheSameInputsShareOneEntry) {
    ScriptedInput quiet;
    InputTape tape;
    tape.start(0);
    record(quiet, 1000, tape);
    quiet.tap("Submit");
    record(quiet, 1000, tape);
    EXPECT_EQ(tape.frameCount(), 2000);
    // The second recording begins at index 1000 and its first poll sees the tap, so the neighbours
    // on both sides must be without the press.
    EXPECT_TRUE(tape.inputsAt(1000).common.submit.down);
    EXPECT_FALSE(tape.inputsAt(999).common.submit.down);
    EXPECT_FALSE(tape.inputsAt(1001).common.submit.down);
}

TEST_F(InputTapeTest, ATruncatedTapeForgetsTheFramesAfterAndRecordsOnFromThere) {
    Busy source;
    InputTape tape;
    tape.start(64);
    const std::vector<InputTape::Inputs> seen = record(source, 40, tape);
    // Frames 0 to 11 stay. The next recording goes on at index 12, which puts its third frame,
    // after[2], at index 14.
    tape.truncate(12);
    EXPECT_EQ(tape.frameCount(), 12);
    EXPECT_EQ(play(tape, 12), std::vector<InputTape::Inputs>(seen.begin(), seen.begin() + 12));
    ScriptedInput quiet;
    const std::vector<InputTape::Inputs> after = record(quiet, 5, tape);
    EXPECT_EQ(tape.frameCount(), 17);
    EXPECT_EQ(tape.inputsAt(14), after[2]);
    // A cut beyond the end leaves the 17 frames alone.
    tape.truncate(100);
    EXPECT_EQ(tape.frameCount(), 17);
}

TEST_F(InputTapeTest, PastItsEndTheTapeHoldsOnWithoutNewPresses) {
    ScriptedInput script;
    script.press("Submit");
    InputTape tape;
    tape.start(4);
    record(script, 2, tape);
    // Two frames are recorded and four played, so entries 2 and 3 lie past the end: the button
    // stays held there, but its press is not reported again.
    const std::vector<InputTape::Inputs> after = play(tape, 4);
    EXPECT_TRUE(after[0].common.submit.down);
    EXPECT_TRUE(after[3].common.submit.held);
    EXPECT_FALSE(after[3].common.submit.down);
}

TEST_F(InputTapeTest, KeepsAtMostItsShareOfOtherFingers) {
    ScriptedInput script;
    // Two fingers more than the tape has room for; the surplus is dropped and the count stops at
    // the limit.
    for (int finger = 0; finger < InputTape::kMaxTouches + 2; ++finger) {
        script.setTouch(finger, {10.0f * static_cast<float>(finger), 10.0f}, true);
    }
    Input::poll(&script);
    EXPECT_EQ(InputTape::Inputs::capture(Input::frame()).touchCount, InputTape::kMaxTouches);
}

}  // namespace
}  // namespace engine
