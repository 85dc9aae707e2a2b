// The count as a run starts: "3", "2", "1", "Go!" over its first second,
// gone at once when the run stops, and never over a run resumed after a
// pause, which goes on from wherever the hero stands.
#include "hud/start_count.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/label.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

// Checks the short word count shown when a run starts, by driving the game manager and reading
// what a player would see. Setup builds a panel with the count on it and the word on a child
// object, then puts the run in its idle state. Tests start, pause, resume or end the run and step
// time in frames. The last one checks that the count stops listening when its scene is replaced.
class StartCountTest : public test::CoreFixture {
  protected:
    void SetUp() override {
        test::CoreFixture::SetUp();
        engine::Engine::instance().scenes().openNow("Level1", 1, [this](engine::Scene& s) {
            engine::GameObject& panel = s.createObject("StartCount");
            label = &s.createObject("Word", &panel).addComponent<engine::Label>();
            count = &panel.addComponent<StartCount>();
            count->Label = label;
        });
        GameManager::Instance().Idle();
    }
    // What the player sees: the word, or nothing.
    std::string shown() const { return label->gameObject().activeSelf() ? label->text : ""; }
    static void seconds(double s) {
        engine::Engine::instance().runHeadlessFrames(static_cast<int>(s * 60.0 + 0.5));
    }

    engine::Label* label = nullptr;
    StartCount* count = nullptr;
};

TEST_F(StartCountTest, NothingShowsBeforeTheRunStarts) {
    seconds(1.0);
    EXPECT_EQ(shown(), "");
}

TEST_F(StartCountTest, CountsOverTheFirstSecondOfTheRun) {
    GameManager::Instance().Play();
    EXPECT_EQ(shown(), "3") << "at once, with the run";
    const char* later[] = {"3", "2", "1", "Go!"};
    for (const char* word : later) {
        // The words are read at 0, 0.25, 0.5 and 0.75 s, each just as its quarter begins; the last
        // step of 15 frames completes the second.
        EXPECT_EQ(shown(), word);
        seconds(0.25);
    }
    EXPECT_EQ(shown(), "") << "gone after a second";
    EXPECT_FALSE(count->counting());
}

// A resume once showed "3, 2, 1, Go!" over a moving run, so a resume near a
// gap read "Go!" as the hero fell in.
TEST_F(StartCountTest, APauseEndsItAndTheResumeShowsNoCount) {
    GameManager& run = GameManager::Instance();
    run.Play();
    seconds(0.5);
    EXPECT_EQ(shown(), "1");
    run.Pause();
    EXPECT_EQ(shown(), "");
    run.Play();
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(count->counting());
    seconds(0.5);
    EXPECT_EQ(shown(), "");
    // Nor after a later pause, once the first count has run out.
    seconds(1.0);
    run.Pause();
    run.Play();
    EXPECT_EQ(shown(), "");
}

TEST_F(StartCountTest, ADeathEndsIt) {
    GameManager::Instance().Play();
    ASSERT_EQ(shown(), "3");
    GameManager::Instance().Dead(DeadAnimation::normal);
    EXPECT_EQ(shown(), "");
    // Without the death, "1" would be showing by now, so this catches a count that was hidden but
    // still running.
    seconds(0.5);
    EXPECT_EQ(shown(), "");
}

TEST_F(StartCountTest, AWinEndsIt) {
    GameManager::Instance().Play();
    ASSERT_EQ(shown(), "3");
    GameManager::Instance().Win();
    EXPECT_EQ(shown(), "");
}

TEST_F(StartCountTest, LeavesTheRunStateWhenItGoes) {
    // Taken while the count is still subscribed; comparing with one less allows for other
    // subscribers that outlive the scene.
    const std::size_t before = GameManager::Instance().Status.subscriberCount();
    engine::Engine::instance().scenes().openNow("Menu", 21, nullptr);
    EXPECT_EQ(GameManager::Instance().Status.subscriberCount(), before - 1);
}

}  // namespace
}  // namespace velmora
