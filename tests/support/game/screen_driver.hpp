// The game's own screens (consent, menu, shop, levels, the closing scene) as
// the build list makes them, driven headless by scripted keys and pointer
// events the way a player would: on a desktop with the arrows, on a TV with a
// remote, or with the pointer alone. Frames are the fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "support/game/core_fixture.hpp"

namespace engine {
class Button;
}

namespace velmora::test {

// How the player walks the menus.
enum class Walk {
    Pointer,  // a mouse or a finger only: the arrows do not move the highlight
    Arrows,   // a desktop keyboard or controller
    Remote,   // a TV and its remote
};

std::string walkName(Walk walk);

class ScreenDriver {
  public:
    explicit ScreenDriver(Walk walk = Walk::Arrows);
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    // Opens the scene at once (its components wake) and runs two frames.
    void open(std::string_view sceneName);
    void open(int buildIndex);
    void frames(int count);

    // "Submit" or "Cancel" down for one frame, then a frame to take it in.
    // Like every press and click here it comes at a player's pace: once the
    // screen has been up for the moment a button waits before it takes presses.
    void press(const char* button);
    void submit() { press("Submit"); }
    void back() { press("Cancel"); }
    // One press of a direction: the axis for one frame, then released.
    void right() { move("Horizontal", 1.0f); }
    void left() { move("Horizontal", -1.0f); }
    void up() { move("Vertical", 1.0f); }
    void down() { move("Vertical", -1.0f); }
    // Presses down (or right, for a row) until `button` under `panel` holds
    // the highlight; fails the test when it never does.
    void walkTo(std::string_view panel, std::string_view button, bool alongRow = false);

    // The pointer over the middle of the element at `path`, or over a point
    // of the canvas (pixels from its top left), one frame; and a click there:
    // down in one frame, up in the next.
    void pointAt(std::string_view path);
    void pointAt(float x, float y);
    void clickOn(std::string_view path);

    // Objects under the scene's "Canvas" by path.
    engine::GameObject& ui(std::string_view path) const;
    bool exists(std::string_view path) const;
    bool shown(std::string_view path) const;
    std::string text(std::string_view path) const;
    // Sends "OnClick" to the button at `path`, as a click does.
    void click(std::string_view path) const;
    // The name of the one highlighted button of the scene ("" for none), and
    // how many buttons are highlighted.
    std::string highlighted() const;
    int highlightedCount() const;
    std::string sceneName() const;

    Walk walk() const { return walk_; }
    engine::ScriptedInput input;

    // Frames enough for a button just shown to take presses.
    static constexpr int kSettleFrames = 19;

  private:
    void move(const char* axis, float value);
    Walk walk_;
};

// A gtest fixture with a sandbox and the screens; Base may be ::testing::TestWithParam<T>.
template <class Base>
class ScreenFixtureWith : public CoreFixtureWith<Base> {
  protected:
    void SetUp() override {
        CoreFixtureWith<Base>::SetUp();
        screens.emplace(walkFor());
    }
    void TearDown() override {
        screens.reset();
        CoreFixtureWith<Base>::TearDown();
    }
    virtual Walk walkFor() const { return Walk::Arrows; }

    std::optional<ScreenDriver> screens;
};

using ScreenFixture = ScreenFixtureWith<::testing::Test>;

// The same tests for each way of walking the menus.
class WalkedScreens : public ScreenFixtureWith<::testing::TestWithParam<Walk>> {
  protected:
    Walk walkFor() const override { return GetParam(); }
};

}  // namespace velmora::test
