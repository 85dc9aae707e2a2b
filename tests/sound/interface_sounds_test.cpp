// Pressing, highlighting or refusing any button of the game makes its sound.
#include "sound/interface_sounds.hpp"

#include <gtest/gtest.h>

#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/button.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using InterfaceSoundsTest = test::CoreFixture;

TEST_F(InterfaceSoundsTest, ButtonsClickAndTickThroughTheInterfaceSounds) {
    installInterfaceSounds();
    // The scene has to be open before the button is created in it, and opening it must leave no
    // clip in the history, or the comparison below fails.
    sandbox->openScene(21);
    engine::GameObject& o = engine::Scenes::active().createObject("Button");
    o.addComponent<engine::Button>();
    o.sendMessage("OnHover", true);
    o.sendMessage("OnClick");
    o.getComponent<engine::Button>()->refuse();
    std::vector<std::string> played;
    for (const auto& r : engine::AudioDevice::history()) {
        played.push_back(r.clip);
    }
    // Compares the whole list, so a missing, extra or repeated clip fails as well as a wrong
    // order: one sound for each of the three actions above.
    EXPECT_EQ(played, (std::vector<std::string>{"Hover", "Click", "Refused"}));
}

}  // namespace
}  // namespace velmora
