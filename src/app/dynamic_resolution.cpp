#include "app/dynamic_resolution.hpp"

#include <algorithm>
#include <cstdlib>

namespace velmora {

DynamicResolution::DynamicResolution(int screenHeight) {
    setScreenHeight(screenHeight);
}

void DynamicResolution::setScreenHeight(int screenHeight) {
    screenHeight = std::max(1, screenHeight);
    // A pixel either way is the page's rounding of the same screen (1081.5
    // pixels tall), not a new one.
    if (std::abs(screenHeight - screenHeight_) <= std::max(1, screenHeight_ / 100)) {
        return;
    }
    screenHeight_ = screenHeight;
    steps_.assign(1, std::min(screenHeight, kCap));
    for (int h : kSteps) {
        if (h < steps_.front()) {
            steps_.push_back(h);
        }
    }
    retryAt_.assign(steps_.size(), 0.0);
    retryWait_.assign(steps_.size(), kFirstRetrySeconds);
    step_ = 0;
    settleUntil_ = now_ + kSettleSeconds;
    startMeasuring();
}

void DynamicResolution::sceneOpened() {
    settleUntil_ = std::max(settleUntil_, now_ + kNewSceneSeconds);
    startMeasuring();
}

void DynamicResolution::startMeasuring() {
    measuredSeconds_ = 0.0;
    measuredFrames_ = 0;
}

void DynamicResolution::moveTo(std::size_t step) {
    step_ = step;
    settleUntil_ = now_ + kSettleSeconds;
    fullSpeedSeconds_ = 0.0;
    startMeasuring();
}

bool DynamicResolution::frame(double seconds) {
    if (seconds >= kAwaySeconds || seconds <= 0.0) {
        startMeasuring();  // the page was away: start the second afresh
        return false;
    }
    now_ += seconds;
    if (now_ < settleUntil_) {
        return false;
    }
    measuredSeconds_ += seconds;
    ++measuredFrames_;
    if (measuredSeconds_ < 1.0) {
        return false;
    }
    const double fps = measuredFrames_ / measuredSeconds_;
    startMeasuring();
    if (fps < kSlowFps) {
        fullSpeedSeconds_ = 0.0;
        if (step_ + 1 >= steps_.size()) {
            return false;  // the fewest pixels already
        }
        // This step is too many pixels for now: a while before it is tried again.
        retryAt_[step_] = now_ + retryWait_[step_];
        retryWait_[step_] = std::min(kLongestRetrySeconds, retryWait_[step_] * 2.0);
        moveTo(step_ + 1);
        return true;
    }
    if (fps < kFullSpeedFps) {
        fullSpeedSeconds_ = 0.0;
        return false;
    }
    fullSpeedSeconds_ += 1.0;
    if (step_ == 0 || fullSpeedSeconds_ < kFullSpeedSeconds || now_ < retryAt_[step_ - 1]) {
        return false;
    }
    moveTo(step_ - 1);
    return true;
}

}  // namespace velmora
