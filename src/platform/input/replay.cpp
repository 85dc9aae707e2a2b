/*
 * Turns a recorded run into lines of text and back, and moves that text to and from disk. Saving
 * builds the text from the header and the list of runs, one line per run. Loading hands the text
 * to a reader that goes through it in order: the format line, the header fields, then the frames.
 * Writer and reader both work out a left-out pointer from the frame before, each starting from a
 * default frame, so the two must stay in step. Faults come back as an error string instead of a
 * replay.
 */
#include "platform/input/replay.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/engine/float_chars.hpp"
#include "platform/engine/time.hpp"
#include "platform/storage/storage.hpp"

namespace engine {

namespace {

constexpr const char* kGameField = "game";
constexpr const char* kLevelField = "level";
constexpr const char* kFrameTimeField = "frame-time";
constexpr const char* kFramesField = "frames";
constexpr const char* kFocusLostToken = "focus-lost";
constexpr std::string_view kPointerPrefix = "p=";
// Begins with the pointer prefix, so readExtras recognises both forms by one test and leaves
// telling them apart to readPointer.
constexpr std::string_view kNoPointer = "p=none";
constexpr const char* kColumns =
    "# count horizontal vertical submit cancel [focus-lost] [p=x,y,state]";

// The value keeps its own type on the way to toChars: float for pointer positions, double for the
// frame time. finiteNumber reads each back as that same type. A failed conversion gives "0", so
// the field is still one word.
template <class T>
std::string shortest(T value) {
    std::array<char, 64> text{};
    auto [end, ec] = FloatChars::toChars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? std::string(text.data(), end) : std::string("0");
}

// The letters must come out in the order h, d, u, since stateOf accepts no other: held and down
// gives "hd". Nothing set gives "-" rather than an empty string, which would drop a column and
// shift the ones after it.
std::string stateText(bool held, bool down, bool up) {
    std::string s;
    if (held) {
        s += 'h';
    }
    if (down) {
        s += 'd';
    }
    if (up) {
        s += 'u';
    }
    return s.empty() ? "-" : s;
}

std::string buttonText(const ButtonState& b) {
    return stateText(b.held, b.down, b.up);
}

// Where a pointer that the line leaves out stands: where it stood, with nothing pressed.
PointerState impliedPointer(const PointerState& previous) {
    PointerState p;
    p.position = previous.position;
    p.present = previous.present;
    return p;
}

std::string pointerText(const PointerState& p) {
    if (!p.present) {
        return std::string(kNoPointer);
    }
    return std::string(kPointerPrefix) + shortest(p.position.x) + "," + shortest(p.position.y) +
           "," + stateText(p.held, p.down, p.up);
}

// The game's version as one printable word, so the header stays one field.
std::string versionWord(const std::string& version) {
    std::string word;
    for (char c : version) {
        // Anything outside visible ASCII becomes an underscore, because the reader splits at
        // blanks and wants exactly one value: "0.1 beta" is written as "0.1_beta". Bytes above 127
        // fail one of the two tests whether char is signed or not.
        word += (c > ' ' && c < 127) ? c : '_';
    }
    // An empty version would leave the field without a value, which readHeaderField refuses.
    return word.empty() ? "unknown" : word;
}

// The first five words are found by position when read back: count, horizontal, vertical, submit,
// cancel. Only the words after them are optional.
std::string frameLine(const Replay::Run& run, const ReplayFrame& previous) {
    const ReplayFrame& f = run.frame;
    // Appended piece by piece: one long chain of + trips a false -Wrestrict in GCC 12.
    std::string line = std::to_string(run.count);
    for (const std::string& field : {std::to_string(f.horizontal), std::to_string(f.vertical),
                                     buttonText(f.submit), buttonText(f.cancel)}) {
        line.append(" ").append(field);
    }
    if (f.focusLost) {
        line.append(" ").append(kFocusLostToken);
    }
    // The pointer is left out only if the reader would rebuild the same one from the previous run.
    // A pointer still held at the same spot is therefore written again, since the implied one has
    // nothing pressed.
    if (!samePointer(f.pointer, impliedPointer(previous.pointer))) {
        line.append(" ").append(pointerText(f.pointer));
    }
    return line;
}

// A value quoted in an error line: printable and short, so the line stays one line.
std::string quoted(std::string_view text) {
    constexpr std::size_t kLongest = 24;
    std::string q = "'";
    for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
        const char c = text[i];
        // Works byte by byte, so a character of several bytes shows as several question marks.
        q += (c >= ' ' && c < 127) ? c : '?';
    }
    if (text.size() > kLongest) {
        q += "...";
    }
    return q + "'";
}

// The whole text must be the number. Empty text, "12x", "+5" and a value too large for T all give
// nullopt, because from_chars takes no leading plus and the end pointer must reach the end of the
// text.
template <class T>
std::optional<T> wholeNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Same rule as wholeNumber, and infinity or NaN is refused as well, so the range checks of the
// callers compare real numbers only.
template <class T>
std::optional<T> finiteNumber(std::string_view text) {
    T value{};
    auto [end, ec] = FloatChars::fromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The words are views into the line, valid only while the text being parsed lives. Several blanks
// in a row separate like one, so no word is empty; readLine relies on that when it looks at the
// first character of the first word.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t end = line.find_first_of(" \t", i);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// What stateOf hands back for buttons and the pointer alike, as both are written with the same
// three letters.
struct State {
    bool held = false;
    bool down = false;
    bool up = false;
};

// "-" or some of h, d, u in that order.
std::optional<State> stateOf(std::string_view text) {
    if (text == "-") {
        return State{};
    }
    State s;
    std::size_t i = 0;
    // Takes a letter only at the current position and then moves on, which is what enforces the
    // order. With "dh", h does not match, d is taken, u does not match, and one letter is left
    // over, so the text is refused.
    auto take = [&](char letter, bool& flag) {
        if (i < text.size() && text[i] == letter) {
            flag = true;
            ++i;
        }
    };
    take('h', s.held);
    take('d', s.down);
    take('u', s.up);
    // The test for empty text is needed on its own: with nothing to read, i equals the size and
    // the text would pass as nothing pressed.
    if (text.empty() || i != text.size()) {
        return std::nullopt;
    }
    return s;
}

// Reads the text line by line; the first fault stops it with one error line.
class Reader {
  public:
    explicit Reader(std::string_view fileName) : fileName_(fileName) {}

    ParsedReplay read(std::string_view text) {
        // Each frame line is a run of its own: room for all of them at once,
        // so that a long file is not held twice over while the list grows.
        linesInText_ = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            const bool last = end == std::string_view::npos;
            std::string_view line = text.substr(start, last ? std::string_view::npos : end - start);
            if (last && line.empty() && start > 0) {
                break;  // the file's final line end
            }
            ++lineNumber_;
            // Files with CRLF line ends leave a carriage return here, which would otherwise stick
            // to the last word and spoil it.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (!readLine(line)) {
                return {std::nullopt, error_};
            }
            if (last) {
                break;
            }
            start = end + 1;
        }
        if (!finish()) {
            return {std::nullopt, error_};
        }
        return {std::move(replay_), {}};
    }

