// The menu screens assembled as the game builds them, driven headless by
// scripted input.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "scenes/build_list.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

// Opens the registered scenes by name, runs frames without a window and checks what the screens
// then hold. A test calls open(), lets frames() pass so the scene can act, and uses click() to
// send a button its message directly, with no pointer or highlight involved. StarTotalTest builds
// on the same fixture and feeds the closing screen different stars files.
class ScreensFlowTest : public test::CoreFixture {
  protected:
    void SetUp() override {
        test::CoreFixture::SetUp();
        engine::Engine& e = engine::Engine::instance();
        // Registered before a test calls open(), which looks the name up in this list.
        registerGameScenes(e.scenes());
        e.setInputSource(&input);
    }
    void open(std::string_view name) {
        engine::Engine& e = engine::Engine::instance();
        e.scenes().openNow(e.scenes().buildIndexOf(name));
    }
    void frames(int n) { engine::Engine::instance().runHeadlessFrames(n); }
    // The path is relative to the scene's Canvas. A failed ASSERT leaves only this helper: the
    // failure is recorded, but the calling test goes on.
    void click(std::string_view path) {
        engine::GameObject* canvas = engine::Scenes::active().find("Canvas");
        ASSERT_NE(canvas, nullptr);
        engine::GameObject* button = canvas->findChild(path);
        ASSERT_NE(button, nullptr) << path;
        button->sendMessage("OnClick");
    }
    engine::ScriptedInput input;
};

TEST_F(ScreensFlowTest, EveryMenuScreenRunsWithoutErrors) {
    for (const char* name : {"Consent", "Menu", "Shop", "GameCompleted"}) {
        open(name);
        frames(30);
        EXPECT_EQ(engine::Scenes::activeName(), name);
    }
    // front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(sandbox->errors().empty()) << sandbox->errors().front();
}

// `name` becomes part of the test's name, so it must be unique and made of letters and digits.
struct StarTotalCase {
    const char* name;
    std::string stars;  // the stars file
    const char* shown;
};

class StarTotalTest : public ScreensFlowTest,
                      public ::testing::WithParamInterface<StarTotalCase> {};

// The stars file's entries are taken as they are; each level counts 0 to 3,
// summed wide, so no entry can overflow the total or make it negative.
TEST_P(StarTotalTest, TheClosingScreenCountsEachLevelFromZeroToThree) {
    // Written before the scene opens, so the screen finds this case's entries when it adds up.
    sandbox->writeFile("/stars.jv", GetParam().stars);
    open("GameCompleted");
    frames(2);
    const auto* label = engine::Scenes::active()
                            .find("Canvas")
                            ->findChild("CompletedPanel/Stars")
                            ->getComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, GetParam().shown);
}

// The leading "0" puts level n at entry n: "3" gives "0;3;3;...", 21 entries, of which 20 levels
// count 3 each, 60 in all.
std::string starsFile(const std::string& each) {
    std::string text = "0";
    for (int level = 1; level <= 20; ++level) {
        text += ";" + each;
    }
    return text;
}

// In "Mixed", levels 1 to 4 count 1, 0 (from -4), 3 (from 9) and 2, which makes 6; levels without
// an entry add nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, StarTotalTest,
    ::testing::Values(StarTotalCase{"AllThree", starsFile("3"), "Stars: 60 of 60"},
                      StarTotalCase{"MostNegative", starsFile("-2147483648"), "Stars: 0 of 60"},
                      StarTotalCase{"Largest", starsFile("2147483647"), "Stars: 60 of 60"},
                      StarTotalCase{"Mixed", "0;1;-4;9;2", "Stars: 6 of 60"}),
    [](const ::testing::TestParamInfo<StarTotalCase>& info) { return info.param.name; });

TEST_F(ScreensFlowTest, ConsentAnswerLeadsToTheMenu) {
    open("Consent");
    frames(2);
    click("ConsentPanel/NoButton");
    frames(40);
    EXPECT_EQ(engine::Scenes::activeName(), "Menu");
    EXPECT_FALSE(GameManager::Instance().PersonalizeAds());
}

TEST_F(ScreensFlowTest, MenuOpensTheLevelGridAndTheShop) {
    open("Menu");
    frames(2);
    click("MainPanel/ButtonLevels");
    frames(2);
    // This pointer belongs to the menu scene, so it is not used once the shop has taken its place.
    engine::GameObject* levels = engine::Scenes::active().find("Canvas")->findChild("LevelsPanel");
    ASSERT_TRUE(levels->activeSelf());
    EXPECT_EQ(levels->findChild("Grid")->children().size(), 20u);
    click("LevelsPanel/ButtonShop");
    frames(70);
    EXPECT_EQ(engine::Scenes::activeName(), "Shop");
    click("UpgradesPanel/ButtonMenu");
    frames(2);
    EXPECT_EQ(engine::Scenes::activeName(), "Menu");
}

}  // namespace
}  // namespace velmora
