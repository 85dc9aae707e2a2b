// Remote-control navigation over a grid of buttons.
#include "menus/arrow_detect.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/desktop_java_runtime.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

// Notes every notification its button receives.
class Heard : public engine::Component {
  public:
    // Kept in order of arrival; a message with a bool value gets ":on" or ":off" added, and one
    // without keeps its bare name, so a click reads "OnClick" and a highlight "OnHover:on".
    std::vector<std::string> messages;
    void onMessage(std::string_view name, const engine::MessageValue& value) override {
        std::string m(name);
        if (const bool* b = std::get_if<bool>(&value)) {
            m += *b ? ":on" : ":off";
        }
        messages.push_back(m);
    }
};

class ArrowDetectTest : public test::CoreFixture {
  protected:
    // With `settle` off the buttons wait the moment a new screen's buttons do.
    void build(bool tv, int buttons, int columns, int rows, bool settle = true) {
        // Set before the scene is opened, because the builder below passes each button through
        // settled(), which reads it.
        settle_ = settle;
        engine::DesktopJavaRuntime::setTelevisionMode(tv);
        engine::Engine& e = engine::Engine::instance();
        e.setInputSource(&input);
        e.scenes().openNow("Grid", 0, [&](engine::Scene& s) {
            grid = &s.createObject("grid").addComponent<ArrowDetect>();
            for (int i = 0; i < buttons; ++i) {
                engine::GameObject& b = s.createObject("b" + std::to_string(i));
                // Buttons and heard grow in step, so heard[i] listens on Buttons[i]. The cancel
                // button is in neither list and has its own listener.
                grid->Buttons.push_back(&settled(b.addComponent<engine::Button>()));
                heard.push_back(&b.addComponent<Heard>());
            }
            engine::GameObject& cancel = s.createObject("cancel");
            grid->CancelButton = &settled(cancel.addComponent<engine::Button>());
            cancelHeard = &cancel.addComponent<Heard>();
            grid->countColumns = columns;
            grid->countRows = rows;
        });
        // The first frame lets the grid start: on a television the opening highlight has already
        // been sent when build() returns, so the tests find "OnHover:on" in heard[0] before any
        // key.
        frame();
    }
    // The grid's rules on buttons that take presses at once; the moment a
    // new screen waits has tests of its own.
    engine::Button& settled(engine::Button& b) const {
        if (settle_) {
            b.settleSeconds = 0.0f;
        }
        return b;
    }
    void TearDown() override {
        // The mode is set through a static call and would outlast this test, so the override is
        // taken away again.
        engine::DesktopJavaRuntime::setTelevisionMode(std::nullopt);
        test::CoreFixture::TearDown();
    }
    void frame() { engine::Engine::instance().runHeadlessFrames(1); }
    // One whole key press: a frame with the axes pushed, then a frame with both at zero. The grid
    // takes a new direction only after both have rested, so without the second frame a following
    // press() would count as the same hold.
    void press(float h, float v) {
        input.setAxis("Horizontal", h);
        input.setAxis("Vertical", v);
        frame();
        input.setAxis("Horizontal", 0);
        input.setAxis("Vertical", 0);
        frame();
    }
    // Row first, then column, the order of every expected pair in these tests.
    std::pair<int, int> cell() const { return {grid->SelectedRow(), grid->SelectedColumn()}; }

    engine::ScriptedInput input;
    ArrowDetect* grid = nullptr;
    std::vector<Heard*> heard;
    Heard* cancelHeard = nullptr;
    bool settle_ = true;
};

TEST_F(ArrowDetectTest, DirectionsWrapAroundTheEdgesOfATwoByThreeGrid) {
    build(true, 6, 3, 2);
    struct Move {
        float h, v;
        std::pair<int, int> expected;
    };
    // The moves form one chain from cell (0, 0): each expected cell is reached from the one before
    // it, so a move put in or taken out changes all that follow.
    const Move moves[] = {
        {1, 0, {0, 1}},  {1, 0, {0, 2}}, {1, 0, {0, 0}},  // right wraps to column 0
        {0, 1, {1, 0}},                                   // up from row 0 wraps to row 1
        {0, -1, {0, 0}},                                  // down from the last row wraps to row 0
        {-1, 0, {0, 2}},                                  // left wraps to the last column
        {1, 1, {1, 0}},                                   // a diagonal moves on both axes
    };
    for (const Move& m : moves) {
        press(m.h, m.v);
        EXPECT_EQ(cell(), m.expected) << "after h=" << m.h << " v=" << m.v;
    }
    // Cells are numbered row by row: row 1, column 0 with three columns is 1 * 3 + 0 = 3.
    EXPECT_EQ(grid->SelectedButton(), grid->Buttons[3].get());
}

TEST_F(ArrowDetectTest, HoldingADirectionMovesOnceUntilBothAxesRest) {
    build(true, 6, 3, 2);
    input.setAxis("Horizontal", 1);
    for (int i = 0; i < 20; ++i) {
        frame();
    }
    EXPECT_EQ(cell(), std::make_pair(0, 1));
    // A single frame at rest is enough to arm the grid again; the next push then goes from column
    // 1 to column 2.
    input.setAxis("Horizontal", 0);
    frame();
    input.setAxis("Horizontal", 1);
    frame();
    EXPECT_EQ(cell(), std::make_pair(0, 2));
}

