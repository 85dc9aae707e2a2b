// The log file stays within its limit: past it, the old file becomes
// "<file>.1" and a new one starts.
#include "platform/storage/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/platform/scratch_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::contentOf;

// Checks how the log moves a full file aside, using limits small enough to reach with a few lines.
// Log is shared static state, so the fixture silences its stderr output and changes the file
// setting again after each test. The tests write through Log and then compare the exact bytes of
// the current file and of the one ending in ".1".
class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::setFile(""); }
    test::ScratchFolder scratch{"velmora-log"};
    fs::path file = scratch.path() / "runner.log";
};

TEST_F(LogFileTest, PastItsLimitTheFileMovesToDotOneAndStartsAgain) {
    // "[info] line NN\n" is 15 bytes: six fit in 100.
    Log::setFile(file.string(), 100);
    for (int i = 10; i < 24; ++i) {
        Log::info("line " + std::to_string(i));
    }
    Log::setFile("");

    const std::string now = contentOf(file);
    const std::string before = contentOf(fs::path(file.string() + ".1"));
    EXPECT_LE(now.size(), 100u);
    EXPECT_LE(before.size(), 100u);
    EXPECT_EQ(before.find("[info] line 16\n"), 0u) << before;
    EXPECT_NE(before.find("line 21\n"), std::string::npos);
    EXPECT_EQ(now, "[info] line 22\n[info] line 23\n");
}

TEST_F(LogFileTest, AFileAlreadyOverItsLimitIsMovedAsideAtTheFirstLine) {
    std::ofstream(file) << std::string(500, 'x') << "\n";
    Log::setFile(file.string(), 100);
    Log::warning("fresh");
    Log::setFile("");
    EXPECT_EQ(contentOf(file), "[warning] fresh\n");
    // 500 letters and a newline: the old file is moved whole, not cut to the limit.
    EXPECT_EQ(contentOf(fs::path(file.string() + ".1")).size(), 501u);
}

TEST_F(LogFileTest, TheGamesLimitIsOneMebibyte) {
    EXPECT_EQ(Log::kMaxFileBytes, 1u << 20);
}

}  // namespace
}  // namespace engine
