// What the app hands the platform before it starts: the game's name, its
// house ad and the ad's loading time, so that the engine itself holds no word
// of the game. What a headless replay reports when its progress could not be
// saved, or when its level played the course laid out in code.
#include "app/game_app.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/save_notice.hpp"
#include "app_run.hpp"
#include "core/game_settings.hpp"
#include "menus/privacy_policy.hpp"
#include "platform/ads/ad_overlay.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/replay.hpp"
#include "platform/os/app_identity.hpp"
#include "platform/os/os.hpp"
#include "platform/storage/storage.hpp"
#include "platform/storage/write_failures.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"
#include "scenes/reset_all.hpp"
#include "support/game/core_fixture.hpp"
#include "support/platform/fake_browser.hpp"
#include "support/platform/recording_painter.hpp"
#include "support/platform/scratch_folder.hpp"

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

using Report = test::AppRun;

Report runReplay(const AppOptions& options) {
    return test::runApp(options);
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

// The notice's box takes in its whole line, within the canvas, however long
// the line is: the other copy's notice is longer than the box's least width,
// and a reason of a few hundred characters is set smaller.
TEST_F(CoreFixture, TheNoticesBoxHoldsItsWholeLine) {
    const std::string lines[] = {
        "Progress could not be saved: disk full",
        "Another copy of the game is running: progress will not be saved",
        SaveNotice::textFor(std::string(300, 'w')),
    };
    for (const std::string& line : lines) {
        SaveNotice::reset();
        engine::testing::RecordingPainter painter;
        SaveNotice::show(line);
        SaveNotice::draw(painter);
        const engine::testing::TextCall* text = painter.findText(line);
        ASSERT_NE(text, nullptr) << line;
        float left = 1e9f;
        float right = -1e9f;
        for (const engine::PainterVertex& v : painter.vertices) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
        }
        const float width = painter.measureText(line, text->size, true).x;
        EXPECT_GE(left, 0.0f) << line;
        EXPECT_LE(right, 1280.0f) << line;
        EXPECT_LE(left + 16.0f, text->anchor.x - width * 0.5f) << line;
        EXPECT_GE(right - 16.0f, text->anchor.x + width * 0.5f) << line;
    }
    SaveNotice::reset();
}

// --- the data folder: what a start finds there, and saving on whatever it finds ---

