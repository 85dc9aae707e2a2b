// The pause blur follows every run status at once: on for Pause only.
#include "hud/pause_blur.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "core/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/screen_blur.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

// Checks that a screen blur tracks the run status, both for single statuses raised by hand and
// through a run that plays, pauses and resumes. The fixture template puts the blur and the pause
// blur on one camera, over either a parameterised or a plain test base. Tests change the status
// through the game manager and read the blur's enabled flag straight after, with no frame run in
// between. The last test also swaps the scene and counts the subscribers left on the status.
template <class Base>
class CameraFixture : public test::CoreFixtureWith<Base> {
  protected:
    // The camera of a level, carrying the blur effect and the pause blur.
    engine::ScreenBlur& openCamera(bool blurred) {
        // Filled by the scene builder through its reference capture, so openNow must have run the
        // builder before the return below dereferences it.
        engine::ScreenBlur* blur = nullptr;
        engine::Engine::instance().scenes().openNow("Level1", 1, [&](engine::Scene& scene) {
            engine::GameObject& camera = scene.createObject("Camera");
            blur = &camera.addComponent<engine::ScreenBlur>();
            blur->setEnabled(blurred);
            camera.addComponent<PauseBlur>();
        });
        return *blur;
    }
};

struct BlurCase {
    GameStatus status;
    // Starting blurred makes the non-pause cases prove a switch-off; starting clear, they would
    // pass even if nothing reacted.
    bool blurredBefore = false;
};

void PrintTo(const BlurCase& c, std::ostream* os) {
    *os << "status " << static_cast<int>(c.status) << (c.blurredBefore ? " over a blur" : "");
}

class PauseBlurTest : public CameraFixture<::testing::TestWithParam<BlurCase>> {};

TEST_P(PauseBlurTest, BlursForPauseAndForNothingElse) {
    const BlurCase c = GetParam();
    engine::ScreenBlur& blur = openCamera(c.blurredBefore);

    // Raising the status directly skips Play, Pause and the like, so each status is tested without
    // the run leading up to it.
    GameManager::Instance().Status.raise(c.status);
    EXPECT_EQ(blur.enabled(), c.status == GameStatus::Pause);
    // The same status again changes nothing.
    GameManager::Instance().Status.raise(c.status);
    EXPECT_EQ(blur.enabled(), c.status == GameStatus::Pause);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStatus, PauseBlurTest,
    ::testing::Values(BlurCase{.status = GameStatus::Pause},
                      BlurCase{.status = GameStatus::Pause, .blurredBefore = true},
                      BlurCase{.status = GameStatus::Play, .blurredBefore = true},
                      BlurCase{.status = GameStatus::Play},
                      BlurCase{.status = GameStatus::Dead, .blurredBefore = true},
                      BlurCase{.status = GameStatus::Dead},
                      BlurCase{.status = GameStatus::Win, .blurredBefore = true},
                      BlurCase{.status = GameStatus::Win},
                      BlurCase{.status = GameStatus::Idle, .blurredBefore = true},
                      BlurCase{.status = GameStatus::Restart, .blurredBefore = true}));

using PauseBlurFlowTest = CameraFixture<::testing::Test>;

TEST_F(PauseBlurFlowTest, ComesOnWithThePauseAndGoesWithTheResumeAndTheScene) {
    engine::ScreenBlur& blur = openCamera(false);
    GameManager& run = GameManager::Instance();
    run.Play();
    run.Pause();
    EXPECT_TRUE(blur.enabled());
    run.Play();
    EXPECT_FALSE(blur.enabled());

    engine::Engine::instance().scenes().openNow("Menu", 21, nullptr);
    // Zero means the pause blur dropped its subscription along with its scene and nothing else was
    // listening. The blur reference belongs to the old scene, so it is not read after the swap.
    EXPECT_EQ(run.Status.subscriberCount(), 0u);

    // A pause now finds no blur to turn on; the run state pauses alone.
    run.Pause();
    EXPECT_EQ(run.CurrentStatus(), GameStatus::Pause);
    const engine::Scene* menu = engine::Engine::instance().scenes().activeScene();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name(), "Menu");
    EXPECT_EQ(run.Status.subscriberCount(), 0u);
}

}  // namespace
}  // namespace velmora
