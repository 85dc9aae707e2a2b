// The recording wrapper: the frame the game reads is the one the real source
// made, and the recording holds exactly that, frame by frame.
#include "platform/input/replay_recorder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/input.hpp"

namespace engine {
namespace {

// Unfolds each run into count copies of its frame, so a recording can be compared index by index
// with the list that run() returns.
std::vector<ReplayFrame> framesOf(const Replay& replay) {
    std::vector<ReplayFrame> frames;
    for (const Replay::Run& run : replay.runs()) {
        frames.insert(frames.end(), static_cast<std::size_t>(run.count), run.frame);
    }
    return frames;
}

class ReplayRecorderTest : public ::testing::Test {
  protected:
    // The current frame is reached through static calls and so shared by the tests of this
    // program. It is reset on both sides of a test, or a button left held would leak into the next
    // one.
    void SetUp() override { Input::mutableFrame() = InputFrame{}; }
    void TearDown() override { Input::mutableFrame() = InputFrame{}; }

    // Polls `source` as the engine does, `script` setting up each frame first;
    // returns what the game read in each frame.
    std::vector<ReplayFrame> run(InputSource& source, int frames,
                                 const std::function<void(int)>& script) {
        std::vector<ReplayFrame> seen;
        for (int i = 0; i < frames; ++i) {
            // The script goes before the poll, so what it sets for frame i is read in frame i: the
            // tap scripted at 2 shows up in seen[2].
            script(i);
            Input::poll(&source);
            seen.push_back(ReplayFrame::capture(Input::frame()));
        }
        return seen;
    }

    ScriptedInput scripted;
};

void busyScript(ScriptedInput& s, int frame) {
    // Frames with no case leave the source as it is: Cancel, pressed at 4 and released at 7, is
    // still held at 5.
    switch (frame) {
        case 2:
            s.tap("Submit");
            break;
        case 4:
            s.press("Cancel");
            s.setAxis("Vertical", 1.0f);
            break;
        case 7:
            s.release("Cancel");
            s.setAxis("Vertical", -0.25f);  // kept as its sign
            s.setAxis("Horizontal", 1.0f);
            break;
        case 9:
            s.setPointer({100.0f, 50.0f}, false);
            break;
        case 10:
            s.setPointer({101.0f, 52.0f}, true);
            break;
        case 13:
            // The release and the clear come before the same poll, and the up edge must still
            // reach frame 13.
            s.setPointer({101.0f, 52.0f}, false);
            s.clear();
            break;
        default:
            break;
    }
}

TEST_F(ReplayRecorderTest, RecordsExactlyWhatItForwardedEachFrame) {
    ReplayRecorder recorder(&scripted, {"0.1.0", 4});
    const std::vector<ReplayFrame> seen =
        run(recorder, 20, [this](int i) { busyScript(scripted, i); });

    EXPECT_TRUE(framesOf(recorder.recording()) == seen);
    EXPECT_EQ(recorder.recording().frameCount(), 20);
    EXPECT_EQ(recorder.recording().header().level, 4);
    EXPECT_EQ(recorder.recording().header().gameVersion, "0.1.0");
    // Forwarded untouched: the game read the script's own frame.
    EXPECT_TRUE(seen[2].submit.down);
    EXPECT_TRUE(seen[5].cancel.held);
    // Set to -0.25 at frame 7 and left there, so frame 8 keeps it as -1.
    EXPECT_EQ(seen[8].vertical, -1);
    EXPECT_TRUE(seen[10].pointer.down);
    EXPECT_TRUE(seen[13].pointer.up);
}

TEST_F(ReplayRecorderTest, ForwardsWhatTheSourceSetsBeyondTheKeptInputs) {
    ReplayRecorder recorder(&scripted, {});
    scripted.press("Jump");
    scripted.setAxis("Vertical", 0.5f);
    Input::poll(&recorder);
    EXPECT_TRUE(Input::getButton("Jump"));
    // The game must see the raw 0.5 while the recording holds only its sign, 1, so the reduction
    // may touch the recorded copy alone.
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 0.5f);
    EXPECT_EQ(recorder.recording().runs().front().frame.vertical, 1);
}

TEST_F(ReplayRecorderTest, WithoutASourceRecordsFramesWithNothingPressed) {
    ReplayRecorder recorder(nullptr, {});
    for (int i = 0; i < 30; ++i) {
        Input::poll(&recorder);
    }
    // Stops the test on failure, since front() on an empty list of runs is undefined.
    ASSERT_EQ(recorder.recording().runs().size(), 1u);
    EXPECT_EQ(recorder.recording().runs().front().count, 30);
    EXPECT_TRUE(recorder.recording().runs().front().frame == ReplayFrame{});
}

}  // namespace
}  // namespace engine
