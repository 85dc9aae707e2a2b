// The input behind the character: the "Vertical" axis and the button hooks
// become one move request per frame; the background is fed every physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/rigidbody_2d.hpp"
#include "player/player_script.hpp"
#include "player/player_script_control.hpp"
#include "support/game/test_level.hpp"
#include "world/scroll_back_ground.hpp"

namespace velmora::test {
namespace {

// Stands in for the character and writes down every move request.
class RecordingCharacter : public PlayerScript {
  public:
    // The arguments of one Move() call, in the same order, so that a call can be stored as it
    // came.
    struct Request {
        float move;
        bool slide = false;
        bool jump = false;
    };
    // Empty, like fixedUpdate(), so that the real character's work does not run on an object that
    // carries just the two scripts.
    void start() override {}
    void fixedUpdate() override {}
    void Move(float move, bool slide, bool jump) override {
        requests.push_back({move, slide, jump});
    }
    // In call order. The test empties it before a frame to see that frame's requests alone.
    std::vector<Request> requests;
};

// One step of a script: what is pressed before the frame and what its move request must carry. The
// flags left out are expected to be false.
struct InputFrame {
    float axis;
    // Hooks called before the frame: J = Jump, S = Slide, E = EndSlide.
    const char* hooks;
    bool slide = false;  // what the frame's move request carries
    bool jump = false;
};

// The frames run one after another on the same control, so what is held or pending carries over
// from one to the next.
struct InputCase {
    const char* name;
    std::vector<InputFrame> frames;
};

class InputTest : public PlayerSceneWith<::testing::TestWithParam<InputCase>> {};

TEST_P(InputTest, MakesOneMoveRequestPerFrame) {
    RecordingCharacter* character = nullptr;
    PlayerScriptControl* control = nullptr;
    open([&](TestLevel& l) {
        // Built by hand instead of with player(), so that the control drives the recorder and not
        // a real character.
        engine::GameObject& p = l.scene().createObject("Player");
        character = &p.addComponent<RecordingCharacter>();
        control = &p.addComponent<PlayerScriptControl>();
    });
    // Drops whatever was requested while the scene was opening.
    character->requests.clear();
    int frame = 0;
    for (const InputFrame& f : GetParam().frames) {
        // Adds the frame's number to a failure message, since the same checks run for each frame
        // of the case.
        SCOPED_TRACE("frame " + std::to_string(frame++));
        input.setAxis("Vertical", f.axis);
        // The hooks are called in the order of the letters with no frame between them, so "JJ" is
        // two presses before one update.
        for (const char* h = f.hooks; *h != '\0'; ++h) {
            switch (*h) {
                case 'J':
                    control->Jump();
                    break;
                case 'S':
                    control->Slide();
                    break;
                case 'E':
                    control->EndSlide();
                    break;
            }
        }
        // Cleared after the hooks, so the request counted below can only come from the frame
        // itself.
        character->requests.clear();
        frames(1);
        // Exactly one request, even with nothing pressed. The assert also protects front() from an
        // empty list.
        ASSERT_EQ(character->requests.size(), 1u);
        const auto& r = character->requests.front();
        // The forward move does not depend on the input; only the two flags do.
        EXPECT_EQ(r.move, 1.0f);
        EXPECT_EQ(r.slide, f.slide);
        EXPECT_EQ(r.jump, f.jump);
    }
}

constexpr float kUp = 1.0f;
constexpr float kDown = -1.0f;
constexpr float kRest = 0.0f;

// Up on the axis jumps when it is newly reached: up, rest, up gives two jumps, up held for three
// frames gives one. A slide begun by the axis ends when the axis leaves down. One begun by the
// button lasts through rest and up until EndSlide(), unless the axis goes down in between: then it
// belongs to the axis and ends at rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputTest,
    ::testing::Values(InputCase{"HeldUpJumpsOnce",
                                {{.axis = kUp, .hooks = "", .jump = true},
                                 {.axis = kUp, .hooks = ""},
                                 {.axis = kUp, .hooks = ""}}},
                      InputCase{"UpRestUpJumpsTwice",
                                {{.axis = kUp, .hooks = "", .jump = true},
                                 {.axis = kRest, .hooks = ""},
                                 {.axis = kUp, .hooks = "", .jump = true}}},
                      InputCase{"UpDownUpJumpsTwice",
                                {{.axis = kUp, .hooks = "", .jump = true},
                                 {.axis = kDown, .hooks = "", .slide = true},
                                 {.axis = kUp, .hooks = "", .jump = true}}},
                      InputCase{"HeldDownSlidesUntilReleased",
                                {{.axis = kDown, .hooks = "", .slide = true},
                                 {.axis = kDown, .hooks = "", .slide = true},
                                 {.axis = kRest, .hooks = ""}}},
                      InputCase{"UpDuringAnAxisSlideEndsItAndJumps",
                                {{.axis = kDown, .hooks = "", .slide = true},
                                 {.axis = kUp, .hooks = "", .jump = true},
                                 {.axis = kUp, .hooks = ""}}},
                      InputCase{"DownWithAPendingJumpDoesBoth",
                                {{.axis = kDown, .hooks = "J", .slide = true, .jump = true}}},
                      InputCase{"TwoJumpPressesBetweenFramesJumpOnce",
                                {{.axis = kRest, .hooks = "JJ", .jump = true},
                                 {.axis = kRest, .hooks = ""}}},
                      InputCase{"AButtonSlideOutlastsTheAxisAtRest",
                                {{.axis = kRest, .hooks = "S", .slide = true},
                                 {.axis = kRest, .hooks = "", .slide = true},
                                 {.axis = kUp, .hooks = "", .slide = true, .jump = true},
                                 {.axis = kRest, .hooks = "E"}}},
                      InputCase{"TheAxisTakesOverAButtonSlide",
                                {{.axis = kRest, .hooks = "S", .slide = true},
                                 {.axis = kDown, .hooks = "", .slide = true},
                                 {.axis = kRest, .hooks = ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

using InputSceneTest = PlayerScene;

TEST_F(InputSceneTest, TheAxisMakesTheCharacterJumpAndSlide) {
    open([](TestLevel& l) {
        l.ground(-10, 200);
        l.player(0);
    });
    // Lets the character run for two frames before the first input.
    frames(2);
    input.setAxis("Vertical", kDown);
    frames(2);
    EXPECT_TRUE(character().IsSlide());
    input.setAxis("Vertical", kUp);
    frames(1);
    EXPECT_FALSE(character().IsSlide());
    EXPECT_EQ(sounds("Jump"), 1);
    // The axis stays up from here on, so the count after two more seconds shows that holding it
    // does not jump again.
    ASSERT_TRUE(runUntil([&] { return !character().IsGrounded(); }));
    runFor(2.0f);
    EXPECT_EQ(sounds("Jump"), 1);
}

TEST_F(InputSceneTest, FeedsThePlayersProgressToTheBackgroundEveryPhysicsStep) {
    ScrollBackGround* background = nullptr;
    open([&](TestLevel& l) {
        l.ground(-10, 200);
        background = &l.scene().createObject("Background").addComponent<ScrollBackGround>();
        // Starts at 30, which alone gives an offset of 0.3; the last check passes only if the
        // running has been fed in as well.
        l.player(30);
        // Linked inside the callback, after player() has created the object that holds the
        // control.
        l.playerObject()->getComponent<PlayerScriptControl>()->Parallax = background;
    });
    runFor(1.0f);
    // Fed before the step moves the player.
    const float x = player().transform().position().x;
    // One step feeds the position read just before it: at x 38 the offset would be 0.38. Reading x
    // after the step would be one step's movement too far.
    nextStep();
    EXPECT_FLOAT_EQ(background->Offset, x * 0.01f);
    EXPECT_GT(background->Offset, 0.3f);
}

}  // namespace
}  // namespace velmora::test