  private:
    // Returns false in every case, so a caller can report and stop with one return statement. The
    // message carries the current lineNumber_, so a fault that belongs to another line must set
    // that number first, as finish() does.
    bool fail(std::string_view field, const std::string& message) {
        error_ = std::string(fileName_) + ":" + std::to_string(lineNumber_) + ": " +
                 std::string(field) + ": " + message;
        // A field is the file's own text and may hold a stray carriage return
        // or any other control character; the line must stay one line.
        for (char& c : error_) {
            // The cast matters where char is signed: bytes above 127 would be negative there and
            // be taken for control characters, which would spoil a file name in UTF-8.
            if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) {
                c = '?';
            }
        }
        return false;
    }

    // Decides by what has been seen so far. The first line with content must be the format, then
    // lines are header fields until one starts with a digit, and from there on every line is a
    // frame line. Blank and "#" lines are skipped in any of these stages.
    bool readLine(std::string_view line) {
        std::vector<std::string_view> words = wordsOf(line);
        if (words.empty() || words.front().starts_with("#")) {
            return true;
        }
        if (!formatSeen_) {
            return readFormat(words);
        }
        const char first = words.front().front();
        if (!inFrames_ && (first < '0' || first > '9')) {
            return readHeaderField(words);
        }
        // The first line with a leading digit closes the header and is itself a frame line, so it
        // goes on to readFrame below.
        if (!inFrames_ && !startFrames()) {
            return false;
        }
        return readFrame(words);
    }

    bool readFormat(const std::vector<std::string_view>& words) {
        const std::string expected =
            std::string(Replay::kFormatName) + " " + std::to_string(Replay::kFormatVersion);
        // The name is checked before the number of words, so some other kind of file is told apart
        // from a replay whose first line is damaged.
        if (words.front() != Replay::kFormatName) {
            return fail("format", "not a replay file (it should begin with \"" + expected + "\")");
        }
        if (words.size() != 2) {
            return fail("format", "expected \"" + expected + "\"");
        }
        std::optional<int> version = wholeNumber<int>(words[1]);
        if (!version) {
            return fail("format", "expected a version number, got " + quoted(words[1]));
        }
        if (*version != Replay::kFormatVersion) {
            return fail("format", "version " + std::to_string(*version) +
                                      " is not read by this game (it reads version " +
                                      std::to_string(Replay::kFormatVersion) + ")");
        }
        formatSeen_ = true;
        return true;
    }

    bool readHeaderField(const std::vector<std::string_view>& words) {
        const std::string field(words.front());
        if (field != kGameField && field != kLevelField && field != kFrameTimeField &&
            field != kFramesField) {
            return fail(field,
                        "not a header field (the header has game, level, frame-time "
                        "and frames)");
        }
        if (auto seen = seenOn_.find(field); seen != seenOn_.end()) {
            return fail(field, "given twice (first on line " + std::to_string(seen->second) + ")");
        }
        if (words.size() != 2) {
            return fail(field, words.size() < 2 ? "missing its value" : "expected one value");
        }
        // The line number kept here serves three checks: a field given twice, a field missing from
        // the header, and the place to point at when the frame total is wrong.
        seenOn_[field] = lineNumber_;
        return readHeaderValue(field, words[1]);
    }

    // Relies on readHeaderField having let only the four known names through: whatever is not one
    // of the first three is taken as the number of frames.
    bool readHeaderValue(const std::string& field, std::string_view value) {
        Replay::Header& h = replay_.header();
        if (field == kGameField) {
            h.gameVersion = std::string(value);
            return true;
        }
        if (field == kLevelField) {
            std::optional<int> level = wholeNumber<int>(value);
            if (!level || *level < 0) {
                return fail(field, "expected a scene's build index (a whole number from 0), got " +
                                       quoted(value));
            }
            h.level = *level;
            return true;
        }
        if (field == kFrameTimeField) {
            std::optional<double> seconds = finiteNumber<double>(value);
            if (!seconds || *seconds <= 0.0 || *seconds > Clock::kMaximumDeltaTime) {
                return fail(field, "expected seconds above 0 and at most " +
                                       shortest(Clock::kMaximumDeltaTime) + ", got " +
                                       quoted(value));
            }
            h.frameTime = *seconds;
            return true;
        }
        std::optional<std::int64_t> frames = wholeNumber<std::int64_t>(value);
        if (!frames || *frames < 0 || *frames > Replay::kMaxFrames) {
            return fail(field, "expected a number of frames from 0 to " +
                                   std::to_string(Replay::kMaxFrames) + ", got " + quoted(value));
        }
        declaredFrames_ = *frames;
        return true;
    }

    bool headerComplete() {
        for (const char* field : {kGameField, kLevelField, kFrameTimeField, kFramesField}) {
            if (!seenOn_.contains(field)) {
                return fail(field, "missing from the header");
            }
        }
        return true;
    }

    // Runs at most once, as readLine calls it only while inFrames_ is false.
    bool startFrames() {
        inFrames_ = true;
        if (!headerComplete()) {
            return false;
        }
        if (declaredFrames_ > 0) {
            // A line makes at most one run and a run holds at least one frame, so either number
            // bounds the runs, and the smaller is used. A short file whose header declares a
            // billion frames reserves room only for its own lines.
            replay_.reserve(std::min(linesInText_, static_cast<std::size_t>(declaredFrames_)));
        }
        return true;
    }

    bool readFrame(const std::vector<std::string_view>& words) {
        std::optional<std::int64_t> count = wholeNumber<std::int64_t>(words[0]);
        // By now all four header names are in seenOn_, so a header field among the frames gets
        // this message instead of a complaint about its count.
        if (seenOn_.contains(std::string(words[0]))) {
            return fail(words[0], "header fields come before the frames");
        }
        if (!count || *count < 1) {
            return fail("count",
                        "expected a whole number of frames from 1, got " + quoted(words[0]));
        }
        // Compared with the room left rather than by adding: the count may be close to the largest
        // 64-bit value, and a sum could overflow before the test.
        if (*count > Replay::kMaxFrames - replay_.frameCount()) {
            return fail("count",
                        "more than " + std::to_string(Replay::kMaxFrames) + " frames in the file");
        }
        // With 100 frames declared and 95 read, 5 are left and a count of 6 is refused here. The
        // total therefore cannot pass the declared number, and finish() only ever finds too few.
        if (*count > declaredFrames_ - replay_.frameCount()) {
            return fail("count", "the lines hold more than the " + std::to_string(declaredFrames_) +
                                     " frames the header says");
        }
        ReplayFrame frame;
        if (!readAxis(words, 1, "horizontal", frame.horizontal) ||
            !readAxis(words, 2, "vertical", frame.vertical) ||
            !readButton(words, 3, "submit", frame.submit) ||
            !readButton(words, 4, "cancel", frame.cancel)) {
            return false;
        }
        // Must come before readExtras, which replaces this pointer only when the line has a "p="
        // word.
        frame.pointer = impliedPointer(previous_.pointer);
        if (!readExtras(words, frame)) {
            return false;
        }
        replay_.append(frame, *count);
        // The next line's implied pointer comes from this frame, just as toText passes the
        // previous run to frameLine.
        previous_ = frame;
        return true;
    }

    bool readAxis(const std::vector<std::string_view>& words, std::size_t at, const char* field,
                  int& out) {
        if (at >= words.size()) {
            return fail(field, "missing (expected -1, 0 or 1)");
        }
        const std::string_view w = words[at];
        // Compared as text, so other spellings of the same numbers, such as "01" or "-0", are
        // refused.
        if (w != "-1" && w != "0" && w != "1") {
            return fail(field, "expected -1, 0 or 1, got " + quoted(w));
        }
        out = w == "0" ? 0 : (w == "1" ? 1 : -1);
        return true;
    }

    bool readButton(const std::vector<std::string_view>& words, std::size_t at, const char* field,
                    ButtonState& out) {
        constexpr const char* kExpected = "'-' or some of h, d, u in that order";
        if (at >= words.size()) {
            return fail(field, std::string("missing (expected ") + kExpected + ")");
        }
        std::optional<State> s = stateOf(words[at]);
        if (!s) {
            return fail(field, std::string("expected ") + kExpected + ", got " + quoted(words[at]));
        }
        out = ButtonState{s->held, s->down, s->up};
        return true;
    }

    bool readExtras(const std::vector<std::string_view>& words, ReplayFrame& frame) {
        bool pointerSeen = false;
        // Index 5 is the first word after the count, two axes and two buttons. The optional words
        // may come in either order; a repeated one fails its "not yet seen" test and ends in the
        // error below, which counts words from 1.
        for (std::size_t at = 5; at < words.size(); ++at) {
            const std::string_view w = words[at];
            if (w == kFocusLostToken && !frame.focusLost) {
                frame.focusLost = true;
                continue;
            }
            if (w.starts_with(kPointerPrefix) && !pointerSeen) {
                pointerSeen = true;
                if (!readPointer(w, frame.pointer)) {
                    return false;
                }
                continue;
            }
            return fail("field " + std::to_string(at + 1),
                        "expected focus-lost or p=x,y,state once each, got " + quoted(w));
        }
        return true;
    }

    bool readPointer(std::string_view w, PointerState& out) {
        // Tested first, as this form has the prefix but no commas and would fail the split below.
        // The position is reset too, so later lines that leave the pointer out carry on from this
        // default one.
        if (w == kNoPointer) {
            out = PointerState{};
            return true;
        }
        std::string_view rest = w.substr(kPointerPrefix.size());
        const std::size_t comma1 = rest.find(',');
        // A missing first comma is passed on as npos, so the one check below covers no comma and a
        // single comma alike.
        const std::size_t comma2 =
            comma1 == std::string_view::npos ? comma1 : rest.find(',', comma1 + 1);
        if (comma2 == std::string_view::npos) {
            return fail("pointer", "expected p=x,y,state or p=none, got " + quoted(w));
        }
        // For "p=12,7,hd" the rest is "12,7,hd" with commas at 2 and 4, giving "12", "7" and "hd".
        // A third comma would end up in the state text, where stateOf refuses it.
        std::optional<float> x = finiteNumber<float>(rest.substr(0, comma1));
        std::optional<float> y = finiteNumber<float>(rest.substr(comma1 + 1, comma2 - comma1 - 1));
        std::optional<State> s = stateOf(rest.substr(comma2 + 1));
        if (!x || !y) {
            return fail("pointer", "expected the position as two numbers, got " + quoted(w));
        }
        if (!s) {
            return fail("pointer",
                        "expected the state as '-' or some of h, d, u in that order, "
                        "got " +
                            quoted(w));
        }
        out = PointerState{{*x, *y}, s->held, s->down, s->up, true};
        return true;
    }

    bool finish() {
        if (!formatSeen_) {
            return fail("format", "empty file (it should begin with \"" +
                                      std::string(Replay::kFormatName) + " " +
                                      std::to_string(Replay::kFormatVersion) + "\")");
        }
        // A file without frame lines never reaches startFrames, so its header is checked here.
        // Such a file is valid when it declares 0 frames.
        if (!inFrames_ && !headerComplete()) {
            return false;
        }
        if (replay_.frameCount() != declaredFrames_) {
            // Points the error at the header's "frames" line instead of the last line read. The
            // entry exists, because the header is known to be complete by now.
            lineNumber_ = seenOn_[kFramesField];
            return fail(kFramesField, "the header says " + std::to_string(declaredFrames_) +
                                          " frames, the lines hold " +
                                          std::to_string(replay_.frameCount()));
        }
        return true;
    }

    // Only a view: the name must outlive the reader. In parse() the reader is a temporary used
    // within one expression, and error_ holds its own copy.
    std::string_view fileName_;
    std::size_t linesInText_ = 0;
    // Raised before each line is read, so it counts from 1 and includes blank and comment lines.
    int lineNumber_ = 0;
    std::string error_;
    Replay replay_;
    bool formatSeen_ = false;
    bool inFrames_ = false;
    std::map<std::string, int, std::less<>> seenOn_;  // header field -> its line
    std::int64_t declaredFrames_ = 0;
    // Starts as a default frame, the same as `previous` in toText, so the first line's pointer is
    // implied alike on both sides.
    ReplayFrame previous_;
};

}  // namespace

