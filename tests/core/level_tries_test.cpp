// The tries of each level and whether it was won, which open a level's
// Watch choice: counted, kept in a file of their own, read back whatever the
// file holds.
#include "core/level_tries.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/storage/storage.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using LevelTriesTest = test::CoreFixture;

// Two tries leave level 2 closed and the third opens it. Level 3 opens by its win alone, with no
// try counted.
TEST_F(LevelTriesTest, ALevelMayBeWatchedOnceWonOrTriedThreeTimes) {
    LevelTries tries;
    EXPECT_FALSE(tries.mayWatch(2));
    tries.countTry(2);
    tries.countTry(2);
    EXPECT_FALSE(tries.mayWatch(2));
    tries.countTry(2);
    EXPECT_EQ(tries.tries(2), 3);
    EXPECT_TRUE(tries.mayWatch(2));
    EXPECT_FALSE(tries.mayWatch(3));
    tries.markWon(3);
    EXPECT_TRUE(tries.mayWatch(3));
    // Levels 0 and 21 are out of range: writing to them is ignored, and asking about them gives 0
    // or false.
    tries.countTry(0);
    tries.markWon(21);
    EXPECT_EQ(tries.tries(0), 0);
    EXPECT_FALSE(tries.won(21));
}

TEST_F(LevelTriesTest, SurvivesARoundTripInItsOwnFile) {
    LevelTries tries;
    tries.countTry(1);
    tries.markWon(1);
    // Level 20 is the last one accepted. It is tried but not won, so the file must carry both
    // states of the win.
    tries.countTry(20);
    ASSERT_TRUE(tries.save());
    EXPECT_TRUE(sandbox->fileExists("/level_tries.json"));
    EXPECT_EQ(LevelTries::load(), tries);
    for (const char* save : {"/score.jv", "/levels.jv", "/stars.jv", "/upgrade.jv"}) {
        EXPECT_FALSE(sandbox->fileExists(save)) << save;
    }
}

TEST_F(LevelTriesTest, ReadsWhatItCanOfAnyFileAndKeepsTheRestAside) {
    struct Case {
        std::string text;
        int level;
        int tries;
        bool won;
        bool keptAside;
    };
    // A missing "won" means not won, but one of the wrong type voids its whole entry, tries
    // included. A bad entry for level 2 leaves level 3's count standing. A count too large for an
    // int is held at 2147483647 and does not mark the file as damaged. In the NUL case the length
    // 20 is 19 characters of sound JSON plus the NUL itself; without it the string would stop
    // short and be a good file.
    const Case cases[] = {
        {R"({"2": {"tries": 4, "won": true}})", 2, 4, true, false},
        {R"({"2": {"tries": 4}})", 2, 4, false, false},
        {R"({"2": {"tries": -1}, "3": {"tries": 1}})", 3, 1, false, true},
        {R"({"2": {"tries": "many"}})", 2, 0, false, true},
        {R"({"2": {"tries": 1, "won": "yes"}})", 2, 0, false, true},
        {R"({"2": 5})", 2, 0, false, true},
        {R"({"22": {"tries": 5}})", 2, 0, false, true},
        {R"({"2": {"tries": 99999999999}})", 2, 2147483647, false, false},
        {R"([1, 2])", 2, 0, false, true},
        {"{\"2\": ", 2, 0, false, true},
        {std::string(LevelTries::kMaxBytes + 1, ' '), 2, 0, false, true},
        // Nested past the limit of every JSON file the game reads: refused whole.
        {"{\"2\": {\"tries\": 4, \"x\": " + std::string(100, '[') + std::string(100, ']') + "}}", 2,
         0, false, true},
        {std::string("{\"2\": {\"tries\": 4}}\0", 20), 2, 0, false, true},
        {"", 2, 0, false, false},
    };
    for (const Case& c : cases) {
        sandbox->writeFile("/level_tries.json", c.text);
        const std::string aside = engine::Storage::damagedPathFor(LevelTries::path());
        // Clears what an earlier case set aside, so that the check below speaks of this case only.
        std::filesystem::remove(aside);
        LevelTries loaded = LevelTries::load();
        EXPECT_EQ(loaded.tries(c.level), c.tries) << c.text.substr(0, 40);
        EXPECT_EQ(loaded.won(c.level), c.won) << c.text.substr(0, 40);
        // No case mentions level 9, so its count must be exactly 1 after the save and a new load,
        // whatever the old file held.
        loaded.countTry(9);
        ASSERT_TRUE(loaded.save());
        EXPECT_EQ(engine::Storage::exists(aside), c.keptAside) << c.text.substr(0, 40);
        EXPECT_EQ(LevelTries::load().tries(9), 1);
    }
}

}  // namespace
}  // namespace velmora
