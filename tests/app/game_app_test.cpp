// What the app hands the platform before it starts: the game's name, its
// house ad and the ad's loading time, so that the engine itself holds no word
// of the game.
#include "app/game_app.hpp"

#include <gtest/gtest.h>

#include "core/game_settings.hpp"
#include "platform/ads/ad_overlay.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/os/app_identity.hpp"
#include "platform/storage/storage.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using test::CoreFixture;

TEST_F(CoreFixture, TheAppNamesTheGameAndWritesItsHouseAdBeforeItRuns) {
    ASSERT_EQ(engine::AppIdentity::name(), engine::AppIdentity::kDefaultName);
    ASSERT_TRUE(engine::AdOverlay::card().title.empty());

    AppOptions options;
    options.headless = true;
    options.frames = 1;
    options.dataDir = sandbox->dataDir().string();
    ASSERT_EQ(GameApp(options).run(), 0);

    EXPECT_EQ(engine::AppIdentity::name(), "velmora");
    EXPECT_EQ(engine::Storage::dataDirectoryVariable(), "VELMORA_DATA_DIR");
    EXPECT_EQ(engine::Storage::logFileName(), "velmora.log");
    EXPECT_TRUE(sandbox->fileExists("/velmora.log"));
    const engine::AdOverlay::Card& card = engine::AdOverlay::card();
    EXPECT_EQ(card.title, GameSettings::kHouseAdTitle);
    EXPECT_EQ(card.message, GameSettings::kHouseAdMessage);
    EXPECT_EQ(card.pictureArt, GameSettings::kHouseAdPicture);
    EXPECT_EQ(engine::HouseAds::loadDelay(), GameSettings::kHouseAdLoadDelaySeconds);
}

}  // namespace
}  // namespace velmora
