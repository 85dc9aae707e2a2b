// What the app hands the platform before it starts: the game's name, its
// house ad and the ad's loading time, so that the engine itself holds no word
// of the game. What a headless replay reports when its progress could not be
// saved, or when its level played the course laid out in code.
#include "app/game_app.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "app/save_notice.hpp"
#include "core/game_settings.hpp"
#include "platform/ads/ad_overlay.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/replay.hpp"
#include "platform/os/app_identity.hpp"
#include "platform/storage/storage.hpp"
#include "platform/storage/write_failures.hpp"
#include "scenes/asset_paths.hpp"
#include "support/game/core_fixture.hpp"
#include "support/platform/recording_painter.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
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

// --- a headless replay's report ---

// A replay of level `level` that does nothing for a few frames: it ends
// unfinished soon after, having saved what every start saves.
std::string idleReplay(const fs::path& folder, int level) {
    engine::Replay replay(engine::Replay::Header{VELMORA_VERSION, level, 1.0 / 60.0});
    replay.append(engine::ReplayFrame{}, 10);
    const std::string path = (folder / "idle.replay").string();
    EXPECT_EQ(replay.save(path), "");
    return path;
}

struct Report {
    int code = 0;
    std::string out;
    std::string err;
};

Report runReplay(const AppOptions& options) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Report report;
    report.code = GameApp(options).run();
    report.out = ::testing::internal::GetCapturedStdout();
    report.err = ::testing::internal::GetCapturedStderr();
    return report;
}

struct UnsavedCase {
    const char* name;
    // Spoils the data folder; returns the folder the game is given.
    std::function<fs::path(test::CoreSandbox&)> spoil;
    const char* reason;
};

void PrintTo(const UnsavedCase& c, std::ostream* os) {
    *os << c.name;
}

class UnsavedProgressTest : public test::CoreFixtureWith<::testing::TestWithParam<UnsavedCase>> {
  protected:
    void TearDown() override {
        if (held >= 0) {
            ::close(held);
        }
        CoreFixtureWith::TearDown();
    }
    int held = -1;
};

// The result line stays as it was; the next line says that nothing was
// saved and why, and the exit code says it too.
TEST_P(UnsavedProgressTest, IsReportedAfterTheResultAndInTheExitCode) {
    const UnsavedCase& c = GetParam();
    AppOptions options;
    options.headless = true;
    options.replay = idleReplay(sandbox->dataDir(), 1);
    options.dataDir = c.spoil(*sandbox).string();

    const Report report = runReplay(options);

    EXPECT_EQ(report.code, GameApp::kNotSaved) << report.out << report.err;
    EXPECT_EQ(report.out.find("result: unfinished level 1 candies 0"), 0u) << report.out;
    const std::string notSaved = std::string("\nprogress not saved: ") + c.reason + " (";
    EXPECT_NE(report.out.find(notSaved), std::string::npos) << report.out;
}

INSTANTIATE_TEST_SUITE_P(Causes, UnsavedProgressTest,
                         ::testing::Values(UnsavedCase{"DiskFull",
                                                       [](test::CoreSandbox& s) {
                                                           s.failWrites();
                                                           return s.dataDir();
                                                       },
                                                       "disk full"},
                                           UnsavedCase{"DataFolderIsAFile",
                                                       [](test::CoreSandbox& s) {
                                                           s.writeFile("/not-a-folder", "");
                                                           return s.dataDir() / "not-a-folder";
                                                       },
                                                       "the data folder is not a folder"}),
                         [](const ::testing::TestParamInfo<UnsavedCase>& info) {
                             return info.param.name;
                         });

