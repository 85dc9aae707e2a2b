// What the game saw of its input in every frame since the tape was started,
// and how much real time each frame took: all the engine needs to run those
// frames again to the same result, bit for bit, whatever the frames' lengths
// were. Kept in memory only; a stretch of frames with the same inputs takes
// one entry, so a run of a few minutes takes a few hundred kilobytes.
//
// Besides what a replay keeps (the axes, "Submit", "Cancel", the pointer and
// a lost focus) the tape keeps the other fingers on a touch screen and the
// kind of control used last.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/input/replay_frame.hpp"

namespace engine {

class InputTape {
  public:
    // Fingers besides the pointer that a frame keeps; more are not kept.
    static constexpr int kMaxTouches = 3;

    struct Inputs {
        // What a replay keeps of the frame.
        ReplayFrame common;
        std::array<Touch, kMaxTouches> touches{};
        int touchCount = 0;
        InputDevice lastDevice = InputDevice::Keys;

        static Inputs capture(const InputFrame& frame);
        // Puts these inputs into `frame` as a source's poll would.
        void applyTo(InputFrame& frame) const;
        bool operator==(const Inputs& other) const;
    };

    // Forgets every frame and makes room for `expectedFrames`, so that
    // recording them allocates nothing.
    void start(std::int64_t expectedFrames);
    // Appends one frame: what `frame` holds after the input step, and the
    // real seconds the engine was given for it.
    void record(const InputFrame& frame, double realSeconds);
    // Keeps only the first `frames` frames.
    void truncate(std::int64_t frames);

    std::int64_t frameCount() const { return static_cast<std::int64_t>(frameTimes_.size()); }
    double frameTime(std::int64_t frame) const {
        return frameTimes_[static_cast<std::size_t>(frame)];
    }
    // The inputs of frame `frame` (0 <= frame < frameCount()).
    const Inputs& inputsAt(std::int64_t frame) const;

    // Plays the tape's frames from the first, one a poll; past the last, the
    // last frame's inputs go on without their edges.
    class Player : public InputSource {
      public:
        explicit Player(const InputTape& tape) : tape_(tape) {}
        void poll(InputFrame& frame) override;
        std::int64_t framesPlayed() const { return played_; }

      private:
        const InputTape& tape_;
        std::size_t entry_ = 0;
        std::int64_t played_ = 0;
    };

  private:
    struct Entry {
        Inputs inputs;
        std::int64_t first = 0;  // the frame these inputs start at
    };
    std::vector<Entry> entries_;
    std::vector<double> frameTimes_;
};

}  // namespace engine
