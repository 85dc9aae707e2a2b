// The main menu, the shop and the consent screen.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.hpp"
#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "menus/gdpr_click.hpp"
#include "menus/menu_gui_manager.hpp"
#include "menus/upgrade_gui_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/os/os.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_sprite.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using test::CoreFixture;

// A headless frame lasts 1/60 s, so the waits in these tests are frame counts: 60 frames make one
// second.
void frames(int n) {
    engine::Engine::instance().runHeadlessFrames(n);
}

// The component goes into whichever scene is active at the call, so a test opens its scene first.
// The reference is good only until that scene is replaced.
template <class T>
T& addToActiveScene(const char* name) {
    return engine::Scenes::active().createObject(name).addComponent<T>();
}

TEST_F(CoreFixture, NewGameHidesPanelsShowsLoadingAndOpensLevelOneAfterASecond) {
    sandbox->openScene(21);
    engine::Scene& s = engine::Scenes::active();
    MenuGuiManager& menu = addToActiveScene<MenuGuiManager>("Menu");
    menu.MainPanel = s.createObject("Main");
    menu.LevelsPanel = s.createObject("Levels");
    engine::GameObject& loading = s.createObject("Loading");
    loading.setActive(false);
    menu.LoadingPanel = loading;
    engine::Ref<engine::GameObject> main = menu.MainPanel;

    menu.NewGame();
    frames(1);
    EXPECT_FALSE(main->activeSelf());
    // The main panel goes at once but the loading panel comes later: it is still hidden after
    // frame 1 and has to show by frame 7.
    EXPECT_FALSE(loading.activeSelf());
    frames(6);  // 0.117 s
    EXPECT_TRUE(loading.activeSelf());
    frames(52);  // 0.983 s
    EXPECT_EQ(engine::Scenes::activeName(), "Menu");
    // Brings the total to 61 frames, or 1.017 s. The checks at 59 and 61 frames bracket the
    // one-second delay without depending on the exact frame.
    frames(2);
    EXPECT_EQ(engine::Scenes::activeBuildIndex(), 1);
}

TEST_F(CoreFixture, UpgradesWithoutALoadingPanelStillOpensTheShop) {
    sandbox->openScene(21);
    MenuGuiManager& menu = addToActiveScene<MenuGuiManager>("Menu");
    menu.Upgrades();
    // 61 frames are just over the one-second delay. No panel is assigned here, so the delayed
    // opening must cope with empty references.
    frames(61);
    EXPECT_EQ(engine::Scenes::activeName(), "Shop");
}

TEST_F(CoreFixture, MenuReloadsTheMenuAtOnce) {
    sandbox->openScene(21);
    MenuGuiManager& menu = addToActiveScene<MenuGuiManager>("Menu");
    // The scene is called "Menu" before and after, so the name alone cannot show a reload. This
    // reference turns empty when the old scene's objects go.
    engine::Ref<MenuGuiManager> ref = menu;
    menu.Menu();
    frames(1);
    EXPECT_EQ(engine::Scenes::activeName(), "Menu");
    EXPECT_FALSE(ref);  // a new menu scene
}

