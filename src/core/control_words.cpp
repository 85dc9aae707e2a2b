/*
 * Finds the device by asking first about a television, then maps it to fixed wording, one switch
 * per phrase.
 */
#include "core/control_words.hpp"

#include "core/velmora_utils.hpp"

namespace velmora {

ControlDevice ControlWords::inUse() {
    return VelmoraUtils::IsAndroidTv() ? ControlDevice::Remote : offTelevision();
}

ControlDevice ControlWords::offTelevision() {
    return ControlDevice::Desktop;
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
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new device lacks its words.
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
