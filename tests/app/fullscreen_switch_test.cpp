// Fullscreen has one source of truth, the window: F11 and the options panel
// switch it, the game hears what it shows, and the options file keeps it.
#include "app/fullscreen_switch.hpp"

#include <gtest/gtest.h>

#include "core/options.hpp"
#include "platform/os/os.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

class FullscreenSwitchTest : public test::CoreFixture {
  protected:
    // A window that goes fullscreen when asked, unless it refuses.
    FullscreenSwitch::Window window() {
        return {[this] { return fullscreen; },
                [this](bool on) {
                    ++switches;
                    if (!refuses) {
                        fullscreen = on;
                    }
                }};
    }
    bool saved() const { return Options::load().fullscreen; }

    bool fullscreen = false;
    bool refuses = false;
    int switches = 0;
};

TEST_F(FullscreenSwitchTest, TheStartIsToldAndNotSaved) {
    fullscreen = true;  // --fullscreen over a saved "off"
    FullscreenSwitch fs(window());
    EXPECT_EQ(engine::Os::fullscreenShown(), true);
    fs.afterFrame(0);
    EXPECT_FALSE(sandbox->fileExists("/options.json"));
}

// F11 used to switch the window while the options still said "off" and the
// file was never written.
TEST_F(FullscreenSwitchTest, AKeySwitchIsToldAndSaved) {
    FullscreenSwitch fs(window());
    fs.afterFrame(1);
    EXPECT_TRUE(fullscreen);
    EXPECT_EQ(engine::Os::fullscreenShown(), true);
    EXPECT_TRUE(saved());
    fs.afterFrame(2);  // pressed twice in one frame: no switch
    EXPECT_EQ(switches, 1);
    fs.afterFrame(1);
    EXPECT_FALSE(fullscreen);
    EXPECT_FALSE(saved());
}

TEST_F(FullscreenSwitchTest, ThePanelsRequestIsCarriedOut) {
    FullscreenSwitch fs(window());
    engine::Os::requestFullscreen(true);
    fs.afterFrame(0);
    EXPECT_TRUE(fullscreen);
    EXPECT_TRUE(saved());
    engine::Os::requestFullscreen(true);  // asked for what it shows
    fs.afterFrame(0);
    EXPECT_EQ(switches, 1);
}

// A window that cannot switch: the truth is told and kept, not the wish.
TEST_F(FullscreenSwitchTest, ASwitchThatFailsLeavesTheTruthInTheFile) {
    FullscreenSwitch fs(window());
    refuses = true;
    Options wish;
    wish.fullscreen = true;  // what the panel saved with its request
    wish.save();
    engine::Os::requestFullscreen(true);
    fs.afterFrame(0);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(engine::Os::fullscreenShown(), false);
    EXPECT_FALSE(saved());
}

}  // namespace
}  // namespace velmora
