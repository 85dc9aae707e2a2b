// The replay file: what is written reads back as the same frames, identical
// frames share a line, and every fault of a broken file is one line naming
// the file, the line and the field.
#include "platform/input/replay.hpp"
#include "platform/storage/storage.hpp"
#include "support/platform/scratch_folder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The pointer present at (x, y), pressed as `press` says.
PointerState pointerAt(float x, float y, ButtonState press = {}) {
    // With the default press the pointer merely hovers: present, with no button state set. That
    // differs from an idle frame, where no pointer is present.
    return PointerState{.position = {x, y},
                        .held = press.held,
                        .down = press.down,
                        .up = press.up,
                        .present = true};
}

// The frame that the file writes as "0 0 - -" when no pointer has been seen yet.
ReplayFrame idle() {
    return {};
}

ReplayFrame axes(int horizontal, int vertical) {
    ReplayFrame f;
    f.horizontal = horizontal;
    f.vertical = vertical;
    return f;
}

ReplayFrame withSubmit(ButtonState b) {
    ReplayFrame f;
    f.submit = b;
    return f;
}

ReplayFrame withPointer(PointerState p) {
    ReplayFrame f;
    f.pointer = p;
    return f;
}

// Unrolls the runs into single frames, so that two replays can be compared by what they play,
// whatever lines or calls their runs came from. A run of 130 becomes 130 copies, so this suits
// short recordings; a file may declare up to 1000000000 frames.
std::vector<ReplayFrame> framesOf(const Replay& replay) {
    std::vector<ReplayFrame> frames;
    for (const Replay::Run& run : replay.runs()) {
        frames.insert(frames.end(), static_cast<std::size_t>(run.count), run.frame);
    }
    return frames;
}

// Appends frame by frame and leaves the grouping into runs to Replay::append, so the line counts
// expected below also test that merging. The default header is version 0.1.0, level 1, with the
// frame time that the header itself defaults to.
Replay replayOf(const std::vector<ReplayFrame>& frames, Replay::Header header = {"0.1.0", 1}) {
    Replay r(std::move(header));
    for (const ReplayFrame& f : frames) {
        r.append(f);
    }
    return r;
}

std::vector<ReplayFrame> repeated(const ReplayFrame& f, int count) {
    return std::vector<ReplayFrame>(static_cast<std::size_t>(count), f);
}

