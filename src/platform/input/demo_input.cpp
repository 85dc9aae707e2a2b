#include "platform/input/demo_input.hpp"

#include <utility>

namespace engine {

namespace {
DemoInput*& currentDemo() {
    static DemoInput* demo = nullptr;
    return demo;
}
}  // namespace

DemoInput::DemoInput(Replay replay, InputSource* live) : player_(std::move(replay)), live_(live) {}

void DemoInput::poll(InputFrame& frame) {
    liveFrame_.clearEdges();
    if (live_ != nullptr) {
        live_->poll(liveFrame_);
    }
    auto cancel = liveFrame_.buttons.find("Cancel");
    back_ = cancel != liveFrame_.buttons.end() && cancel->second.down;
    player_.poll(frame);
    // A recording keeps no other fingers; the player's own are not the demonstration's.
    frame.touches.clear();
    // Closing the window still closes it; the player's lost focus does not
    // pause a run that is only being shown.
    frame.quitRequested = frame.quitRequested || liveFrame_.quitRequested;
}

DemoInput* DemoInput::current() {
    return currentDemo();
}

void DemoInput::setCurrent(DemoInput* demo) {
    currentDemo() = demo;
}

}  // namespace engine
