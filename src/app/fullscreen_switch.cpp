/*
 * Combines a frame's key presses and the panel's request into one wanted state, applies it, then
 * reports and saves the result.
 */
#include "app/fullscreen_switch.hpp"

#include <optional>
#include <utility>

#include "core/options.hpp"
#include "platform/os/os.hpp"

namespace velmora {

FullscreenSwitch::FullscreenSwitch(Window window) : window_(std::move(window)) {
    engine::Os::noteFullscreen(window_.isFullscreen());
}

void FullscreenSwitch::afterFrame(int keyToggles) {
    const bool before = window_.isFullscreen();
    // An even number of presses cancels out; a request from the panel overrides the keys.
    bool wanted = keyToggles % 2 != 0 ? !before : before;
    const std::optional<bool> asked = engine::Os::takeFullscreenRequest();
    if (asked) {
        wanted = *asked;
    }
    // A request that changes nothing still goes on, to report and save the state.
    if (wanted == before && !asked) {
        return;
    }
    if (wanted != before) {
        window_.setFullscreen(wanted);
    }
    // What the window shows now, whether the switch worked or not.
    const bool shown = window_.isFullscreen();
    engine::Os::noteFullscreen(shown);
    keep(shown);
}

void FullscreenSwitch::keep(bool shown) {
    // Loaded afresh so that saving changes only this option.
    Options options = Options::load();
    if (options.fullscreen == shown) {
        return;
    }
    options.fullscreen = shown;
    options.save();
}

}  // namespace velmora