struct FolderCase {
    const char* name;
    // Puts something in the folder's way before the run.
    std::function<void(test::CoreSandbox&)> spoil;
    int code;         // of level 1's proof run (0: won and saved; 4: not saved)
    const char* err;  // a line stderr must hold; "" for none
    std::function<void(test::CoreSandbox&)> check;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFolderTest : public test::CoreFixtureWith<::testing::TestWithParam<FolderCase>> {};

TEST_P(DataFolderTest, AStartSavesOnWhatItFindsOrSaysWhyNot) {
    const FolderCase& c = GetParam();
    sandbox->writeFile("/score.jv", "152;34");
    c.spoil(*sandbox);
    AppOptions options;
    options.headless = true;
    options.replay = (fs::path(VELMORA_SOURCE_DIR) / "assets/replays/level01.replay").string();
    options.dataDir = sandbox->dataDir().string();

    const Report report = runReplay(options);

    EXPECT_EQ(report.code, c.code) << report.out << report.err;
    if (*c.err != '\0') {
        EXPECT_NE(report.err.find(c.err), std::string::npos) << report.err;
    }
    c.check(*sandbox);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderTest,
    ::testing::Values(
        // Without the lock no copy could tell that another one saves there
        // too: this one saves nothing, and says why.
        FolderCase{"TheLockFileIsAFolder",
                   [](test::CoreSandbox& s) { fs::create_directory(s.dataDir() / "velmora.lock"); },
                   GameApp::kNotSaved, "velmora: cannot lock the data folder (cannot use ",
                   [](test::CoreSandbox& s) {
                       EXPECT_EQ(s.readFile("/score.jv"), "152;34");
                       EXPECT_FALSE(s.fileExists("/levels.jv"));
                   }},
        // A damaged copy that cannot go under its usual name goes under the
        // next: the saves go on.
        FolderCase{"TheDamagedNameIsAFolder",
                   [](test::CoreSandbox& s) {
                       s.writeFile("/best_runs.json", "[1,2]");
                       fs::create_directory(s.dataDir() / "best_runs.json.damaged");
                       s.writeFile("/best_runs.json.damaged/in the way", "");
                   },
                   0, "",
                   [](test::CoreSandbox& s) {
                       EXPECT_EQ(s.readFile("/best_runs.json.damaged.2"), "[1,2]");
                       EXPECT_NE(s.readFile("/best_runs.json").find("\"1\": 1.0"),
                                 std::string::npos);
                       EXPECT_NE(s.readFile("/score.jv"), "152;34");
                   }},
        // Bytes that cannot be part of a JSON file make it damaged: kept aside,
        // not read as the part before them.
        FolderCase{"ANulInTheBestRuns",
                   [](test::CoreSandbox& s) {
                       s.writeFile("/best_runs.json", std::string("{\"1\":0.5}\0more", 15));
                   },
                   0, "",
                   [](test::CoreSandbox& s) {
                       EXPECT_EQ(s.readFile("/best_runs.json.damaged"),
                                 std::string("{\"1\":0.5}\0more", 15));
                   }},
        // Only the program's own temporary files go at the start.
        FolderCase{"TemporaryFilesOfOthers",
                   [](test::CoreSandbox& s) {
                       s.writeFile("/.notours.tmp", "theirs");
                       s.writeFile("/.score.jv.tmp", "theirs");
                       s.writeFile("/.velmora.score.jv.4711-1.tmp", "ours");
                   },
                   0, "",
                   [](test::CoreSandbox& s) {
                       EXPECT_EQ(s.readFile("/.notours.tmp"), "theirs");
                       EXPECT_EQ(s.readFile("/.score.jv.tmp"), "theirs");
                       EXPECT_FALSE(s.fileExists("/.velmora.score.jv.4711-1.tmp"));
                   }}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

// A start with no folder named anywhere, from a folder of its own: HOME,
// XDG_DATA_HOME and VELMORA_DATA_DIR unset while it lives.
class NoFolderNamed {
  public:
    NoFolderNamed() : before_(fs::current_path()) {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "VELMORA_DATA_DIR"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(
                name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        engine::Storage::setDataDirectory("");
        fs::current_path(started_.path());
    }
    ~NoFolderNamed() {
        fs::current_path(before_);
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            }
        }
    }
    const fs::path& workingDirectory() const { return started_.path(); }

  private:
    engine::test::ScratchFolder started_{"velmora-cwd"};
    fs::path before_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Neither XDG_DATA_HOME nor HOME names a folder: the game says so once, runs
// without saving, and the end says so too; nothing lands in the folder it
// was started from.
TEST_F(CoreFixture, WithNoDataFolderTheGameSaysSoOnceAndSavesNothing) {
    NoFolderNamed environment;
    AppOptions options;
    options.headless = true;
    options.frames = 30;
    options.level = 1;

    const Report report = runReplay(options);

    EXPECT_EQ(report.code, GameApp::kNotSaved) << report.err;
    const std::string said = "no data folder: neither XDG_DATA_HOME nor HOME names one";
    const std::size_t first = report.err.find(said);
    EXPECT_NE(first, std::string::npos) << report.err;
    EXPECT_EQ(report.err.find(said, first + 1), std::string::npos) << "said once: " << report.err;
    EXPECT_NE(report.err.find("progress not saved: no data folder"), std::string::npos)
        << report.err;
    EXPECT_TRUE(fs::is_empty(environment.workingDirectory()));
}

// --- what a run prints ---

// A start says nothing unless something is wrong; --verbose shows the rest,
// which the log file keeps either way.
TEST_F(CoreFixture, AStartIsQuietUnlessAskedToTellMore) {
    for (bool verbose : {false, true}) {
        AppOptions options;
        options.headless = true;
        options.frames = 5;
        options.level = 1;
        options.verbose = verbose;
        options.dataDir = sandbox->dataDir().string();

        const Report report = runReplay(options);

        EXPECT_EQ(report.code, 0);
        if (verbose) {
            EXPECT_NE(report.err.find("[velmora info] started in scene"), std::string::npos)
                << report.err;
        } else {
            EXPECT_EQ(report.err, "");
        }
        EXPECT_NE(sandbox->readFile("/velmora.log").find("[info] started in scene"),
                  std::string::npos);
        resetAll();
    }
}

// A replay that never leaves the consent screen names it; and a headless run
// starts no browser, whatever page its screens ask for.
TEST_F(CoreFixture, AHeadlessRunOnTheConsentScreenNamesItAndOpensNothing) {
    engine::test::FakeBrowser browser;
    AppOptions options;
    options.headless = true;
    options.replay = idleReplay(sandbox->dataDir(), kConsentSceneIndex);
    options.dataDir = sandbox->dataDir().string();

    const Report report = runReplay(options);

    EXPECT_EQ(report.out.rfind("result: unfinished the consent screen candies 0 ", 0), 0u)
        << report.out;
    EXPECT_FALSE(engine::Os::browserAllowed());
    EXPECT_FALSE(PrivacyPolicy::open(privacyPolicyPage()));
    EXPECT_FALSE(engine::Os::openUrl("https://velmora.example/privacy"));
    EXPECT_EQ(browser.opened(), 0);
}

// --- replays that are no files ---

TEST_F(CoreFixture, AReplayFromADeviceIsRefusedAtOnceAndOneFromAPipeIsPlayed) {
    AppOptions options;
    options.headless = true;
    options.dataDir = sandbox->dataDir().string();
    options.replay = "/dev/zero";
    Report report = runReplay(options);
    EXPECT_EQ(report.code, GameApp::kBadReplay);
    EXPECT_EQ(report.err, "velmora: cannot read /dev/zero: a device, not a file or a pipe\n");

    // Level 1's proof run through a pipe, as another program would hand it over.
    const std::string text =
        engine::test::contentOf(fs::path(VELMORA_SOURCE_DIR) / "assets/replays/level01.replay");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        const char* at = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t n = ::write(ends[1], at, left);
            if (n <= 0) {
                break;
            }
            at += n;
            left -= static_cast<std::size_t>(n);
        }
        ::close(ends[1]);
    });
    options.replay = "/proc/self/fd/" + std::to_string(ends[0]);
    report = runReplay(options);
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(report.out.rfind("result: won level 1 ", 0), 0u) << report.out << report.err;
}

}  // namespace
}  // namespace velmora
