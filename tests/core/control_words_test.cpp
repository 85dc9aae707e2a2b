// The words for the controls follow the device in use: the remote on a
// television, the touch screen when a finger was the last control (or, as
// the app tells it at start, the screen is mostly touched), else the keys.
#include "core/control_words.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/android/desktop_java_runtime.hpp"
#include "platform/input/input.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using engine::InputDevice;

class ControlWordsTest : public test::CoreFixture {};

TEST_F(ControlWordsTest, TheDeviceInUseNamesItsOwnControlsInEveryText) {
    const struct {
        bool television;
        InputDevice last;
        ControlDevice device;
        const char* select;
        const char* closeAd;
    } cases[] = {
        {false, InputDevice::Keys, ControlDevice::Desktop, "Click or press Enter",
         "Enter or Esc to close"},
        {false, InputDevice::Touch, ControlDevice::Touch, "Tap", "Tap \u00d7 to close"},
        {true, InputDevice::Keys, ControlDevice::Remote, "Press select", "OK or Back to close"},
        {true, InputDevice::Touch, ControlDevice::Remote, "Press select", "OK or Back to close"},
    };
    for (const auto& c : cases) {
        engine::DesktopJavaRuntime::setTelevisionMode(c.television);
        engine::Input::mutableFrame().lastDevice = c.last;
        const ControlDevice device = ControlWords::inUse();
        EXPECT_EQ(device, c.device) << c.television << static_cast<int>(c.last);
        EXPECT_EQ(std::string(ControlWords::select(device)), c.select);
        EXPECT_EQ(std::string(ControlWords::closeAd(device)), c.closeAd);
    }
}

}  // namespace
}  // namespace velmora
