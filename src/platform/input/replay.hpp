// A recorded run: the inputs of every frame from the first one, with what a
// playback needs (the scene the run started in, the frame time) and the game
// version that made it. Kept as a small text file of our own:
//
//   velmora-replay 1
//   game 0.1.0
//   level 3
//   frame-time 0.016666666666666666
//   frames 4521
//   # count horizontal vertical submit cancel [focus-lost] [p=x,y,state]
//   130 0 0 - -
//   1 0 0 hd -
//   1 0 0 u -
//   12 0 1 - -
//
// The first line names the format and its version. The header follows, each
// field once, in any order: the game's version, the starting scene's build
// index, the frame time in seconds and the number of frames. Then one line per
// run of identical frames: how many frames, the axes as -1, 0 or 1, each
// button as "-" or the letters h (held), d (went down), u (went up), then
// "focus-lost" when the window lost its focus in that frame, and the pointer
// as "p=x,y,state" (canvas pixels, state as for a button) or "p=none". The
// pointer is left out where it stands where it was and nothing is pressed.
// Lines starting with "#" and empty lines are ignored.
//
// Reading is strict: the first fault found is one line naming the file, the
// line number and the field, and nothing of the file is used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/replay_frame.hpp"

namespace engine {

struct ParsedReplay;

class Replay {
  public:
    static constexpr const char* kFormatName = "velmora-replay";
    static constexpr int kFormatVersion = 1;
    // About 4600 hours at 60 frames a second; keeps every count far from overflow.
    static constexpr std::int64_t kMaxFrames = 1'000'000'000;
    // A text file larger than this is not a replay anyone recorded.
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    struct Header {
        std::string gameVersion;
        int level = 0;  // build index of the scene the run starts in
        double frameTime = 1.0 / 60.0;
    };

    // Identical frames in a row.
    struct Run {
        ReplayFrame frame;
        std::int64_t count = 0;
    };

    Replay() = default;
    explicit Replay(Header header) : header_(std::move(header)) {}

    const Header& header() const { return header_; }
    Header& header() { return header_; }
    const std::vector<Run>& runs() const { return runs_; }
    std::int64_t frameCount() const { return frameCount_; }

    // Adds `count` frames of `frame` after the last one.
    void append(const ReplayFrame& frame, std::int64_t count = 1);
    // Makes room for `runs` runs at once (a reader that knows how many come).
    void reserve(std::size_t runs);
    // The first `frames` frames (all of them when it holds fewer), same header.
    Replay firstFrames(std::int64_t frames) const;

    std::string toText() const;
    // `fileName` names the file in error lines.
    static ParsedReplay parse(std::string_view text, std::string_view fileName);
    static ParsedReplay load(const std::string& path);
    // Replaces the file atomically; returns an error line, empty on success.
    std::string save(const std::string& path) const;

  private:
    Header header_;
    std::vector<Run> runs_;
    std::int64_t frameCount_ = 0;
};

struct ParsedReplay {
    std::optional<Replay> replay;
    std::string error;  // one line; empty when the replay is there
};

}  // namespace engine
