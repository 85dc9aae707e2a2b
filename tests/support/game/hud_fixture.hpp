// A level scene's interface for tests: the game's build list with every level
// holding the interface (panels as objects, labels, a slider, buttons, both
// tip sets, the result display), a screen blur beside the pause blur, and a
// stand-in for the character's start (score reset, idle). Frames run headless
// on the fixed 1/60 s clock with scripted input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
class GameGuiManager;
}

namespace velmora::test {

inline constexpr int kTipPageCount = 12;

// Scripted input that can also report the window losing focus in a frame.
class HudInput : public engine::ScriptedInput {
  public:
    // The next polled frame reports the focus lost.
    void loseFocus() { loseFocus_ = true; }
    void poll(engine::InputFrame& frame) override;

  private:
    bool loseFocus_ = false;
};

// Runs queued actions in its update, as a button pressed in that frame would.
class FrameAction : public engine::Component {
  public:
    std::vector<std::function<void()>> pending;
    void update() override;
};

// The character's start as the interface sees it: counters reset, run idle.
class PlayerStandIn : public engine::Component {
  public:
    void start() override;
};

// Builds the test interface into `scene`. Objects are named after the
// interface's fields ("FadePanel", "PausePanel", ...); the tip pages are
// "Tip0".."Tip11" and "TipTV0".."TipTV11"; the blur sits on "Camera".
void buildLevelInterface(engine::Scene& scene);

// The game's build list, the level scenes holding the test interface, and
// helpers to run and read them. Lives inside a CoreSandbox.
class HudLevel {
  public:
    HudLevel();
    ~HudLevel();
    HudLevel(const HudLevel&) = delete;
    HudLevel& operator=(const HudLevel&) = delete;

    // Opens the scene of `buildIndex` at once (its interface wakes).
    void open(int buildIndex);

    GameGuiManager& gui() const;
    // An object of the active scene by its top-level name, or a path below it.
    engine::GameObject& object(std::string_view path) const;
    bool shown(std::string_view path) const { return object(path).activeSelf(); }
    std::string text(std::string_view path) const;
    float alpha(std::string_view path) const;
    // Delivers "OnClick" to the button at `path`, as a click does.
    void click(std::string_view path) const;
    // Runs `action` inside the next frame's update.
    void inNextUpdate(std::function<void()> action) const;

    void frames(int count) const;
    // Frames of 1/60 s covering `seconds` of real time.
    void runSeconds(double seconds) const;
    // Runs the first frame, closes the tips and plays until every play panel is up.
    void startRun();

    HudInput input;
};

// A gtest fixture with a sandbox and a level; Base may be ::testing::TestWithParam<T>.
template <class Base>
class HudFixtureWith : public CoreFixtureWith<Base> {
  protected:
    void SetUp() override {
        CoreFixtureWith<Base>::SetUp();
        level.emplace();
    }
    void TearDown() override {
        level.reset();
        CoreFixtureWith<Base>::TearDown();
    }

    std::optional<HudLevel> level;
};

using HudFixture = HudFixtureWith<::testing::Test>;

}  // namespace velmora::test
