// The consent screen as the game builds it: nothing is lit at first and no
// key press answers (or opens anything) for the player, both answers are one
// move away and weigh the same, Back declines, and the privacy policy is the
// page that ships with the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "platform/os/os.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_sprite.hpp"
#include "scenes/asset_paths.hpp"
#include "support/game/screen_driver.hpp"

namespace velmora {
namespace {

using test::Walk;

class ConsentScreen : public test::ScreenFixtureWith<::testing::TestWithParam<Walk>> {
  protected:
    Walk walkFor() const override { return GetParam(); }
    void SetUp() override {
        test::ScreenFixtureWith<::testing::TestWithParam<Walk>>::SetUp();
        engine::Os::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        screens->open("Consent");
    }
    std::vector<std::string> opened;
};

// The screen comes at every start, and a returning player's Enter is a
// reflex: nothing is lit at first, and the first Enter only lights an answer
// (the one that shares nothing). It used to open the privacy policy in a
// browser over the game.
TEST_P(ConsentScreen, TheFirstSubmitOnlyLightsAnAnswer) {
    EXPECT_EQ(screens->highlighted(), "");
    screens->submit();
    screens->frames(40);
    EXPECT_EQ(screens->sceneName(), "Consent");
    EXPECT_TRUE(opened.empty()) << opened.front();
    EXPECT_FALSE(GameManager::Instance().PersonalizeAds());
    EXPECT_EQ(screens->highlighted(), "NoButton");
    screens->submit();
    screens->frames(40);
    EXPECT_EQ(screens->sceneName(), "Menu");
    EXPECT_FALSE(GameManager::Instance().PersonalizeAds());
    EXPECT_TRUE(opened.empty());
}

TEST_P(ConsentScreen, BackDeclines) {
    screens->back();
    screens->frames(40);
    EXPECT_EQ(screens->sceneName(), "Menu");
    EXPECT_FALSE(GameManager::Instance().PersonalizeAds());
}

INSTANTIATE_TEST_SUITE_P(Walks, ConsentScreen,
                         ::testing::Values(Walk::Pointer, Walk::Arrows, Walk::Remote),
                         [](const auto& info) { return test::walkName(info.param); });

struct AnswerCase {
    const char* name;
    void (*reach)(test::ScreenDriver&);
    bool agreed;
};

const AnswerCase kAnswers[] = {
    {"Yes", [](test::ScreenDriver& s) { s.down(); }, true},
    {"No", [](test::ScreenDriver& s) { s.down(), s.right(); }, false},
};

class ConsentAnswer : public test::ScreenFixtureWith<::testing::TestWithParam<AnswerCase>> {};

// Either answer is one move from the start, and so is the policy.
TEST_P(ConsentAnswer, EachAnswerIsOneMoveAwayAndLeadsToTheMenu) {
    screens->open("Consent");
    ASSERT_EQ(screens->highlighted(), "");
    GetParam().reach(*screens);
    EXPECT_EQ(screens->highlighted(), std::string(GetParam().name) + "Button");
    screens->submit();
    screens->frames(40);
    EXPECT_EQ(screens->sceneName(), "Menu");
    EXPECT_EQ(GameManager::Instance().PersonalizeAds(), GetParam().agreed);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

using ConsentLayout = test::ScreenFixture;

TEST_F(ConsentLayout, ThePolicyIsOneMoveAwayAndOpensOnlyWhenChosen) {
    std::vector<std::string> opened;
    engine::Os::setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    screens->open("Consent");
    screens->right();
    EXPECT_EQ(screens->highlighted(), "PolicyButton");
    EXPECT_TRUE(opened.empty());
    screens->submit();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(screens->sceneName(), "Consent");
}

TEST_F(ConsentLayout, BothAnswersLookAlikeAndTheTextSaysWhenAnAdComes) {
    screens->open("Consent");
    const auto face = [this](const char* b) {
        return screens->ui(std::string("ConsentPanel/") + b)
            .getComponent<engine::UiSprite>()
            ->color;
    };
    EXPECT_EQ(face("YesButton"), face("NoButton"));
    bool said = false;
    for (engine::GameObject* line : screens->ui("ConsentPanel").children()) {
        const std::string text = screens->text("ConsentPanel/" + line->name());
        said = said || text.find("After a lost level, an ad may be shown") != std::string::npos;
    }
    EXPECT_TRUE(said);
}

// The page tells the truth about this build: the four save files, the
// options and the log, all kept on the computer, and house ads that collect
// nothing.
TEST_F(ConsentLayout, ThePrivacyPageShipsWithTheGameAndNamesWhatItKeeps) {
    std::ifstream file(privacyPolicyPage());
    ASSERT_TRUE(file) << privacyPolicyPage();
    std::stringstream page;
    page << file.rdbuf();
    for (const char* word : {"score.jv", "levels.jv", "stars.jv", "upgrade.jv", "options.json",
                             "velmora.log", "Nothing", "collect nothing"}) {
        EXPECT_NE(page.str().find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace velmora
