/*
 * Turns the device in use into fixed phrases: inUse() or offTelevision() names the device, and
 * closeAd(), select() and back() each map it to their words. No answer is cached here, so the
 * words can change when the player switches controls. The phrases are string literals, which a
 * caller must not free.
 */
#include "core/control_words.hpp"

#include "core/velmora_utils.hpp"
#include "platform/input/input.hpp"

namespace velmora {

ControlDevice ControlWords::inUse() {
    return VelmoraUtils::IsAndroidTv() ? ControlDevice::Remote : offTelevision();
}

ControlDevice ControlWords::offTelevision() {
    // Any last device other than touch gets the desktop words.
    return engine::Input::frame().lastDevice == engine::InputDevice::Touch ? ControlDevice::Touch
                                                                           : ControlDevice::Desktop;
}

const char* ControlWords::closeAd(ControlDevice device) {
    switch (device) {
        case ControlDevice::Touch:
            return "Tap \u00d7 to close";
        case ControlDevice::Desktop:
            return "Enter or Esc to close";
        case ControlDevice::Remote:
            return "OK or Back to close";
    }
    // Serves a value outside the enum. The switch has no default, so a compiler that checks
    // switches can point out a new device without words.
    return "Enter or Esc to close";
}

const char* ControlWords::select(ControlDevice device) {
    switch (device) {
        case ControlDevice::Touch:
            return "Tap";
        case ControlDevice::Desktop:
            return "Click or press Enter";
        case ControlDevice::Remote:
            return "Press select";
    }
    return "Press";
}

const char* ControlWords::back(ControlDevice device) {
    switch (device) {
        case ControlDevice::Touch:
            return "the back button";
        case ControlDevice::Desktop:
            return "Esc";
        case ControlDevice::Remote:
            return "Back";
    }
    return "Back";
}

}  // namespace velmora