// Each of the four directions, held for twenty frames, moves one cell.
TEST_F(ArrowDetectTest, HoldingAnyDirectionForTwentyFramesMovesOnce) {
    struct Hold {
        const char* name;
        float h, v;
        std::pair<int, int> cell;
    };
    // Each hold starts in the middle cell (1, 1) of a three by three grid, so no direction wraps
    // and each ends in a different cell.
    const Hold holds[] = {{"right", 1, 0, {1, 2}},
                          {"left", -1, 0, {1, 0}},
                          {"down", 0, -1, {2, 1}},
                          {"up", 0, 1, {0, 1}}};
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        build(true, 9, 3, 3);
        // From (0, 0), down leads to (1, 0) and right to (1, 1).
        press(0, -1);
        press(1, 0);
        ASSERT_EQ(cell(), std::make_pair(1, 1));
        input.setAxis("Horizontal", hold.h);
        input.setAxis("Vertical", hold.v);
        for (int i = 0; i < 20; ++i) {
            frame();
        }
        EXPECT_EQ(cell(), hold.cell);
        input.setAxis("Horizontal", 0);
        input.setAxis("Vertical", 0);
        frame();
        // Letting go must not move the highlight either.
        EXPECT_EQ(cell(), hold.cell);
        // build() only appends to heard, so without this the listeners of the finished round would
        // stay in front of the next round's.
        heard.clear();
    }
}

// A key that comes the moment a screen is shown was meant for the screen
// before: the screen's buttons take keys only once it has been up a moment.
TEST_F(ArrowDetectTest, KeysReachTheButtonsOnlyOnceTheScreenHasBeenUpAMoment) {
    build(true, 6, 3, 2, /*settle=*/false);
    // build() has run one frame by now, so both taps fall within the first few frames of the
    // screen, while the buttons still wait.
    input.tap("Submit");
    frame();
    input.tap("Cancel");
    frame();
    // The wait holds back clicks but not the highlight, which arrived with the first frame.
    EXPECT_EQ(heard[0]->messages, (std::vector<std::string>{"OnHover:on"}));
    EXPECT_TRUE(cancelHeard->messages.empty());
    // Twenty more frames outlast the buttons' default wait, so the same key now gets through.
    engine::Engine::instance().runHeadlessFrames(20);
    input.tap("Submit");
    frame();
    EXPECT_EQ(heard[0]->messages.back(), "OnClick");
}

TEST_F(ArrowDetectTest, HoverGoesOnlyToActiveButtonsWhenTheHighlightChanges) {
    build(true, 6, 3, 2);
    EXPECT_EQ(heard[0]->messages, (std::vector<std::string>{"OnHover:on"}));
    // A button that never had the highlight is told "off" as well when the grid first sets it.
    EXPECT_EQ(heard[1]->messages, (std::vector<std::string>{"OnHover:off"}));
    grid->Buttons[2]->gameObject().setActive(false);
    // Emptied so that the lists hold only what the coming move sends. The move goes from column 0
    // to column 1, and the switched-off button in column 2 would otherwise hear an "off".
    heard[1]->messages.clear();
    heard[2]->messages.clear();
    press(1, 0);
    EXPECT_EQ(heard[1]->messages, (std::vector<std::string>{"OnHover:on"}));
    EXPECT_TRUE(heard[2]->messages.empty());
}

TEST_F(ArrowDetectTest, OffATelevisionDirectionsDoNothingButSubmitAndCancelClick) {
    build(false, 6, 3, 2);
    press(1, 0);
    EXPECT_EQ(cell(), std::make_pair(0, 0));
    // No opening highlight is sent off a television, which is why the click below can be compared
    // as the only message. The selection still stands on cell (0, 0), and Submit goes there.
    EXPECT_TRUE(heard[0]->messages.empty());
    input.tap("Submit");
    frame();
    EXPECT_EQ(heard[0]->messages, (std::vector<std::string>{"OnClick"}));
    input.tap("Cancel");
    frame();
    EXPECT_EQ(cancelHeard->messages, (std::vector<std::string>{"OnClick"}));
}

TEST_F(ArrowDetectTest, SubmitWinsOverCancelInTheSameFrame) {
    build(true, 6, 3, 2);
    input.tap("Submit");
    input.tap("Cancel");
    frame();
    // Only the last message counts here, since the opening highlight came first.
    EXPECT_EQ(heard[0]->messages.back(), "OnClick");
    EXPECT_TRUE(cancelHeard->messages.empty());
}

TEST_F(ArrowDetectTest, GridCheckAtStart) {
    struct Case {
        int buttons, columns, rows;
        bool fits = false;
    };
    // Only 3 * 2 = 6 matches its button count; seven buttons are one too many, and a zero in
    // either direction leaves no cells at all.
    for (const Case& c :
         {Case{.buttons = 6, .columns = 3, .rows = 2, .fits = true},
          Case{.buttons = 7, .columns = 3, .rows = 2}, Case{.buttons = 6, .columns = 0, .rows = 2},
          Case{.buttons = 6, .columns = 3, .rows = 0}}) {
        sandbox.reset();
        // A new sandbox for each case, so that an error reported by one grid is not found again
        // when the next is judged.
        sandbox.emplace();
        heard.clear();
        build(false, c.buttons, c.columns, c.rows);
        const auto& errors = sandbox->errors();
        // Compared as a whole string, so the text here has to change together with the one the
        // grid reports.
        bool reported = std::find(errors.begin(), errors.end(), "nesedi pocet riadkov a stlpcov") !=
                        errors.end();
        EXPECT_EQ(reported, !c.fits) << c.buttons << " buttons, " << c.columns << " columns";
        // A grid whose numbers do not fit has no selected button, even though its buttons exist.
        EXPECT_EQ(grid->SelectedButton() != nullptr, c.fits);
    }
}

}  // namespace
}  // namespace velmora
