// What a replay does at its end: in a window the player's keys and clicks
// work again (the window used to go dead), headless it just ends.
#include "app/replay_session.hpp"

#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

class ReplaySessionTest : public test::CoreFixture {
  protected:
    void SetUp() override {
        test::CoreFixture::SetUp();
        sandbox->writeFile("/short.replay",
                           "velmora-replay 1\ngame " VELMORA_VERSION
                           "\nlevel 1\nframe-time 0.016666666666666666\nframes 3\n3 1 0 - -\n");
        options.replay = sandbox->pathOf("/short.replay");
        engine::Input::mutableFrame() = engine::InputFrame{};
    }
    void TearDown() override {
        engine::Input::mutableFrame() = engine::InputFrame{};
        test::CoreFixture::TearDown();
    }
    void polls(engine::InputSource* source, int count) {
        for (int i = 0; i < count; ++i) {
            engine::Input::poll(source);
        }
    }
    AppOptions options;
    engine::ScriptedInput keyboard;
};

TEST_F(ReplaySessionTest, InAWindowThePlayerTakesOverWhenTheInputsRunOut) {
    ReplaySession session(options);
    ASSERT_EQ(session.load(), "");
    engine::InputSource* source = session.inputSource(&keyboard, 1);
    polls(source, 2);
    EXPECT_FALSE(session.handedOver());
    EXPECT_EQ(engine::Input::getAxisRaw("Horizontal"), 1.0f);
    polls(source, 1);
    EXPECT_TRUE(session.handedOver());
    keyboard.tap("Submit");
    polls(source, 1);
    EXPECT_TRUE(engine::Input::getButtonDown("Submit"));
    EXPECT_EQ(engine::Input::getAxisRaw("Horizontal"), 0.0f);
}

TEST_F(ReplaySessionTest, HeadlessTheReplayJustEnds) {
    ReplaySession session(options);
    ASSERT_EQ(session.load(), "");
    engine::InputSource* source = session.inputSource(nullptr, 1);
    polls(source, 10);
    EXPECT_FALSE(session.handedOver());
    EXPECT_EQ(engine::Input::getAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace velmora
