// The best run kept as a ghost: which run is the better one to keep, its
// file beside best_runs.json, and what is made of a file that cannot be used.
#include "core/ghost_run.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/best_runs.hpp"
#include "platform/storage/storage.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

using GhostRunTest = test::CoreFixture;

// Distance, win and candies are given freely and not worked out from the steps. With the default
// three steps the first value runs 2.0, 2.16, 2.32; the first flag is set on even steps and the
// second on step 1 alone, so neighbouring steps differ.
GhostRun run(int level, float reached, bool won, int candies, int steps = 3) {
    GhostRun r;
    r.level = level;
    r.reached = reached;
    r.won = won;
    r.candies = candies;
    for (int i = 0; i < steps; ++i) {
        r.steps.push_back({2.0f + 0.16f * static_cast<float>(i),
                           1.0f - 0.01f * static_cast<float>(i), -0.5f * static_cast<float>(i),
                           i % 2 == 0, i == 1});
    }
    return r;
}

TEST_F(GhostRunTest, TheFarthestRunAndAmongWinsTheOneWithMostCandiesIsKept) {
    struct Case {
        const char* name;
        GhostRun offered;
        GhostRun kept;
        bool beats;
    };
    // The distance decides first. Candies count only between two wins: 120 beats 110 there, yet 90
    // against 10 changes nothing when both runs ended at 0.5. An equal run does not replace the
    // kept one.
    const Case cases[] = {
        {"farther", run(3, 0.6f, false, 10), run(3, 0.5f, false, 40), true},
        {"shorter", run(3, 0.4f, false, 90), run(3, 0.5f, false, 10), false},
        {"a win over a death", run(3, 1.0f, true, 5), run(3, 0.9f, false, 80), true},
        {"a richer win", run(3, 1.0f, true, 120), run(3, 1.0f, true, 110), true},
        {"a poorer win", run(3, 1.0f, true, 100), run(3, 1.0f, true, 110), false},
        {"as far, no win", run(3, 0.5f, false, 90), run(3, 0.5f, false, 10), false},
        {"the same win", run(3, 1.0f, true, 110), run(3, 1.0f, true, 110), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.offered.beats(c.kept), c.beats) << c.name;
    }
}

TEST_F(GhostRunTest, SurvivesARoundTripInItsOwnFileBesideTheBestRuns) {
    GhostRun kept = run(7, 0.625f, false, 33, 500);
    // x otherwise climbs by 0.16 a step, so this puts a large jump each way into the run: 17.84,
    // then -3.5, then 18.16.
    kept.steps[100].x = -3.5f;
    ASSERT_TRUE(kept.save());
    EXPECT_EQ(GhostRun::fileName(7), "ghost_07.json");
    EXPECT_TRUE(sandbox->fileExists("/ghost_07.json"));
    const std::optional<GhostRun> loaded = GhostRun::load(7);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->level, 7);
    EXPECT_FLOAT_EQ(loaded->reached, 0.625f);
    EXPECT_EQ(loaded->candies, 33);
    ASSERT_EQ(loaded->steps.size(), kept.steps.size());
    for (std::size_t i = 0; i < kept.steps.size(); ++i) {
        // Saving loses a little precision, so a loaded step equals the rounded() step and not the
        // original. Checking all 500 shows that the error stays within 0.0005 and does not build
        // up along the run.
        EXPECT_EQ(loaded->steps[i], GhostRun::rounded(kept.steps[i])) << i;
        EXPECT_NEAR(loaded->steps[i].x, kept.steps[i].x, 0.0005f) << i;
    }
    for (const char* save : {"/score.jv", "/levels.jv", "/stars.jv", "/upgrade.jv"}) {
        EXPECT_FALSE(sandbox->fileExists(save)) << save;
    }
    EXPECT_FALSE(GhostRun::load(8)) << "each level its own";
}

TEST_F(GhostRunTest, AFileThatCannotBeUsedGivesNoGhostAndIsKeptAsideAtTheNextSave) {
    // A usable text for level 4, which two cases below spoil by adding to it.
    const std::string good = run(4, 0.5f, false, 3).toText();
    struct Case {
        const char* name;
        std::string text;
        bool keptAside;
    };
    // The level inside the text must match the one asked for, so a sound level 5 run is refused
    // under level 4's name. The oversized case only gains trailing spaces, which JSON allows, so
    // size is its one fault. The nested case cuts two characters off the good text before adding
    // to it, and so depends on how toText() ends.
    const Case cases[] = {
        {"not json", "{\"level\": 4, ", true},
        {"another level's", run(5, 0.5f, false, 3).toText(), true},
        {"a step cut short",
         R"({"level":4,"won":false,"candies":1,"reached":0.5,"start":[0,0],)"
         R"("steps":[1,2,3]})",
         true},
        {"a pose that is none",
         R"({"level":4,"won":false,"candies":1,"reached":0.5,)"
         R"("start":[0,0],"steps":[1,2,3,9]})",
         true},
        {"past the finish",
         R"({"level":4,"won":true,"candies":1,"reached":1.5,"start":[0,0],)"
         R"("steps":[]})",
         true},
        {"too large", good + std::string(GhostRun::kMaxBytes, ' '), true},
        {"nested too deep",
         good.substr(0, good.size() - 2) + ", \"x\": " + std::string(100, '[') +
             std::string(100, ']') + "}",
         true},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        sandbox->writeFile("/ghost_04.json", c.text);
        const std::string aside = engine::Storage::damagedPathFor(GhostRun::path(4));
        std::filesystem::remove(aside);
        EXPECT_FALSE(GhostRun::load(4)) << c.name;
        // The failed load gives no object to save through, so a run built anew is saved, and the
        // unusable file must still be moved aside and not overwritten.
        ASSERT_TRUE(run(4, 0.75f, false, 9).save());
        EXPECT_EQ(engine::Storage::exists(aside), c.keptAside) << c.name;
        if (c.keptAside) {
            EXPECT_EQ(engine::Storage::readAllText(aside), c.text) << c.name;
        }
        // Whatever stood there before, the new ghost must load from the usual path.
        ASSERT_TRUE(GhostRun::load(4)) << c.name;
    }
}

TEST_F(GhostRunTest, ARunTooLongToKeepIsNotSaved) {
    GhostRun endless = run(2, 0.3f, false, 0, 1);
    // One step over the limit is enough. The run is refused whole, not shortened to fit, and no
    // file is left behind.
    endless.steps.resize(GhostRun::kMaxSteps + 1);
    EXPECT_FALSE(endless.save());
    EXPECT_FALSE(sandbox->fileExists("/ghost_02.json"));
}

}  // namespace
}  // namespace velmora
