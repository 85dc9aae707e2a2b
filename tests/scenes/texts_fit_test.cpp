// Every text of the game's screens fits the box it is laid out in, measured
// with the fonts the game draws with: the shop's cards at every upgrade level
// and with every refusal, the menu's panels, the consent screen, a level's
// panels and tip pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/game/screen_driver.hpp"

namespace velmora {
namespace {

class TextsFit : public test::ScreenFixture {
  protected:
    void SetUp() override {
        test::ScreenFixture::SetUp();
        auto created = engine::OffscreenCanvas::create(1280, 720);
        ASSERT_TRUE(created.canvas) << created.error;
        canvas = std::move(created.canvas);
    }
    // The labels of the scene whose text is wider than their box, shown or
    // not (a hidden panel is shown some time).
    std::vector<std::string> tooWide() {
        std::vector<std::string> out;
        for (const auto& object : engine::Scenes::active().objects()) {
            const engine::Label* label = object->getComponent<engine::Label>();
            const engine::UiRect* rect = object->getComponent<engine::UiRect>();
            // A label that shrinks its text to its box always fits.
            if (label == nullptr || rect == nullptr || label->text.empty() || label->shrinkToFit) {
                continue;
            }
            const float width =
                canvas->painter().measureText(label->text, label->fontSize, label->bold).x;
            if (width > rect->size.x) {
                out.push_back(label->text + " (" + std::to_string(static_cast<int>(width)) +
                              " in " + std::to_string(static_cast<int>(rect->size.x)) + ")");
            }
        }
        return out;
    }
    std::unique_ptr<engine::OffscreenCanvas> canvas;
};

TEST_F(TextsFit, ShopCardsAtEveryLevelAndEveryRefusal) {
    for (const char* levels : {"0;0;0;0", "1;2;3;0", "4;4;4;4", "9;9;9;9"}) {
        SCOPED_TRACE(levels);
        sandbox->writeFile("/upgrade.jv", levels);
        sandbox->writeFile("/score.jv", "0;100");
        // Read afresh, as a new start of the game would.
        Score::ResetForTests();
        UpgradeManager::ResetForTests();
        screens->open("Shop");
        EXPECT_EQ(tooWide(), std::vector<std::string>{});
        for (const char* card : {"ButtonShield", "ButtonBonus"}) {
            screens->click(std::string("UpgradesPanel/") + card);
            screens->frames(2);
            EXPECT_EQ(tooWide(), std::vector<std::string>{});
        }
    }
}

TEST_F(TextsFit, MenuConsentAndTheClosingScreen) {
    for (const char* scene : {"Menu", "Consent", "GameCompleted"}) {
        SCOPED_TRACE(scene);
        screens->open(scene);
        EXPECT_EQ(tooWide(), std::vector<std::string>{});
    }
}

// The tip pages of both sets, the pause, fail and win panels.
TEST_F(TextsFit, ALevelsPanelsAndTipPages) {
    screens->open(1);
    EXPECT_EQ(tooWide(), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmora
