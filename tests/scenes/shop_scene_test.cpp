// The shop as the game builds it: cards that tell the truth at every level,
// purchases kept the moment they are made, and a refusal that says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/ui/button.hpp"
#include "sound/interface_sounds.hpp"
#include "support/game/screen_driver.hpp"

namespace velmora {
namespace {

class ShopScene : public test::ScreenFixture {
  protected:
    void open(const std::string& score, const std::string& upgrades = "0;0;0;0") {
        sandbox->writeFile(Score::kFileName, score);
        sandbox->writeFile(UpgradeManager::kFileName, upgrades);
        screens->open("Shop");
    }
};

// Closing the window in the shop used to lose what was bought there: only
// the way back to the menu saved it.
TEST_F(ShopScene, APurchaseIsSavedTheMomentItIsMade) {
    open("5;2000");
    screens->submit();  // the shield card
    EXPECT_EQ(sandbox->readFile(UpgradeManager::kFileName), "1;0;0;0;");
    EXPECT_EQ(sandbox->readFile(Score::kFileName), "5;1200");
    // As the next start of the game finds them.
    Score::ResetForTests();
    UpgradeManager::ResetForTests();
    EXPECT_EQ(UpgradeManager::Instance().GetLevel(UpgradeType::shield), 1);
    EXPECT_EQ(Score::Instance().GetTotalCandies(), 1200);
}

struct RefusalCase {
    const char* name;
    std::string score;
    std::string upgrades;
    std::string notice;
};

class ShopRefusal : public test::ScreenFixtureWith<::testing::TestWithParam<RefusalCase>> {};

TEST_P(ShopRefusal, ShakesBuzzesAndSaysWhy) {
    installInterfaceSounds();
    sandbox->writeFile(Score::kFileName, GetParam().score);
    sandbox->writeFile(UpgradeManager::kFileName, GetParam().upgrades);
    screens->open("Shop");
    engine::AudioDevice::clearHistory();
    screens->submit();  // the shield card
    EXPECT_TRUE(
        screens->ui("UpgradesPanel/ButtonShield").getComponent<engine::Button>()->shaking());
    EXPECT_EQ(screens->text("UpgradesPanel/Notice"), GetParam().notice);
    // The card and the refusal name the same number: the card once said 800
    // and the refusal with no candies "You need 801 more candies".
    const std::string price = screens->text("UpgradesPanel/ButtonShield/Price");
    if (price != "Top level") {
        EXPECT_NE(GetParam().notice.find("than " + price), std::string::npos) << price;
    }
    std::vector<std::string> played;
    for (const auto& r : engine::AudioDevice::history()) {
        played.push_back(r.clip);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Click", "Refused"}));
    EXPECT_EQ(sandbox->readFile(UpgradeManager::kFileName), GetParam().upgrades);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopRefusal,
                         ::testing::Values(RefusalCase{.name = "NoCandies",
                                                       .score = "0;0",
                                                       .upgrades = "0;0;0;0",
                                                       .notice = "You need more than 800 candies "
                                                                 "(you have 0)"},
                                           RefusalCase{.name = "FewCandies",
                                                       .score = "0;200",
                                                       .upgrades = "0;0;0;0",
                                                       .notice = "You need more than 800 candies "
                                                                 "(you have 200)"},
                                           // The balance must be above the price.
                                           RefusalCase{.name = "ExactlyThePrice",
                                                       .score = "0;800",
                                                       .upgrades = "0;0;0;0",
                                                       .notice = "You need more than 800 candies "
                                                                 "(you have 800)"},
                                           RefusalCase{.name = "TopLevel",
                                                       .score = "0;5000",
                                                       .upgrades = "4;0;0;0",
                                                       .notice = "The shield is at its top level"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CardCase {
    int level;
    const char* multiplier;
    const char* shield;
    const char* price;
};

constexpr CardCase kCards[] = {
    {.level = 0,
     .multiplier = "Now \u00d71, next \u00d72",
     .shield = "Now 9 s, next 19 s",
     .price = "800 candies"},
    {.level = 3,
     .multiplier = "Now \u00d74, next \u00d75",
     .shield = "Now 39 s, next 49 s",
     .price = "800 candies"},
    {.level = 4,
     .multiplier = "Now \u00d75, the most",
     .shield = "Now 49 s, the most",
     .price = "Top level"},
    // A file may hold levels above the top: a stored 9 multiplies by 10 in a
    // run (it once said x10 here and multiplied by 5), and only the level
    // whose factor would not fit in an int stops there.
    {.level = 9,
     .multiplier = "Now \u00d710, the most",
     .shield = "Now 99 s, the most",
     .price = "Top level"},
    {.level = 2147483647,
     .multiplier = "Now \u00d72147483647, the most",
     .shield = "Now 2147483648 s, the most",
     .price = "Top level"},
    {.level = -5,
     .multiplier = "Now \u00d7-4, next \u00d7-3",
     .shield = "Now 0 s, next 0 s",
     .price = "800 candies"},
};

// The multiplier card once said "x2" at every level; level 4 multiplies by 5.
TEST_F(ShopScene, CardsShowWhatTheUpgradeDoesNowAndNext) {
    for (const CardCase& c : kCards) {
        SCOPED_TRACE(c.level);
        const std::string l = std::to_string(c.level);
        open("0;0", l + ";0;" + l + ";0");
        EXPECT_EQ(screens->text("UpgradesPanel/ButtonMultipler/Effect"), c.multiplier);
        EXPECT_EQ(screens->text("UpgradesPanel/ButtonShield/Effect"), c.shield);
        EXPECT_EQ(screens->text("UpgradesPanel/ButtonMultipler/Price"), c.price);
        EXPECT_EQ(screens->text("UpgradesPanel/ButtonMagnet/Price"), "800 candies");
        EXPECT_EQ(screens->text("UpgradesPanel/ButtonBonus/Effect"), "No effect on a run");
        Score::ResetForTests();
        UpgradeManager::ResetForTests();
    }
}

TEST_F(ShopScene, BackSavesAndGoesToTheMenu) {
    open("5;2000");
    screens->right();
    screens->submit();                                  // the magnet
    sandbox->writeFile(UpgradeManager::kFileName, "");  // what the way back must write again
    screens->back();
    EXPECT_EQ(sandbox->readFile(UpgradeManager::kFileName), "0;1;0;0;");
    screens->frames(2);
    EXPECT_EQ(screens->sceneName(), "Menu");
}

}  // namespace
}  // namespace velmora
