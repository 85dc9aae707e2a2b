// Music by scene: each world's levels play the world's own tune, the menus
// theirs, and the player's jingles hold the tune under them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/world.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "scenes/build_list.hpp"
#include "scenes/level_scene.hpp"
#include "sound/sound_bank.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

class LevelMusicTest : public test::CoreFixtureWith<::testing::TestWithParam<int>> {
  protected:
    void SetUp() override {
        CoreFixtureWith::SetUp();
        registerGameScenes(engine::Engine::instance().scenes());
    }
    static std::string tuneOf(int buildIndex) {
        engine::Engine::instance().scenes().openNow(buildIndex);
        engine::Engine::instance().runHeadlessFrames(1);
        return engine::AudioDevice::currentMusic();
    }
};

// The first level of each world: the map says which world it lies in.
TEST_P(LevelMusicTest, ALevelPlaysItsWorldsOwnTune) {
    const int level = GetParam();
    const std::string tune = tuneOf(level);
    EXPECT_EQ(tune, worldTune(worldOfLevel(level))) << "level " << level;
    EXPECT_NE(SoundBank::tune(tune), nullptr) << tune;
    // The jingles played on the player's source hold the tune well under them.
    engine::GameObject* player = engine::Scenes::active().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_LE(player->getComponent<engine::AudioSource>()->musicUnder, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Worlds, LevelMusicTest, ::testing::Values(1, 5, 9, 13, 17));

TEST(WorldTuneTest, EveryWorldHasATuneOfItsOwnAndNoneIsTheMenus) {
    std::set<std::string> tunes = {"MenuMusic"};
    for (World world : kWorlds) {
        const std::string tune(worldTune(world));
        EXPECT_NE(SoundBank::tune(tune), nullptr) << tune;
        EXPECT_TRUE(tunes.insert(tune).second) << tune << " is played twice";
    }
}

}  // namespace
}  // namespace velmora