TEST_F(CoreFixture, ASecondCopyOnTheFolderSaysSoAndSavesNothing) {
    sandbox->writeFile("/score.jv", "152;34");
    // The first copy: the lock file held through an open of its own.
    const std::string lockFile = "/" + std::string(GameSettings::kAppName) + ".lock";
    const int held = ::open(sandbox->pathOf(lockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    AppOptions options;
    options.headless = true;
    options.replay = idleReplay(sandbox->dataDir() / "..", 1);
    options.dataDir = sandbox->dataDir().string();

    const Report report = runReplay(options);
    ::close(held);

    EXPECT_EQ(report.code, GameApp::kNotSaved);
    EXPECT_NE(report.err.find("velmora: another copy of the game is using " +
                              sandbox->dataDir().string() + "; this one runs without saving\n"),
              std::string::npos)
        << report.err;
    EXPECT_NE(report.out.find("\nprogress not saved: another copy is using the data folder"),
              std::string::npos)
        << report.out;
    EXPECT_EQ(sandbox->readFile("/score.jv"), "152;34");
    EXPECT_FALSE(sandbox->fileExists("/levels.jv"));
}

TEST_F(CoreFixture, ASavedRunReportsAsBefore) {
    AppOptions options;
    options.headless = true;
    options.replay = idleReplay(sandbox->dataDir(), 1);
    options.dataDir = sandbox->dataDir().string();

    const Report report = runReplay(options);

    EXPECT_EQ(report.code, GameApp::kRunNotWon);
    EXPECT_EQ(report.out.find("result: unfinished level 1 candies 0"), 0u) << report.out;
    EXPECT_EQ(report.out.find("not saved"), std::string::npos) << report.out;
    EXPECT_TRUE(sandbox->fileExists("/levels.jv"));
}

struct CourseCase {
    const char* name;
    int level;
    const char* map;  // nullptr: no map at all
    const char* said;
};

void PrintTo(const CourseCase& c, std::ostream* os) {
    *os << c.name;
}

class BuiltInCourseTest : public test::CoreFixtureWith<::testing::TestWithParam<CourseCase>> {
  protected:
    void SetUp() override {
        CoreFixtureWith::SetUp();
        assets = sandbox->dataDir() / "assets";
        fs::create_directories(assets / "levels");
        ::setenv(kAssetsDirVariable, assets.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv(kAssetsDirVariable);
        CoreFixtureWith::TearDown();
    }
    fs::path assets;
};

// The replay was recorded on the level's map: on another course its result
// says nothing, and the line and the exit code say so.
TEST_P(BuiltInCourseTest, NamesTheCourseThatRanAndCannotBeJudged) {
    const CourseCase& c = GetParam();
    if (c.map != nullptr) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.tmj", c.level);
        std::ofstream(assets / "levels" / name) << c.map;
    }
    AppOptions options;
    options.headless = true;
    options.replay = idleReplay(sandbox->dataDir(), c.level);

    const Report report = runReplay(options);

    EXPECT_EQ(report.code, GameApp::kBadReplay) << report.out << report.err;
    const std::string line =
        "result: unfinished level " + std::to_string(c.level) + " (" + c.said + ") candies ";
    EXPECT_EQ(report.out.find(line), 0u) << report.out;
    EXPECT_NE(report.err.find("cannot be judged"), std::string::npos) << report.err;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, BuiltInCourseTest,
    ::testing::Values(CourseCase{"Refused", 1, "not a map", "built-in course: map refused"},
                      CourseCase{"Missing", 2, nullptr, "built-in course: map missing"}),
    [](const ::testing::TestParamInfo<CourseCase>& info) { return info.param.name; });

// --- the window's notice ---

TEST_F(CoreFixture, AFailedSaveBringsUpTheNoticeForAFewSeconds) {
    SaveNotice::reset();
    engine::testing::RecordingPainter painter;
    SaveNotice::update();
    SaveNotice::draw(painter);
    EXPECT_FALSE(SaveNotice::visible());
    EXPECT_TRUE(painter.texts.empty());

    sandbox->failWrites();
    EXPECT_THROW(engine::Storage::writeAllText(sandbox->pathOf("/score.jv"), "1;1"),
                 std::runtime_error);
    SaveNotice::update();
    SaveNotice::draw(painter);
    ASSERT_TRUE(SaveNotice::visible());
    EXPECT_EQ(SaveNotice::text(), "Progress could not be saved: disk full");
    EXPECT_NE(painter.findText("Progress could not be saved: disk full"), nullptr);

    engine::Engine::instance().frame(SaveNotice::kShownSeconds + 0.1);
    EXPECT_FALSE(SaveNotice::visible());
    SaveNotice::reset();
}

}  // namespace
}  // namespace velmora