class ShopTest : public CoreFixture {
  protected:
    // Builds the shop around a saved score such as "0;1601", whose second number is the candies to
    // spend. The file is written before the scene and the shop exist, so that the score is read
    // from it.
    void open(const std::string& score) {
        sandbox->writeFile("/score.jv", score);
        sandbox->openScene(22);
        engine::Scene& s = engine::Scenes::active();
        engine::Scene::Construction scope(s);
        engine::GameObject& buttons = s.createObject("Buttons");
        for (const char* name :
             {"ButtonShield", "ButtonMagnet", "ButtonMultipler", "ButtonBonus"}) {
            engine::GameObject& b = s.createObject(name, &buttons);
            for (const char* mark : {"Level1", "Level2", "Level3", "Level4"}) {
                s.createObject(mark, &b).addComponent<engine::UiSprite>().color = kUnlit;
            }
        }
        engine::GameObject& counter = s.createObject("Counter");
        label = &s.createObject("TotalCandies", &counter).addComponent<engine::Label>();
        shop = &s.createObject("Shop").addComponent<UpgradeGuiManager>();
        // The shop is handed just the two parent objects, not the marks or the label, so the
        // object names used above matter.
        shop->panels = {buttons, counter};
        panel = &buttons;
    }
    int litMarks(const char* button) const {
        int lit = 0;
        for (engine::GameObject* mark : panel->findChild(button)->children()) {
            // The comparison adds 1 for a mark that is exactly white and 0 for any other colour.
            lit += mark->getComponent<engine::UiSprite>()->color == engine::Color::white();
        }
        return lit;
    }
    // Must differ from white, or litMarks() would count marks the shop never touched.
    static constexpr engine::Color kUnlit = engine::Color::hex(0x555555);
    UpgradeGuiManager* shop = nullptr;
    engine::Label* label = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(ShopTest, BuysAboveThePriceOnlyAndShowsTheNewValuesAtTheNextStep) {
    // An upgrade costs 800 and needs more than that: 1601 - 800 = 801 still buys, and 801 - 800 =
    // 1 does not.
    open("0;1601");
    frames(2);
    EXPECT_EQ(label->text, "1601");
    shop->ShieldUpgrade();
    shop->ShieldUpgrade();  // 801 left: still above the price
    shop->ShieldUpgrade();  // 1 left: refused
    frames(2);
    EXPECT_EQ(label->text, "1");
    EXPECT_EQ(litMarks("ButtonShield"), 2);
    EXPECT_EQ(litMarks("ButtonMagnet"), 0);
}

TEST_F(ShopTest, ExactlyThePriceBuysNothing) {
    open("0;800");
    shop->MagnetUpgrade();
    frames(2);
    EXPECT_EQ(label->text, "800");
    EXPECT_EQ(UpgradeManager::Instance().GetLevel(UpgradeType::magnet), 0);
}

TEST_F(ShopTest, TopLevelLightsAllFourAndRefusesAFifthPurchase) {
    // The third entry is the multipler's level, 4 being the top. It is written before open() so
    // that the shop starts from it, and 5000 candies rule out the price as the reason for the
    // refusal.
    sandbox->writeFile("/upgrade.jv", "0;0;4;0");
    open("0;5000");
    shop->MultiplerUpgrade();
    frames(2);
    EXPECT_EQ(label->text, "5000");
    EXPECT_EQ(litMarks("ButtonMultipler"), 4);
}

TEST_F(ShopTest, MenuSavesTheScoreAndTheUpgradesThenOpensTheMenu) {
    open("7;1700");
    shop->BonusUpgrade();
    shop->Menu();
    // The files are read before another frame runs, so Menu() itself must have saved them. The
    // purchase leaves 1700 - 800 = 900, and the first number, 7, passes through unchanged.
    EXPECT_EQ(sandbox->readFile("/score.jv"), "7;900");
    EXPECT_EQ(sandbox->readFile("/upgrade.jv"), "0;0;0;1;");
    frames(1);
    EXPECT_EQ(engine::Scenes::activeName(), "Menu");
}

TEST_F(ShopTest, MenuSavesTheScoreBeforeTheUpgrades) {
    open("7;1700");
    // Both files read while they are still files.
    Score::Instance();
    UpgradeManager::Instance();
    // A folder where each file goes makes both writes fail, and the log says
    // in which order they were tried.
    for (const char* file : {"/score.jv", "/upgrade.jv"}) {
        // The file has to go first, because a folder cannot be created under a name a file holds.
        // Removing a file that is not there is no error.
        std::filesystem::remove(sandbox->pathOf(file));
        std::filesystem::create_directory(sandbox->pathOf(file));
    }
    shop->Menu();
    ASSERT_EQ(sandbox->errors().size(), 2u);
    // rfind with position 0 can match only at the start, so this checks the prefix of the message.
    EXPECT_EQ(sandbox->errors()[0].rfind("score: ", 0), 0u) << sandbox->errors()[0];
    EXPECT_EQ(sandbox->errors()[1].rfind("upgrades: ", 0), 0u) << sandbox->errors()[1];
}

TEST_F(CoreFixture, ConsentAnswerIsKeptAndTheMenuOpensOnceHalfASecondLater) {
    sandbox->openScene(0);
    GdprClick& consent = addToActiveScene<GdprClick>("Consent");
    EXPECT_FALSE(GameManager::Instance().PersonalizeAds());
    std::vector<std::string> opened;
    // The opener records the address instead of starting a browser. It holds a reference to the
    // local `opened`, so it must be taken out again before the test returns.
    engine::Os::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    consent.PrivacyPolicyPage = "https://publisher.example/index.php/privacy";
    consent.PolicyButton();
    consent.PolicyButton();
    EXPECT_EQ(opened, (std::vector<std::string>(2, "https://publisher.example/index.php/privacy")));
    engine::Os::setUrlOpener(nullptr);
    consent.YesButton();
    EXPECT_TRUE(GameManager::Instance().PersonalizeAds());
    consent.NoButton();  // the last press wins
    // 29 frames are 0.483 s and the two more below make 0.517 s, one check on each side of the
    // half second.
    frames(29);
    EXPECT_EQ(engine::Scenes::activeName(), "Consent");
    frames(2);
    EXPECT_EQ(engine::Scenes::activeName(), "Menu");
    EXPECT_FALSE(GameManager::Instance().PersonalizeAds());
}

}  // namespace
}  // namespace velmora
