// The data directory and whole-file reads and atomic writes.
#include "platform/storage/storage.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/os/app_identity.hpp"
#include "platform/storage/log.hpp"
#include "support/platform/root_privileges.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A temporary folder, the environment the data directory depends on, and
// the storage settings, all put back afterwards. The app is called "runner".
class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmora-storage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        AppIdentity::setName("runner");
        for (const std::string& name : {std::string("HOME"), std::string("XDG_DATA_HOME"),
                                        Storage::dataDirectoryVariable()}) {
            const char* value = std::getenv(name.c_str());
            saved.emplace_back(name,
                               value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        Storage::setDataDirectory("");
    }

    void TearDown() override {
        Storage::setDataDirectory("");
        AppIdentity::reset();
        Log::setFile("");
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(StorageTest, DataDirectoryIsTheSettingThenTheVariableThenThePerUserFolder) {
    ASSERT_EQ(Storage::dataDirectoryVariable(), "RUNNER_DATA_DIR");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("RUNNER_DATA_DIR");
    ::setenv("HOME", (dir / "home").c_str(), 1);
    fs::create_directory(dir / "home");
    EXPECT_EQ(Storage::dataDirectory(), (dir / "home/.local/share/runner").string());

    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(Storage::dataDirectory(), (dir / "xdg/runner").string());

    ::setenv("RUNNER_DATA_DIR", (dir / "from-env/").c_str(), 1);
    EXPECT_EQ(Storage::dataDirectory(), (dir / "from-env").string());

    Storage::setDataDirectory((dir / "from-flag//").string());
    EXPECT_EQ(Storage::dataDirectory(), (dir / "from-flag").string());

    for (const char* made : {"home/.local/share/runner", "xdg/runner", "from-env", "from-flag"}) {
        EXPECT_TRUE(fs::is_directory(dir / made)) << made;
    }
    Storage::setDataDirectory("");
    EXPECT_EQ(Storage::dataDirectory(), (dir / "from-env").string());
}

TEST_F(StorageTest, ReadsWhatWasWrittenAndLeavesNoTemporary) {
    const std::string path = (dir / "score.jv").string();
    EXPECT_FALSE(Storage::exists(path));
    Storage::writeAllText(path, "152;34");
    Storage::writeAllText(path, "1;2");
    EXPECT_TRUE(Storage::exists(path));
    EXPECT_EQ(Storage::readAllText(path), "1;2");
    EXPECT_EQ(Storage::temporaryPathFor(path), (dir / ".score.jv.tmp").string());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(StorageTest, ADirectoryIsNotAFileAndCannotBeRead) {
    EXPECT_FALSE(Storage::exists(dir.string()));
    EXPECT_THROW(Storage::readAllText(dir.string()), std::runtime_error);
}

TEST_F(StorageTest, ReadingAMissingFileNamesItInTheError) {
    const std::string path = (dir / "missing.jv").string();
    try {
        Storage::readAllText(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

TEST_F(StorageTest, ALeftoverTemporaryIsReplacedNotRead) {
    const fs::path path = dir / "levels.jv";
    put(path, "3");
    put(dir / ".levels.jv.tmp", "garbage from a crash");
    EXPECT_EQ(Storage::readAllText(path.string()), "3");
    Storage::writeAllText(path.string(), "4");
    EXPECT_EQ(contentOf(path), "4");
    EXPECT_FALSE(fs::exists(dir / ".levels.jv.tmp"));
}

struct FailedWrite {
    const char* name;
    std::function<void(const fs::path& dir)> prepare;
    const char* target;  // inside dir
    bool temporaryRemains;
};

// Shown in test output instead of the bytes.
void PrintTo(const FailedWrite& c, std::ostream* os) {
    *os << c.name;
}

class StorageFailedWriteTest : public StorageTest,
                               public ::testing::WithParamInterface<FailedWrite> {};

// Whatever stops a write, it throws, and the old file is there as it was.
TEST_P(StorageFailedWriteTest, ThrowsAndKeepsTheOldFile) {
    const FailedWrite& c = GetParam();
    put(dir / "stars.jv", "0;3;2");
    c.prepare(dir);
    const fs::path target = dir / c.target;

    EXPECT_THROW(Storage::writeAllText(target.string(), std::string(4096, '1')),
                 std::runtime_error);

    EXPECT_EQ(contentOf(dir / "stars.jv"), "0;3;2");
    EXPECT_EQ(fs::exists(Storage::temporaryPathFor(target.string())), c.temporaryRemains);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, StorageFailedWriteTest,
    ::testing::Values(
        FailedWrite{"TargetIsADirectory", [](const fs::path& d) { fs::create_directory(d / "x"); },
                    "x", false},
        FailedWrite{"TemporaryIsInTheWay",
                    [](const fs::path& d) { fs::create_directory(d / ".stars.jv.tmp"); },
                    "stars.jv", true},
        FailedWrite{"NoSuchFolder", [](const fs::path&) {}, "gone/stars.jv", false}),
    [](const ::testing::TestParamInfo<FailedWrite>& info) { return info.param.name; });

// A disk that fills up in the middle of the write, through the file size limit.
TEST_F(StorageTest, AFullDiskMidWriteKeepsTheOldFile) {
    const fs::path path = dir / "score.jv";
    put(path, "152;34");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 3;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    bool threw = false;
    try {
        Storage::writeAllText(path.string(), "123456789;123456789");
    } catch (const std::runtime_error&) {
        threw = true;
    }

    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(contentOf(path), "152;34");
    EXPECT_FALSE(fs::exists(dir / ".score.jv.tmp"));
}

TEST_F(StorageTest, AFolderThatMayNotBeWrittenKeepsTheOldFile) {
    const fs::path path = dir / "score.jv";
    put(path, "152;34");
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    EXPECT_EXIT(
        {
            if (!testing::dropRootPrivileges()) {
                _exit(2);
            }
            try {
                Storage::writeAllText(path.string(), "0;0");
            } catch (const std::runtime_error&) {
                _exit(0);
            }
            _exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(contentOf(path), "152;34");
    EXPECT_FALSE(fs::exists(dir / ".score.jv.tmp"));
}

TEST_F(StorageTest, TheLogFileIsStartedInTheDataDirectory) {
    Storage::setDataDirectory(dir.string());
    const std::string logPath = Storage::startLogFile();
    Log::error("a line for the file");
    Log::setFile("");
    EXPECT_EQ(logPath, (dir / "runner.log").string());
    EXPECT_NE(contentOf(logPath).find("a line for the file"), std::string::npos);
}

}  // namespace
}  // namespace engine
