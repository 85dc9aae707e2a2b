// The privacy page that comes with the game names every file the game
// writes into its data folder. The game is run on a folder that makes it
// write all it can (saves to keep aside as damaged copies, one of them under
// a further name, a log at its limit), and every name it leaves there must
// be on the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "app/game_app.hpp"
#include "core/game_settings.hpp"
#include "core/options.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "support/game/core_fixture.hpp"
#include "support/platform/scratch_folder.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::CoreFixture;

// The page's text with its tags left out, and the names in its <code>.
struct Page {
    std::string text;
    std::set<std::string> codes;
};

Page privacyPage() {
    const std::string html = engine::test::contentOf(fs::path(VELMORA_SOURCE_DIR) / "assets" /
                                                     GameSettings::kPrivacyPolicyPage);
    Page page;
    page.text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    const std::regex code("<code>([^<]*)</code>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), code);
         it != std::sregex_iterator(); ++it) {
        page.codes.insert((*it)[1]);
    }
    return page;
}

// Whether the page names the file: by its own name, or as what it is a
// damaged copy or the old log of.
void expectNamed(const Page& page, const std::string& name) {
    std::smatch parts;
    if (std::regex_match(name, parts, std::regex(R"((.+)\.damaged(\.(\d+))?)"))) {
        EXPECT_TRUE(page.codes.count(parts[1]) != 0) << name << ": a copy of what?";
        EXPECT_NE(page.text.find(".damaged"), std::string::npos) << name;
        if (parts[3].matched) {
            EXPECT_TRUE(page.codes.count(".damaged.2") != 0 && page.codes.count(".damaged.10") != 0)
                << name;
        }
        return;
    }
    EXPECT_TRUE(page.codes.count(name) != 0) << name << " is written and not named on the page";
}

TEST_F(CoreFixture, ThePrivacyPageNamesEveryFileTheGameWritesIntoTheDataFolder) {
    sandbox->writeFile("/score.jv", "1;2;3");
    sandbox->writeFile("/best_runs.json", "[1]");
    fs::create_directory(sandbox->dataDir() / "best_runs.json.damaged");
    sandbox->writeFile("/best_runs.json.damaged/in the way", "");
    sandbox->writeFile("/options.json", "not json");
    sandbox->writeFile("/" + std::string(GameSettings::kAppName) + ".log",
                       std::string(engine::Log::kMaxFileBytes, 'x'));
    AppOptions options;
    options.headless = true;
    options.dataDir = sandbox->dataDir().string();
    options.replay = (fs::path(VELMORA_SOURCE_DIR) / "assets/replays/level01.replay").string();
    ::testing::internal::CaptureStdout();
    const int code = GameApp(options).run();
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0) << "level 1's proof run";
    // What the options panel does in a window.
    Options::load().save();

    const Page page = privacyPage();
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(sandbox->dataDir())) {
        written.insert(entry.path().filename().string());
    }
    for (const char* expected :
         {"score.jv", "score.jv.damaged", "levels.jv", "stars.jv", "upgrade.jv", "options.json",
          "options.json.damaged", "best_runs.json", "best_runs.json.damaged.2", "ghost_01.json",
          "level_tries.json", "velmora.log", "velmora.log.1", "velmora.lock"}) {
        EXPECT_TRUE(written.count(expected) != 0) << expected
                                                  << " was not written: the test "
                                                     "no longer makes the game write it";
    }
    for (const std::string& name : written) {
        expectNamed(page, name);
    }
    // The temporary names of a save, which a crash may leave for the next start.
    expectNamed(page, ".velmora.score.jv.1234-1.tmp");
    EXPECT_TRUE(engine::Storage::isTemporaryName(".velmora.score.jv.1234-1.tmp"));
}

// The browser build keeps the same files in the browser's storage and sends
// nothing; the page says so beside the desktop's folders.
TEST(PrivacyPageTest, SaysWhatTheBrowserKeepsAndThatNothingIsSent) {
    const Page page = privacyPage();
    for (const char* said : {"IndexedDB", "What the browser keeps", "never leave it",
                             "the page sends nothing anywhere", "~/.local/share/velmora/"}) {
        EXPECT_NE(page.text.find(said), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace velmora