void Replay::reserve(std::size_t runs) {
    runs_.reserve(runs);
}

// Equal frames next to each other are merged: 3 frames and then 2 more of the same inputs make one
// run of 5. Neighbouring runs therefore differ, no run is empty, and frameCount_ stays the sum of
// all counts. Two equal lines in a file come out as one when it is saved again.
void Replay::append(const ReplayFrame& frame, std::int64_t count) {
    if (count <= 0) {
        return;
    }
    frameCount_ += count;
    if (!runs_.empty() && runs_.back().frame == frame) {
        runs_.back().count += count;
        return;
    }
    runs_.push_back(Run{frame, count});
}

// Copies whole runs and cuts the last one to fit. For 8 frames out of runs of 5 and 10, it takes
// 5, then min(10, 3) = 3, and stops when no room is left. Zero or a negative number gives the
// header with no frames.
Replay Replay::firstFrames(std::int64_t frames) const {
    Replay cut(header_);
    for (const Run& run : runs_) {
        const std::int64_t room = frames - cut.frameCount();
        if (room <= 0) {
            break;
        }
        cut.append(run.frame, std::min(run.count, room));
    }
    return cut;
}

std::string Replay::toText() const {
    std::string text = std::string(kFormatName) + " " + std::to_string(kFormatVersion) + "\n";
    text += std::string(kGameField) + " " + versionWord(header_.gameVersion) + "\n";
    text += std::string(kLevelField) + " " + std::to_string(header_.level) + "\n";
    text += std::string(kFrameTimeField) + " " + shortest(header_.frameTime) + "\n";
    // Must equal the sum of the counts written below, or finish() refuses the file; append keeps
    // the two equal.
    text += std::string(kFramesField) + " " + std::to_string(frameCount_) + "\n";
    text += std::string(kColumns) + "\n";
    // Has to begin as a default frame and follow each run in turn, since the reader rebuilds
    // left-out pointers from exactly that sequence.
    ReplayFrame previous;
    for (const Run& run : runs_) {
        text += frameLine(run, previous) + "\n";
        previous = run.frame;
    }
    return text;
}

ParsedReplay Replay::parse(std::string_view text, std::string_view fileName) {
    return Reader(fileName).read(text);
}

// Gives either a replay or an error line. A failed read arrives as an exception and becomes the
// error; a missing text means the size limit was passed; anything else goes to the parser, with
// the path as the name in its messages.
ParsedReplay Replay::load(const std::string& path) {
    // A replay may come through a pipe from another program, so what counts
    // is what is read, not a size the file reports.
    std::optional<std::string> text;
    try {
        text = Storage::readAllText(path, kMaxFileBytes, FileDescriptor::Accept::RegularFileOrPipe);
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
    if (!text) {
        return {std::nullopt, path + ": too large for a replay (more than " +
                                  std::to_string(kMaxFileBytes) + " bytes)"};
    }
    return parse(*text, path);
}

std::string Replay::save(const std::string& path) const {
    try {
        // The text is built inside the try block as well, so running out of memory there is also
        // returned as a message.
        Storage::writeNamedFile(path, toText());
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace engine