// Takes lists of frames, so a single frame needs its own braces in a call: {tap} is a list of one
// and {lost, lost} a list of two. Neighbouring parts that hold the same frame would merge into one
// run, and the expected line count has to allow for that.
std::vector<ReplayFrame> joined(std::initializer_list<std::vector<ReplayFrame>> parts) {
    std::vector<ReplayFrame> all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// Lets a case leave out the frame time and get 1/60 s. header() turns it into the header that the
// replay is built with.
struct RoundTripHeader {
    const char* gameVersion;
    int level;
    double frameTime = 1.0 / 60.0;

    Replay::Header header() const { return {gameVersion, level, frameTime}; }
};

struct RoundTripCase {
    const char* name;
    RoundTripHeader header;
    std::vector<ReplayFrame> frames;
    std::size_t frameLines;  // lines after the header: one per run of identical frames
};

class ReplayRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Goes from frames to text and back, then writes the parsed replay once more. The second text must
// equal the first byte for byte, which also covers what the frame comparison does not look at,
// such as the order of the header lines and the grouping into runs.
TEST_P(ReplayRoundTrip, ReadsBackTheSameFramesAndHeaderWithOneLinePerRun) {
    const RoundTripCase& c = GetParam();
    const Replay written = replayOf(c.frames, c.header.header());
    const std::string text = written.toText();

    ParsedReplay parsed = Replay::parse(text, "case.replay");
    ASSERT_TRUE(parsed.replay) << parsed.error << "\n" << text;
    EXPECT_EQ(parsed.replay->header().gameVersion, c.header.gameVersion);
    EXPECT_EQ(parsed.replay->header().level, c.header.level);
    // Compared exactly, not within a tolerance: the text has to carry enough digits to give back
    // the same double, for 1/60 as well as 1/30.
    EXPECT_EQ(parsed.replay->header().frameTime, c.header.frameTime);
    EXPECT_EQ(parsed.replay->frameCount(), static_cast<std::int64_t>(c.frames.size()));
    // Wrapped in EXPECT_TRUE so that a failure prints the replay's text, which is far shorter than
    // thousands of unrolled frames.
    EXPECT_TRUE(framesOf(*parsed.replay) == c.frames) << text;
    EXPECT_EQ(parsed.replay->toText(), text);

    std::size_t lines = 0;
    // Counting line ends counts lines only because the writer ends the last line with one too.
    for (char ch : text) {
        lines += ch == '\n' ? 1 : 0;
    }
    constexpr std::size_t kHeaderLines = 6;  // format, four fields, the column legend
    EXPECT_EQ(lines, kHeaderLines + c.frameLines) << text;
}

// The fractions 0.5 and 0.25 are exact in binary, so this position is not a test of rounding;
// "awkwardPositions" below has the values that are.
const PointerState kAt = pointerAt(320.5f, 200.25f);

// The number closing each case is its count of runs, not of frames: 7200 idle frames (two minutes
// at 1/60 s) make 1 line. "everyButtonState" goes through the eight combinations of held, down and
// up, with idle() as the one where none is set, and no two neighbours are equal, so it needs 8
// lines. In the pointer case a click, a drag and a release each start a new run; with the first
// idle frame, the two rests, the long hold and the last idle frames that makes 9.
INSTANTIATE_TEST_SUITE_P(
    Frames, ReplayRoundTrip,
    ::testing::Values(
        RoundTripCase{"noFrames", {"0.1.0", 0}, {}, 0},
        RoundTripCase{"oneIdleFrame", {"0.1.0", 1}, {idle()}, 1},
        RoundTripCase{"twoMinutesOfStillnessIsOneLine", {"0.1.0", 3}, repeated(idle(), 7200), 1},
        RoundTripCase{"axesInEveryDirection",
                      {"0.1.0", 2},
                      joined({repeated(axes(-1, 0), 3), repeated(axes(1, 1), 2),
                              repeated(axes(0, -1), 40), repeated(axes(-1, -1), 1)}),
                      4},
        RoundTripCase{"everyButtonState",
                      {"0.1.0", 1},
                      {withSubmit(ButtonState{.held = true}), withSubmit(ButtonState{.down = true}),
                       withSubmit(ButtonState{.up = true}),
                       withSubmit(ButtonState{.held = true, .down = true}),
                       withSubmit(ButtonState{.held = true, .up = true}),
                       withSubmit(ButtonState{.down = true, .up = true}),
                       withSubmit(ButtonState{.held = true, .down = true, .up = true}), idle()},
                      8},
        RoundTripCase{
            "aTapAndAHoldOfCancel",
            {"0.1.0", 5},
            [] {
                // Three different frames describe one press: held and down together as it begins,
                // held alone while it lasts, and up without held as it ends.
                ReplayFrame down;
                down.cancel = ButtonState{.held = true, .down = true};
                ReplayFrame held;
                held.cancel = ButtonState{.held = true};
                ReplayFrame up;
                up.cancel = ButtonState{.up = true};
                // The runs are 130 idle, 1 down, 20 held, 1 up and 9 idle, which makes five lines.
                return joined(
                    {repeated(idle(), 130), {down}, repeated(held, 20), {up}, repeated(idle(), 9)});
            }(),
            5},
        RoundTripCase{"focusLost",
                      {"0.1.0", 4},
                      [] {
                          ReplayFrame lost;
                          lost.focusLost = true;
                          // Both frames without focus are equal and share a line, so five frames
                          // take three lines.
                          return joined({repeated(idle(), 2), {lost, lost}, {idle()}});
                      }(),
                      3},
        RoundTripCase{
            "pointerMovesClicksDragsAndRests",
            {"0.1.0", 0},
            joined({{idle()},
                    // appears, then rests: the resting frames leave the pointer out
                    repeated(withPointer(kAt), 10),
                    {withPointer(pointerAt(320.5f, 200.25f, {.held = true, .down = true}))},
                    repeated(withPointer(pointerAt(320.5f, 200.25f, {.held = true})), 5),
                    {withPointer(pointerAt(400.0f, 210.0f, {.held = true}))},
                    {withPointer(pointerAt(400.0f, 210.0f, {.up = true}))},
                    // pressed and let go between two polls
                    {withPointer(pointerAt(400.0f, 210.0f, {.down = true, .up = true}))},
                    repeated(withPointer(pointerAt(400.0f, 210.0f)), 30),
                    // gone again
                    repeated(idle(), 3)}),
            9},
        RoundTripCase{
            "awkwardPositions",
            {"0.1.0", 1},
            {withPointer(pointerAt(0.1f, -0.0f)), withPointer(pointerAt(1e-7f, 1279.999f)),
             withPointer(pointerAt(-35.125f, 3.4e38f)), withPointer(pointerAt(16777217.0f, 0.3f))},
            4},
        RoundTripCase{"otherHeaders",
                      {"1.2.3-rc1+build.7", 20, 1.0 / 30.0},
                      {axes(0, 1), axes(0, 1), idle()},
                      2}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the exact text, where the round trips above would accept any format that reads back its own
// output. A change here means that files already saved may no longer be read the same way.
TEST(ReplayFormat, WritesTheDocumentedText) {
    ReplayFrame tap;
    // Down and up without held is a press that began and ended between two polls; the file writes
    // it as "du".
    tap.submit = ButtonState{.down = true, .up = true};
    ReplayFrame jump = axes(0, 1);
    jump.focusLost = true;
    ReplayFrame click = withPointer(pointerAt(12.5f, 7.0f, {.held = true, .down = true}));
    ReplayFrame rest = withPointer(pointerAt(12.5f, 7.0f, {.up = true}));
    // The frames add up to 130 + 1 + 2 + 1 + 1 + 4 = 139, the number that the header must give.
    Replay r = replayOf(joined({repeated(idle(), 130),
                                {tap},
                                repeated(jump, 2),
                                {click},
                                {rest},
                                repeated(withPointer(pointerAt(12.5f, 7.0f)), 4)}),
                        {"0.1.0", 3, 1.0 / 60.0});
    // The last line has no pointer field although the pointer is still present in those four
    // frames: a pointer that rests where the line before left it, with no button state, is left
    // out. The release at the same place still needs its field, because its state is "u". Whole
    // coordinates are written without a fraction, 7 and not 7.0.
    EXPECT_EQ(r.toText(),
              "velmora-replay 1\n"
              "game 0.1.0\n"
              "level 3\n"
              "frame-time 0.016666666666666666\n"
              "frames 139\n"
              "# count horizontal vertical submit cancel [focus-lost] [p=x,y,state]\n"
              "130 0 0 - -\n"
              "1 0 0 du -\n"
              "2 0 1 - - focus-lost\n"
              "1 0 0 - - p=12.5,7,hd\n"
              "1 0 0 - - p=12.5,7,u\n"
              "4 0 0 - -\n");
}

// The reader takes more than the writer produces. The last line also has no line end, and "p=none"
// is allowed where no pointer was present before.
TEST(ReplayFormat, ReadsWhatAPersonMightWriteByHand) {
    // Comments, blank lines, Windows line ends, fields in another order, the
    // same frame on two lines, tabs between the fields.
    const std::string text =
        "# made by hand\r\n"
        "velmora-replay 1\r\n"
        "frames 5\r\n"
        "level 2\r\n"
        "\r\n"
        "frame-time 0.02\r\n"
        "game dev\r\n"
        "2 0 1 - -\r\n"
        "# the jump goes on\r\n"
        "1\t0 1\t-  -\r\n"
        "2 0 0 - - p=none";
    ParsedReplay parsed = Replay::parse(text, "hand.replay");
    ASSERT_TRUE(parsed.replay) << parsed.error;
    EXPECT_EQ(parsed.replay->header().gameVersion, "dev");
    EXPECT_EQ(parsed.replay->header().level, 2);
    EXPECT_EQ(parsed.replay->header().frameTime, 0.02);
    // Lines of 2 and 1 frames with the same input come back as one run of 3, so with the 2 idle
    // frames there are two runs, though the file has three frame lines.
    EXPECT_TRUE(framesOf(*parsed.replay) == joined({repeated(axes(0, 1), 3), repeated(idle(), 2)}));
    EXPECT_EQ(parsed.replay->runs().size(), 2u);
}

// Header values are single words, and the reader refuses "game 0.1 beta" for having two. The space
// and the line end therefore become underscores on writing; kept as it is, the line end would also
// start a stray header line.
TEST(ReplayFormat, AVersionWithSpacesIsWrittenAsOneWord) {
    Replay r = replayOf({idle()}, {"0.1 beta\n2", 1});
    ParsedReplay parsed = Replay::parse(r.toText(), "v.replay");
    ASSERT_TRUE(parsed.replay) << parsed.error;
    EXPECT_EQ(parsed.replay->header().gameVersion, "0.1_beta_2");
}

// The first two calls merge into a run of 3 + 1 = 4. The call with count 0 must leave no run
// behind, since it would be written as a line with count 0, which the reader refuses. The last
// call then starts the second run, and the total is 4 + 2 = 6.
TEST(ReplayFormat, AppendMergesIdenticalFramesAndIgnoresEmptyCounts) {
    Replay r;
    r.append(idle(), 3);
    r.append(idle());
    r.append(axes(1, 0), 0);
    r.append(axes(1, 0), 2);
    ASSERT_EQ(r.runs().size(), 2u);
    EXPECT_EQ(r.runs()[0].count, 4);
    EXPECT_EQ(r.runs()[1].count, 2);
    EXPECT_EQ(r.frameCount(), 6);
}

// --- broken files ---

const char* const kHead =
    "velmora-replay 1\n"
    "game 0.1.0\n"
    "level 1\n"
    "frame-time 0.016666666666666666\n";

std::string withFrames(const std::string& frames, int count) {
    return std::string(kHead) + "frames " + std::to_string(count) + "\n" + frames;
}

// The error is the complete message, file name and line number included, so rewording a message in
// the parser means changing its cases here.
struct BrokenCase {
    const char* name;
    std::string text;
    std::string error;
};

class BrokenReplay : public ::testing::TestWithParam<BrokenCase> {};

// The parser gets the name "bad.replay" just for its messages; no file of that name is opened. A
// refused text must give no replay at all, not the part read before the fault.
TEST_P(BrokenReplay, IsRefusedWithOneLineNamingTheFileTheLineAndTheField) {
    const BrokenCase& c = GetParam();
    ParsedReplay parsed = Replay::parse(c.text, "bad.replay");
    EXPECT_FALSE(parsed.replay);
    EXPECT_EQ(parsed.error, c.error);
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenReplay,
    ::testing::Values(
        BrokenCase{"empty", "",
                   "bad.replay:1: format: empty file (it should begin with \"velmora-replay 1\")"},
        BrokenCase{"onlyComments", "# nothing\n\n",
                   "bad.replay:2: format: empty file (it should begin with \"velmora-replay 1\")"},
        BrokenCase{"notAReplay", "{\"frames\": []}\n",
                   "bad.replay:1: format: not a replay file (it should begin with "
                   "\"velmora-replay 1\")"},
        BrokenCase{"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10),
                   "bad.replay:1: format: not a replay file (it should begin with "
                   "\"velmora-replay 1\")"},
        BrokenCase{"newerFormat", "velmora-replay 2\n",
                   "bad.replay:1: format: version 2 is not read by this game (it reads "
                   "version 1)"},
        BrokenCase{"formatWithoutVersion", "velmora-replay\n",
                   "bad.replay:1: format: expected \"velmora-replay 1\""},
        BrokenCase{"formatVersionNotANumber", "velmora-replay one\n",
                   "bad.replay:1: format: expected a version number, got 'one'"},
        BrokenCase{"unknownHeaderField", std::string(kHead) + "speed 3\n",
                   "bad.replay:5: speed: not a header field (the header has game, level, "
                   "frame-time and frames)"},
        BrokenCase{"fieldTwice", std::string(kHead) + "level 2\n",
                   "bad.replay:5: level: given twice (first on line 3)"},
        BrokenCase{"fieldWithoutValue", "velmora-replay 1\ngame\n",
                   "bad.replay:2: game: missing its value"},
        BrokenCase{"fieldWithTwoValues", "velmora-replay 1\ngame 0.1 beta\n",
                   "bad.replay:2: game: expected one value"},
        BrokenCase{"negativeLevel", "velmora-replay 1\nlevel -1\n",
                   "bad.replay:2: level: expected a scene's build index (a whole number from "
                   "0), got '-1'"},
        BrokenCase{"hugeLevel", "velmora-replay 1\nlevel 99999999999\n",
                   "bad.replay:2: level: expected a scene's build index (a whole number from "
                   "0), got '99999999999'"},
        BrokenCase{"zeroFrameTime", "velmora-replay 1\nframe-time 0\n",
                   "bad.replay:2: frame-time: expected seconds above 0 and at most "
                   "0.33333334, got '0'"},
        BrokenCase{"nanFrameTime", "velmora-replay 1\nframe-time nan\n",
                   "bad.replay:2: frame-time: expected seconds above 0 and at most "
                   "0.33333334, got 'nan'"},
        BrokenCase{"slowFrameTime", "velmora-replay 1\nframe-time 1\n",
                   "bad.replay:2: frame-time: expected seconds above 0 and at most "
                   "0.33333334, got '1'"},
        BrokenCase{"tooManyFramesInHeader", "velmora-replay 1\nframes 1000000001\n",
                   "bad.replay:2: frames: expected a number of frames from 0 to 1000000000, "
                   "got '1000000001'"},
        BrokenCase{"missingField", "velmora-replay 1\ngame 0.1.0\nlevel 1\nframes 1\n1 0 0 - -\n",
                   "bad.replay:5: frame-time: missing from the header"},
        BrokenCase{"headerOnlyAndIncomplete", "velmora-replay 1\ngame 0.1.0\n",
                   "bad.replay:2: level: missing from the header"},
        BrokenCase{"headerAfterTheFrames", withFrames("1 0 0 - -\nlevel 2\n", 1),
                   "bad.replay:7: level: header fields come before the frames"},
        BrokenCase{"zeroCount", withFrames("0 0 0 - -\n", 0),
                   "bad.replay:6: count: expected a whole number of frames from 1, got '0'"},
        BrokenCase{"countNotWhole", withFrames("1e3 0 0 - -\n", 1000),
                   "bad.replay:6: count: expected a whole number of frames from 1, got '1e3'"},
        BrokenCase{"countsBeyondTheLimit",
                   withFrames("600000000 0 0 - -\n600000000 0 1 - -\n", 1000000000),
                   "bad.replay:7: count: more than 1000000000 frames in the file"},
        BrokenCase{"horizontalOutOfRange", withFrames("1 2 0 - -\n", 1),
                   "bad.replay:6: horizontal: expected -1, 0 or 1, got '2'"},
        BrokenCase{"verticalAsFraction", withFrames("1 0 0.5 - -\n", 1),
                   "bad.replay:6: vertical: expected -1, 0 or 1, got '0.5'"},
        BrokenCase{"verticalMissing", withFrames("1 0\n", 1),
                   "bad.replay:6: vertical: missing (expected -1, 0 or 1)"},
        BrokenCase{"submitUnknownLetter", withFrames("1 0 0 x -\n", 1),
                   "bad.replay:6: submit: expected '-' or some of h, d, u in that order, got "
                   "'x'"},
        BrokenCase{"submitLettersOutOfOrder", withFrames("1 0 0 dh -\n", 1),
                   "bad.replay:6: submit: expected '-' or some of h, d, u in that order, got "
                   "'dh'"},
        BrokenCase{"cancelMissing", withFrames("1 0 0 h\n", 1),
                   "bad.replay:6: cancel: missing (expected '-' or some of h, d, u in that "
                   "order)"},
        BrokenCase{"cancelLetterTwice", withFrames("1 0 0 - hh\n", 1),
                   "bad.replay:6: cancel: expected '-' or some of h, d, u in that order, got "
                   "'hh'"},
        BrokenCase{"pointerWithoutState", withFrames("1 0 0 - - p=1,2\n", 1),
                   "bad.replay:6: pointer: expected p=x,y,state or p=none, got 'p=1,2'"},
        BrokenCase{"pointerNotANumber", withFrames("1 0 0 - - p=left,2,-\n", 1),
                   "bad.replay:6: pointer: expected the position as two numbers, got "
                   "'p=left,2,-'"},
        BrokenCase{"pointerInfinite", withFrames("1 0 0 - - p=inf,2,-\n", 1),
                   "bad.replay:6: pointer: expected the position as two numbers, got "
                   "'p=inf,2,-'"},
        BrokenCase{"pointerBadState", withFrames("1 0 0 - - p=1,2,x\n", 1),
                   "bad.replay:6: pointer: expected the state as '-' or some of h, d, u in "
                   "that order, got 'p=1,2,x'"},
        BrokenCase{"twoPointers", withFrames("1 0 0 - - p=1,2,- p=3,4,-\n", 1),
                   "bad.replay:6: field 7: expected focus-lost or p=x,y,state once each, got "
                   "'p=3,4,-'"},
        BrokenCase{"focusLostTwice", withFrames("1 0 0 - - focus-lost focus-lost\n", 1),
                   "bad.replay:6: field 7: expected focus-lost or p=x,y,state once each, got "
                   "'focus-lost'"},
        BrokenCase{"strayWord", withFrames("1 0 0 - - jump\n", 1),
                   "bad.replay:6: field 6: expected focus-lost or p=x,y,state once each, got "
                   "'jump'"},
        BrokenCase{"longGarbageIsShortenedInTheMessage",
                   withFrames("1 0 0 - - " + std::string(200, 'z') + "\n", 1),
                   "bad.replay:6: field 6: expected focus-lost or p=x,y,state once each, got "
                   "'zzzzzzzzzzzzzzzzzzzzzzzz...'"},
        BrokenCase{"controlCharactersAreNotEchoed", withFrames("1 0 0 - - \x1b[2J\n", 1),
                   "bad.replay:6: field 6: expected focus-lost or p=x,y,state once each, got "
                   "'?[2J'"},
        // Found by the fuzz target: a stray carriage return starting a header line.
        BrokenCase{"controlCharactersInAFieldNameAreNotEchoed",
                   "velmora-replay 1\r\ngame 0.1.0\n\relvel 3\n",
                   "bad.replay:3: ?elvel: not a header field (the header has game, level, "
                   "frame-time and frames)"},
        BrokenCase{"truncated", withFrames("100 0 0 - -\n20 0 1 - -\n", 200),
                   "bad.replay:5: frames: the header says 200 frames, the lines hold 120"},
        // Refused at the line that goes past the header's count, before more is held.
        BrokenCase{"moreFramesThanTheHeaderSays", withFrames("1 0 0 - -\n3 0 0 - -\n", 2),
                   "bad.replay:7: count: the lines hold more than the 2 frames the header says"}),
    [](const auto& info) { return std::string(info.param.name); });

// Does not say which damaged texts must be refused, because some are still good replays: without
// its last line end the file reads as before, and a flip may put in the byte that was already
// there. What has to hold is that the parser returns for each of them, and that a refusal names
// the file and stays on one line.
TEST(BrokenReplayText, EveryCutAndEveryFlippedByteOfAGoodFileGivesAReplayOrOneErrorLine) {
    ReplayFrame tap;
    tap.submit = ButtonState{.held = true, .down = true};
    // A short recording that still uses a long run, a button, the pointer and a negative axis, so
    // cuts and flips fall into each of those kinds of field.
    const std::string good = replayOf(joined({repeated(idle(), 12),
                                              {tap},
                                              {withPointer(pointerAt(3.5f, 4.0f, {.held = true}))},
                                              repeated(axes(1, -1), 3)}))
                                 .toText();
    // Starts with the empty text and ends one byte short of the whole.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        ParsedReplay parsed = Replay::parse(good.substr(0, cut), "cut.replay");
        if (!parsed.replay) {
            EXPECT_TRUE(parsed.error.starts_with("cut.replay:")) << parsed.error;
            EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
        }
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Bytes with a meaning in the format (separator, line end, digit, minus, comma, comment
        // sign) are tried along with a zero byte and 0xff, which have none. Every position gets
        // all eight.
        for (char flipped : {'\0', ' ', '\n', '9', '-', ',', '#', '\xff'}) {
            std::string text = good;
            text[at] = flipped;
            ParsedReplay parsed = Replay::parse(text, "flip.replay");
            if (!parsed.replay) {
                EXPECT_TRUE(parsed.error.starts_with("flip.replay:")) << parsed.error;
                EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
            }
        }
    }
}

// --- files ---

class ReplayFile : public ::testing::Test {
  protected:
    std::string path(const char* name) const { return (dir / name).string(); }

    // Has to be declared before dir: members are initialised in the order of their declaration,
    // and dir takes its value from this one.
    test::ScratchFolder scratch{"velmora-replay"};
    fs::path dir = scratch.path();
};

// Saving over an existing file must replace its contents completely; if any of the older text were
// left, the load below would fail or give other frames.
TEST_F(ReplayFile, SavesAtomicallyAndLoadsBack) {
    const Replay r = replayOf(joined({repeated(idle(), 5), repeated(axes(0, 1), 2)}));
    const std::string file = path("run.replay");
    // The stream is a temporary that closes at the end of this statement, so the old contents are
    // on disk before save runs.
    std::ofstream(file) << "an older recording";
    // save reports success as an empty string and a failure as the message itself.
    ASSERT_EQ(r.save(file), "");
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Checks that the folder holds no file with one of the storage's temporary names once the
        // save is done.
        EXPECT_FALSE(engine::Storage::isTemporaryName(entry.path().filename().string()));
    }
    ParsedReplay loaded = Replay::load(file);
    ASSERT_TRUE(loaded.replay) << loaded.error;
    EXPECT_TRUE(framesOf(*loaded.replay) == framesOf(r));
}

// The folder "missing" is not there and save does not create it. The message has to name that
// folder, so that the player can see which part of the path is wrong.
TEST_F(ReplayFile, ASaveThatCannotBeWrittenSaysWhere) {
    const std::string file = path("missing/run.replay");
    const std::string error = replayOf({idle()}).save(file);
    EXPECT_NE(error.find(dir.string() + "/missing"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(ReplayFile, LoadErrorsNameTheFile) {
    // One path leads to no file at all, the other to a folder, which exists but cannot be read as
    // a replay. Both must end in an error, not in an empty replay.
    for (const std::string& file : {path("nothing.replay"), dir.string()}) {
        ParsedReplay loaded = Replay::load(file);
        EXPECT_FALSE(loaded.replay);
        EXPECT_NE(loaded.error.find(file), std::string::npos) << loaded.error;
    }
    const std::string broken = path("broken.replay");
    std::ofstream(broken) << "velmora-replay 1\nlevel x\n";
    // Errors in the contents begin with the path as it was given to load, in the same place where
    // parse puts the name passed to it.
    EXPECT_EQ(
        Replay::load(broken).error,
        broken + ":2: level: expected a scene's build index (a whole number from 0), got 'x'");
}

// The file begins with a valid format line and is one byte over the limit, so its size is the
// first thing that can be found wrong. The message has no line number after the file name, unlike
// those for faults in the text.
TEST_F(ReplayFile, AHugeFileIsRefusedBeforeItIsRead) {
    const std::string file = path("huge.replay");
    std::ofstream(file) << "velmora-replay 1\n";
    fs::resize_file(file, Replay::kMaxFileBytes + 1);  // sparse: costs no disk
    ParsedReplay loaded = Replay::load(file);
    EXPECT_FALSE(loaded.replay);
    EXPECT_TRUE(loaded.error.starts_with(file + ": too large for a replay")) << loaded.error;
}

}  // namespace
}  // namespace engine
