// The best run of each level: kept only when a run gets farther, in a file
// of its own, and read back whatever the file holds.
#include "core/best_runs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "core/options.hpp"
#include "platform/storage/storage.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using BestRunsTest = test::CoreFixture;

// record() answers true only when the kept value rises. After 0.4, both 0.25 and a second 0.4 are
// refused, so a tie is no new best.
TEST_F(BestRunsTest, OnlyARunThatGetsFartherMovesTheBest) {
    BestRuns runs;
    EXPECT_EQ(runs.best(3), 0.0f) << "never played";
    EXPECT_TRUE(runs.record(3, 0.4f));
    EXPECT_FALSE(runs.record(3, 0.25f));
    EXPECT_FALSE(runs.record(3, 0.4f));
    EXPECT_FLOAT_EQ(runs.best(3), 0.4f);
    // A value above 1 is accepted and cut down to 1, so 2.0 beats the kept 0.4 but reads back as
    // 1.0.
    EXPECT_TRUE(runs.record(3, 2.0f)) << "past the finish is the finish";
    EXPECT_FLOAT_EQ(runs.best(3), 1.0f);
    EXPECT_EQ(runs.best(4), 0.0f) << "each level its own";
}

// Levels 0 and 21 are refused, as are a NaN and a negative distance on a level that does exist.
// Comparing the whole object with a fresh one at the end shows that a refused call leaves no trace
// on any level.
TEST_F(BestRunsTest, NoLevelOrNoNumberRecordsNothing) {
    BestRuns runs;
    EXPECT_FALSE(runs.record(0, 0.5f));
    EXPECT_FALSE(runs.record(21, 0.5f));
    EXPECT_FALSE(runs.record(5, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(runs.record(5, -1.0f));
    EXPECT_EQ(runs, BestRuns{});
}

TEST_F(BestRunsTest, SurvivesARoundTripInItsOwnFile) {
    BestRuns runs;
    // Both 1.0 and 0.625 (5/8) have exact binary forms, so the whole-object comparison after
    // loading is not troubled by decimal rounding.
    runs.record(1, 1.0f);
    runs.record(7, 0.625f);
    ASSERT_TRUE(runs.save());
    EXPECT_TRUE(sandbox->fileExists("/best_runs.json"));
    EXPECT_EQ(BestRuns::load(), runs);
    // None of the save files or the options is touched.
    for (const char* other : {"/score.jv", "/levels.jv", "/stars.jv", "/upgrade.jv"}) {
        EXPECT_FALSE(sandbox->fileExists(other)) << other;
    }
    EXPECT_FALSE(sandbox->fileExists(std::string("/") + Options::kFileName));
}

// Each entry is judged by itself. A number outside 0 to 1 reads as the nearer end (7 as 1, -3 as
// 0), while text or a malformed key counts as never played. An entry for level 21 does not cost
// level 2 its 0.25.
TEST_F(BestRunsTest, ReadsWhatItCanOfAnyFile) {
    struct Case {
        const char* text;
        int level;
        float best;
    };
    const Case cases[] = {
        {.text = R"({"2": 0.5})", .level = 2, .best = 0.5f},
        {.text = R"({"2": 7})", .level = 2, .best = 1.0f},
        {.text = R"({"2": -3})", .level = 2, .best = 0.0f},
        {.text = R"({"2": "far"})", .level = 2, .best = 0.0f},
        {.text = R"({"21": 0.5, "2": 0.25})", .level = 2, .best = 0.25f},
        {.text = R"({"02x": 0.5})", .level = 2, .best = 0.0f},
        {.text = R"([0.5])", .level = 1, .best = 0.0f},
        {.text = "not json", .level = 1, .best = 0.0f},
    };
    for (const Case& c : cases) {
        sandbox->writeFile("/best_runs.json", c.text);
        EXPECT_FLOAT_EQ(BestRuns::load().best(c.level), c.best) << c.text;
    }
}

// A file that could not be used whole survives the next save, beside the new one.
TEST_F(BestRunsTest, AFileThatCouldNotBeUsedWholeIsKeptAsideAtTheNextSave) {
    // The text is a std::string because one case holds a NUL in its middle: 9 characters of JSON,
    // the NUL and 10 more make the 20 given. A plain C string would end at the NUL and look like a
    // whole file.
    struct Case {
        std::string text;
        bool keptAside;
    };
    // The padded case is well-formed JSON whose padding alone is kMaxBytes long, so its size is
    // what rules it out. The "99" case parses too, but holds an entry that has no level to go to.
    // An empty file has nothing worth keeping.
    const Case cases[] = {
        {.text = R"({"3": 0.5})", .keptAside = false},
        {.text = "", .keptAside = false},
        {.text = R"({"3": 0.5)", .keptAside = true},
        {.text = R"({"3": 0.5, "99": 1})", .keptAside = true},
        {.text = R"({"3": 0.5, "pad": ")" + std::string(BestRuns::kMaxBytes, ' ') + "\"}",
         .keptAside = true},
        // Whole before the NUL, but a NUL and more cannot be part of the file.
        {.text = std::string("{\"1\":0.5}\0more bytes", 20), .keptAside = true},
        {.text = "{\"3\": " + std::string(64, '[') + "0.5" + std::string(64, ']') + "}",
         .keptAside = true},
    };
    for (const Case& c : cases) {
        sandbox->writeFile("/best_runs.json", c.text);
        const std::string aside = engine::Storage::damagedPathFor(BestRuns::path());
        // The cases share one aside path, so a copy left by the case before would make the check
        // below pass or fail wrongly. Removing a file that is not there is no error.
        std::filesystem::remove(aside);
        BestRuns loaded = BestRuns::load();
        loaded.record(4, 0.75f);
        // The save goes through the object that load() returned, with one more level recorded, as
        // a game that found a damaged file would do.
        ASSERT_TRUE(loaded.save());
        ASSERT_EQ(engine::Storage::exists(aside), c.keptAside) << c.text.substr(0, 40);
        if (c.keptAside) {
            EXPECT_EQ(engine::Storage::readAllText(aside), c.text);
        }
        EXPECT_FLOAT_EQ(BestRuns::load().best(4), 0.75f);
    }
}

TEST_F(BestRunsTest, AMissingFileGivesNoBests) {
    EXPECT_EQ(BestRuns::load(), BestRuns{});
}

}  // namespace
}  // namespace velmora
