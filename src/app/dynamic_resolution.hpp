// Chooses how many pixels a browser page draws the game at, so that the
// device keeps up with 60 frames a second: the screen's own pixels up to a
// cap, one step fewer when the frames ran long for a second, and one step
// more after a few seconds at full speed. A step that was tried and ran long
// again is tried next only after a wait that doubles each time.
// The resolution is the height of the 16:9 game area in drawn pixels.
#pragma once

#include <array>
#include <vector>

namespace velmora {

class DynamicResolution {
  public:
    static constexpr int kCap = 1080;
    // Below the cap, the heights it steps through (1600x900, 1280x720, 960x540).
    static constexpr std::array<int, 3> kSteps = {900, 720, 540};
    // Frames a second below which a second "ran long", and at or above which
    // it ran at full speed (the display's 60, less a little for timing). A
    // step that only just keeps up is left for the one below, which has room.
    static constexpr double kSlowFps = 57.0;
    static constexpr double kFullSpeedFps = 59.0;
    // Seconds at full speed before the next step up is tried.
    static constexpr double kFullSpeedSeconds = 3.0;
    // What a frame that took this long means is that the page was away (a
    // hidden tab, a debugger): it says nothing of the drawing.
    static constexpr double kAwaySeconds = 0.25;
    // The frames right after a change make the kept pictures again; they
    // are not measured.
    static constexpr double kSettleSeconds = 0.5;
    // After a new scene, whose first frames load it and make its kept pictures.
    static constexpr double kNewSceneSeconds = 1.0;
    // The first wait before a step that ran long is tried again, and the longest.
    static constexpr double kFirstRetrySeconds = 15.0;
    static constexpr double kLongestRetrySeconds = 120.0;

    // `screenHeight`: the game area's height at the screen's own pixels.
    explicit DynamicResolution(int screenHeight);

    // One frame that took `seconds` of real time. True when the resolution
    // changed with it.
    bool frame(double seconds);
    // A new scene opened: its first frames are slow for what they set up,
    // not for the pixels, and are not measured.
    void sceneOpened();
    // The screen changed (a turn, a resize): the steps start again from its
    // pixels. A change of 1% or less is the same screen.
    void setScreenHeight(int screenHeight);

    int height() const { return steps_[step_]; }
    const std::vector<int>& steps() const { return steps_; }

  private:
    void startMeasuring();
    void moveTo(std::size_t step);

    int screenHeight_ = 0;
    std::vector<int> steps_;  // highest first
    std::size_t step_ = 0;
    double now_ = 0.0;
    double settleUntil_ = 0.0;
    double measuredSeconds_ = 0.0;
    int measuredFrames_ = 0;
    double fullSpeedSeconds_ = 0.0;
    // Per step: not tried again before this time, and the next wait after a failure.
    std::vector<double> retryAt_;
    std::vector<double> retryWait_;
};

}  // namespace velmora
