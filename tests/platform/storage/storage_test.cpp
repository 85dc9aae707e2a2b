// The data directory and whole-file reads and atomic writes.
#include "platform/storage/storage.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/app_identity.hpp"
#include "platform/storage/data_folder_lock.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/write_failures.hpp"
#include "platform/storage/write_fault.hpp"
#include "support/platform/root_privileges.hpp"
#include "support/platform/scratch_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::contentOf;

// Exercises Storage against real files in a scratch folder: where the data directory is,
// whole-file reads, and writes that go through a temporary file and a rename. Files are planted
// with plain streams and mostly checked with contentOf, so a fault in Storage's own reading cannot
// hide one in its writing. Failures come from real obstacles in the file system, from rules in the
// WriteFault variable, or from a process limit. Checks that need another process or lower
// privileges run in a child, which answers with its exit code. The environment and the static
// settings are shared by the whole process, so the fixture saves and restores them around each
// test.
void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The temporary files of writes in `dir`, by name.
std::vector<std::string> temporariesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (Storage::isTemporaryName(entry.path().filename().string())) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// A temporary folder, the environment the data directory depends on, and
// the storage settings, all put back afterwards. The app is called "runner".
class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The name comes first, because the name of the data directory variable is built from it:
        // "runner" gives RUNNER_DATA_DIR.
        AppIdentity::setName("runner");
        for (const std::string& name : {std::string("HOME"), std::string("XDG_DATA_HOME"),
                                        Storage::dataDirectoryVariable()}) {
            const char* value = std::getenv(name.c_str());
            // The value is copied at once, since the pointer from getenv may stop being valid when
            // a test changes the environment.
            saved.emplace_back(name,
                               value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        Storage::setDataDirectory("");
    }

    void TearDown() override {
        ::unsetenv(WriteFault::variable().c_str());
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
        // A test may have taken the folder's write right away.
        std::error_code ec;
        // Adding the owner's rights lets the scratch folder be emptied and removed. The error code
        // overload keeps a failure here from throwing out of TearDown.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    }

    test::ScratchFolder scratch{"velmora-storage"};
    fs::path dir = scratch.path();
    // nullopt records that a variable was not set, so that TearDown unsets it again instead of
    // giving it an empty value.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Sets the sources from weakest to strongest, each one overriding those before it: HOME,
// XDG_DATA_HOME, the program's own variable, then the setting made in code.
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
    // Trailing slashes are dropped, one here and two in the setting below, so that file names can
    // be joined to the result.
    EXPECT_EQ(Storage::dataDirectory(), (dir / "from-env").string());

    Storage::setDataDirectory((dir / "from-flag//").string());
    EXPECT_EQ(Storage::dataDirectory(), (dir / "from-flag").string());

    // The test itself made nothing but "home"; asking for the directory creates it, along with
    // missing parents such as .local/share.
    for (const char* made : {"home/.local/share/runner", "xdg/runner", "from-env", "from-flag"}) {
        EXPECT_TRUE(fs::is_directory(dir / made)) << made;
    }
    // Once the setting is taken back, the variable decides again, so the earlier answer was not
    // kept.
    Storage::setDataDirectory("");
    EXPECT_EQ(Storage::dataDirectory(), (dir / "from-env").string());
}

struct FolderCase {
    const char* name;
    const char* xdg;     // nullptr: unset; "@" stands for the test's folder
    const char* home;    // the same
    const char* chosen;  // below the test's folder; nullptr: no folder at all
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFolderRuleTest : public StorageTest, public ::testing::WithParamInterface<FolderCase> {};

// The XDG rule: a variable that is unset, empty or relative is passed over.
// With no folder at all the game says so once, stands on an empty folder of
// its own and saves nothing there.
TEST_P(DataFolderRuleTest, FollowsTheXdgRule) {
    const FolderCase& c = GetParam();
    ::unsetenv("RUNNER_DATA_DIR");
    auto set = [&](const char* name, const char* value) {
        if (value == nullptr) {
            ::unsetenv(name);
            return;
        }
        std::string text = value;
        if (!text.empty() && text[0] == '@') {
            text = dir.string() + text.substr(1);
        }
        ::setenv(name, text.c_str(), 1);
    };
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    int errors = 0;
    Log::setSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });

    const std::string first = Storage::dataDirectory();
    const std::string second = Storage::dataDirectory();

    Log::setSink(nullptr);
    EXPECT_EQ(first, second);
    if (c.chosen != nullptr) {
        EXPECT_EQ(first, (dir / c.chosen).string());
        EXPECT_EQ(Storage::missingFolderReason(), "");
        EXPECT_EQ(errors, 0);
        return;
    }
    EXPECT_EQ(Storage::userDataDirectory(), std::nullopt);
    EXPECT_EQ(Storage::missingFolderReason(), "no data folder");
    EXPECT_EQ(errors, 1) << "said once";
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_empty(first));
    EXPECT_NE(fs::path(first).parent_path(), fs::current_path());
    EXPECT_THROW(Storage::writeAllText(first + "/score.jv", "1;1"), std::runtime_error);
    EXPECT_FALSE(fs::exists(first + "/score.jv"));
    ASSERT_EQ(WriteFailures::count(), 1);
    EXPECT_EQ(WriteFailures::first()->reason, "no data folder");
    EXPECT_EQ(Storage::startLogFile(), "");
    Storage::reset();
    EXPECT_FALSE(fs::exists(first)) << "the stand-in goes with the program";
}

INSTANTIATE_TEST_SUITE_P(
    Variables, DataFolderRuleTest,
    ::testing::Values(FolderCase{"XdgFirst", "@/xdg", "@/home", "xdg/runner"},
                      FolderCase{"RelativeXdgIsPassedOver", "relative/xdg", "@/home",
                                 "home/.local/share/runner"},
                      FolderCase{"EmptyXdgIsPassedOver", "", "@/home", "home/.local/share/runner"},
                      FolderCase{"NeitherSet", nullptr, nullptr, nullptr},
                      FolderCase{"BothRelative", "xdg", "home", nullptr},
                      FolderCase{"BothEmpty", "", "", nullptr}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

// A folder that cannot be made is said once, however often it is asked for.
TEST_F(StorageTest, ADataFolderThatCannotBeMadeIsSaidOnce) {
    put(dir / "a-file", "");
    Storage::setDataDirectory((dir / "a-file" / "saves").string());
    int errors = 0;
    Log::setSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    for (int i = 0; i < 6; ++i) {
        Storage::dataDirectory();
    }
    Log::setSink(nullptr);
    EXPECT_EQ(errors, 1);
}

TEST_F(StorageTest, ReadsWhatWasWrittenAndLeavesNoTemporary) {
    const std::string path = (dir / "score.jv").string();
    EXPECT_FALSE(Storage::exists(path));
    Storage::writeAllText(path, "152;34");
    // The second text is shorter than the first, so a write that did not replace the whole file
    // would leave a tail behind.
    Storage::writeAllText(path, "1;2");
    EXPECT_TRUE(Storage::exists(path));
    EXPECT_EQ(Storage::readAllText(path), "1;2");
    // Counts every entry in the folder, so a leftover is noticed whatever its name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Only the names the program makes itself: its own name first, the file's,
// then the process and the write. Anything else ending in ".tmp" is somebody
// else's.
TEST_F(StorageTest, TemporaryNamesAreTheProgramsOwn) {
    for (const char* ours : {".runner.score.jv.4711-3.tmp", ".runner.x.1-1.tmp"}) {
        EXPECT_TRUE(Storage::isTemporaryName(ours)) << ours;
    }
    for (const char* theirs :
         {".notours.tmp", ".score.jv.4711-3.tmp", ".score.jv.tmp", ".runner.score.jv.tmp",
          ".runner..4711-3.tmp", ".runner.score.jv.47a1-3.tmp", ".runner.score.jv.4711-.tmp",
          ".runner.score.jv.4711.tmp", "runner.score.jv.4711-3.tmp", ".other.score.jv.4711-3.tmp",
          ".tmp", ".runner.score.jv", "score.jv"}) {
        EXPECT_FALSE(Storage::isTemporaryName(theirs)) << theirs;
    }
    Storage::writeAllText((dir / "score.jv").string(), "1;1");
    EXPECT_TRUE(temporariesIn(dir).empty());
}

TEST_F(StorageTest, ALimitedReadGivesNothingForALargerFile) {
    const std::string path = (dir / "stars.jv").string();
    put(path, std::string(100, '1'));
    // The limit is inclusive: 100 bytes pass a limit of 100. At 99 the result is nullopt, not the
    // first 99 bytes.
    EXPECT_EQ(Storage::readAllText(path, 100), std::string(100, '1'));
    EXPECT_EQ(Storage::readAllText(path, 99), std::nullopt);
    // Zero is a limit like any other and does not mean unlimited.
    EXPECT_EQ(Storage::readAllText(path, 0), std::nullopt);
    put(path, "");
    EXPECT_EQ(Storage::readAllText(path, 0), "");
}

// Two copies of a program saving the same file at once: each write has a
// temporary file of its own, so none fails and a reader only ever sees one
// whole text or the other.
TEST_F(StorageTest, TwoWritersAtOnceNeverTearAFile) {
    const fs::path path = dir / "score.jv";
    // The texts differ in both letter and length, so a mixture of the two or a shortened copy
    // equals neither.
    const std::string texts[2] = {std::string(3000, 'a'), std::string(5000, 'b')};
    // The file must hold a whole text before the writers start, or the first reads could find no
    // file and count as torn.
    put(path, texts[0]);
    constexpr int kWrites = 300;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            // A gtest failure inside a forked child would not reach the parent, so failures are
            // counted here and passed on through the exit code.
            int failed = 0;
            for (int i = 0; i < kWrites; ++i) {
                try {
                    Storage::writeAllText(path.string(), texts[w]);
                } catch (const std::runtime_error&) {
                    ++failed;
                }
            }
            _exit(failed == 0 ? 0 : 1);
        }
    }
    int torn = 0;
    for (int i = 0; i < 2000; ++i) {
        // These reads run while both children are writing, so they can fall anywhere within a
        // write or between two of them.
        const std::string seen = contentOf(path);
        torn += seen != texts[0] && seen != texts[1];
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "some writes failed";
    }
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(temporariesIn(dir).empty());
}

TEST_F(StorageTest, ADamagedFileIsKeptAsideBeforeItIsNextWritten) {
    const fs::path path = dir / "score.jv";
    put(path, "1000,500");
    // An earlier kept copy is already there, to show that the newly damaged file replaces it.
    put(dir / "score.jv.damaged", "an older one");
    Storage::markDamaged(path.string());
    EXPECT_TRUE(Storage::markedDamaged(path.string()));

    Storage::writeAllText(path.string(), "0;40");
    EXPECT_EQ(contentOf(path), "0;40");
    EXPECT_EQ(contentOf(Storage::damagedPathFor(path.string())), "1000,500");
    // The write clears the mark. Were it still set, the next write would move "0;40" over the
    // player's kept bytes.
    EXPECT_FALSE(Storage::markedDamaged(path.string()));

    // Only the first write keeps it: the next one is over the game's own text.
    Storage::writeAllText(path.string(), "0;80");
    EXPECT_EQ(contentOf(dir / "score.jv.damaged"), "1000,500");
    EXPECT_TRUE(temporariesIn(dir).empty());
}

// With mode 0 the file cannot be opened for reading, so it must be kept aside without copying its
// bytes. A rename can do that, as it needs rights on the folder and not on the file.
TEST_F(StorageTest, AnUnreadableDamagedFileIsKeptAsideAllTheSame) {
    const fs::path path = dir / "levels.jv";
    put(path, "7");
    // The player's own file and folder, as the player's own copy of the game finds them.
    if (::geteuid() == 0) {
        // Root ignores permission bits, so under root the check means nothing until the child
        // drops its privileges. Folder and file are handed over first, because the child must
        // still be able to change entries in the folder.
        constexpr uid_t kNobody = 65534;
        ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // The statement runs in a child process, so dropping privileges does not touch the test
    // itself. Exit code 2 means they could not be dropped, and 3 that the write threw.
    EXPECT_EXIT(
        {
            if (!testing::dropRootPrivileges()) {
                _exit(2);
            }
            Storage::markDamaged(path.string());
            try {
                Storage::writeAllText(path.string(), "1");
            } catch (const std::runtime_error&) {
                _exit(3);
            }
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(Storage::damagedPathFor(path.string()).c_str(), 0644);
    EXPECT_EQ(contentOf(path), "1");
    EXPECT_EQ(contentOf(Storage::damagedPathFor(path.string())), "7");
}

// A name that cannot take the damaged bytes (a folder stands there) does not
// stop the saves for good: the bytes go under the next free name.
TEST_F(StorageTest, WhenTheDamagedNameIsTakenTheBytesGoUnderTheNextFreeOne) {
    const fs::path path = dir / "score.jv";
    put(path, "1000,500");
    fs::create_directory(dir / "score.jv.damaged");
    put(dir / "score.jv.damaged" / "in the way", "");
    fs::create_directory(dir / "score.jv.damaged.2");
    fs::create_symlink(dir / "elsewhere", dir / "score.jv.damaged.3");
    Storage::markDamaged(path.string());

    Storage::writeAllText(path.string(), "0;0");

    EXPECT_EQ(contentOf(path), "0;0");
    EXPECT_EQ(Storage::damagedPathFor(path.string(), 4), path.string() + ".damaged.4");
    EXPECT_EQ(contentOf(dir / "score.jv.damaged.4"), "1000,500");
    EXPECT_TRUE(fs::is_directory(dir / "score.jv.damaged"));
    EXPECT_TRUE(fs::is_symlink(dir / "score.jv.damaged.3"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
    EXPECT_EQ(WriteFailures::count(), 0);
    EXPECT_TRUE(temporariesIn(dir).empty());
}

// Keeping the old bytes comes first: when no name can take them, the file is
// not replaced; this write fails, and a later one tries again.
TEST_F(StorageTest, WhenNoDamagedNameCanTakeTheBytesNothingIsWritten) {
    const fs::path path = dir / "score.jv";
    put(path, "1000,500");
    for (int n = 1; n <= Storage::kDamagedNames; ++n) {
        fs::create_directory(Storage::damagedPathFor(path.string(), n));
        put(fs::path(Storage::damagedPathFor(path.string(), n)) / "in the way", "");
    }
    Storage::markDamaged(path.string());

    EXPECT_THROW(Storage::writeAllText(path.string(), "0;0"), std::runtime_error);
    EXPECT_EQ(contentOf(path), "1000,500");
    EXPECT_EQ(WriteFailures::count(), 1);
    EXPECT_TRUE(temporariesIn(dir).empty());

    fs::remove_all(Storage::damagedPathFor(path.string(), 7));
    Storage::writeAllText(path.string(), "0;0");
    EXPECT_EQ(contentOf(path), "0;0");
    EXPECT_EQ(contentOf(Storage::damagedPathFor(path.string(), 7)), "1000,500");
}

// A directory counts as not existing, but reading it throws; it does not pass for an empty file.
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

// A write never reuses a temporary name, so a leftover of an interrupted one
// stays until the folder is taken by the next copy of the program to start.
// Only what the program's own writes leave goes: a file of somebody else's
// that merely ends in ".tmp" stays, and so does a link of the program's name
// and what it points at.
TEST_F(StorageTest, ALeftoverTemporaryIsNeverReadAndGoesWhenTheFolderIsTaken) {
    const fs::path path = dir / "levels.jv";
    put(path, "3");
    put(dir / ".runner.levels.jv.4711-1.tmp", "garbage from a crash");
    put(dir / ".runner.levels.jv.4711-2.tmp", "garbage from another crash");
    const std::vector<std::string> notOurs = {".hidden", ".notours.tmp", ".levels.jv.tmp",
                                              ".levels.jv.4711-2.tmp", "levels.jv.tmp"};
    for (const std::string& name : notOurs) {
        put(dir / name, "not ours");
    }
    fs::create_directory(dir / "elsewhere");
    put(dir / "elsewhere" / "precious", "keep me");
    fs::create_symlink(dir / "elsewhere" / "precious", dir / ".runner.levels.jv.4711-3.tmp");
    EXPECT_EQ(Storage::readAllText(path.string()), "3");
    Storage::writeAllText(path.string(), "4");
    EXPECT_EQ(contentOf(path), "4");

    ASSERT_EQ(DataFolderLock::take(dir.string()), DataFolderLock::Result::Owned);
    EXPECT_FALSE(fs::exists(dir / ".runner.levels.jv.4711-1.tmp"));
    EXPECT_FALSE(fs::exists(dir / ".runner.levels.jv.4711-2.tmp"));
    EXPECT_EQ(contentOf(path), "4");
    for (const std::string& name : notOurs) {
        EXPECT_EQ(contentOf(dir / name), "not ours") << name;
    }
    EXPECT_TRUE(fs::is_symlink(dir / ".runner.levels.jv.4711-3.tmp"));
    EXPECT_EQ(contentOf(dir / "elsewhere" / "precious"), "keep me");
}

// One way for a write to fail: `prepare` sets up the obstacle just before the write, and `target`
// is the path then written to. `name` also becomes part of the test's name, so it may hold
// letters, digits and underscores but no spaces.
struct FailedWrite {
    const char* name;
    std::function<void(const fs::path& dir)> prepare;
    const char* target;  // inside dir
    const char* reason;  // as WriteFailures gives it
};

// Shown in test output instead of the bytes.
void PrintTo(const FailedWrite& c, std::ostream* os) {
    *os << c.name;
}

class StorageFailedWriteTest : public StorageTest,
                               public ::testing::WithParamInterface<FailedWrite> {};

// Whatever stops a write, it throws and is counted, the old file is there as
// it was, and no temporary file is left.
TEST_P(StorageFailedWriteTest, ThrowsAndKeepsTheOldFile) {
    const FailedWrite& c = GetParam();
    // Planted before `prepare` runs, and checked afterwards even in the cases whose target is
    // another path.
    put(dir / "stars.jv", "0;3;2");
    c.prepare(dir);
    const fs::path target = dir / c.target;

    EXPECT_THROW(Storage::writeAllText(target.string(), std::string(4096, '1')),
                 std::runtime_error);

    ::unsetenv(WriteFault::variable().c_str());
    EXPECT_EQ(contentOf(dir / "stars.jv"), "0;3;2");
    EXPECT_TRUE(temporariesIn(dir).empty());
    // This has to be an ASSERT: the next lines dereference the first failure, which must exist.
    ASSERT_EQ(WriteFailures::count(), 1);
    EXPECT_EQ(WriteFailures::first()->path, target.string());
    EXPECT_EQ(WriteFailures::first()->reason, c.reason);
}

// The rule reads write:stage:action, where the write is a number counted from 1, or * for any
// write. The variable stays set until the test or TearDown removes it.
void injected(const char* rule) {
    ::setenv(WriteFault::variable().c_str(), rule, 1);
}

// The first three causes are real obstacles and the last three are injected. An injected fault
// strikes once the named stage is done, so "created" fails the writing, "written" the flushing and
// "flushed" the renaming.
INSTANTIATE_TEST_SUITE_P(
    Causes, StorageFailedWriteTest,
    ::testing::Values(
        FailedWrite{"TargetIsADirectory", [](const fs::path& d) { fs::create_directory(d / "x"); },
                    "x", "a folder stands where the file goes"},
        FailedWrite{"NoSuchFolder", [](const fs::path&) {}, "gone/stars.jv",
                    "the data folder is missing"},
        FailedWrite{"FolderIsAFile", [](const fs::path& d) { put(d / "file", ""); },
                    "file/stars.jv", "the data folder is not a folder"},
        FailedWrite{"DiskFullWhileWriting", [](const fs::path&) { injected("1:created:fail"); },
                    "stars.jv", "disk full"},
        FailedWrite{"DiskFullWhileFlushing", [](const fs::path&) { injected("*:written:fail"); },
                    "stars.jv", "disk full"},
        FailedWrite{"DiskFullWhileRenaming", [](const fs::path&) { injected("1:flushed:fail"); },
                    "stars.jv", "disk full"}),
    [](const ::testing::TestParamInfo<FailedWrite>& info) { return info.param.name; });

// A disk that fills up in the middle of the write, through the file size limit.
TEST_F(StorageTest, AFullDiskMidWriteKeepsTheOldFile) {
    const fs::path path = dir / "score.jv";
    put(path, "152;34");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error instead.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Three bytes fit, so the 19-byte text breaks off partway. Lowering just the soft limit allows
    // it to be raised again without privileges.
    small.rlim_cur = 3;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    // The result is kept and checked after the limit is restored, since the limit applies to any
    // file this process writes, including a test report.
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
    EXPECT_TRUE(temporariesIn(dir).empty());
}

TEST_F(StorageTest, AFolderThatMayNotBeWrittenKeepsTheOldFile) {
    const fs::path path = dir / "score.jv";
    put(path, "152;34");
    // The file itself stays writable; it is the folder that refuses new entries, and with them the
    // temporary file a write needs.
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    // Here a throw is the success: 0 means the write was refused, 1 that it went through, and 2
    // that root privileges could not be dropped.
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
    EXPECT_TRUE(temporariesIn(dir).empty());
}

TEST_F(StorageTest, TheLogFileIsStartedInTheDataDirectory) {
    Storage::setDataDirectory(dir.string());
    const std::string logPath = Storage::startLogFile();
    Log::error("a line for the file");
    Log::setFile("");
    // The file is named after the app, "runner", and the returned path is the one the lines really
    // go to.
    EXPECT_EQ(logPath, (dir / "runner.log").string());
    EXPECT_NE(contentOf(logPath).find("a line for the file"), std::string::npos);
}

// --- files the player names: recordings, screenshots, icons ---

struct NamedCase {
    const char* name;
    // Makes what stands at the path; returns the path the player names.
    std::function<fs::path(const fs::path& dir)> make;
    // Empty: written, read back at `readAt`; else the start of the refusal after the path.
    const char* refusal;
    const char* readAt = nullptr;  // below dir
};

void PrintTo(const NamedCase& c, std::ostream* os) {
    *os << c.name;
}

class NamedFileTest : public StorageTest, public ::testing::WithParamInterface<NamedCase> {};

// Only a regular file is written over; a link is followed to one or refused,
// never replaced; whatever else stands there is refused and left as it was.
TEST_P(NamedFileTest, WritesOnlyOverARegularFile) {
    const NamedCase& c = GetParam();
    const fs::path path = c.make(dir);
    const auto before = fs::symlink_status(path).type();

    const std::string problem = Storage::namedFileProblem(path.string());
    std::string thrown;
    try {
        Storage::writeNamedFile(path.string(), "recorded");
    } catch (const std::runtime_error& e) {
        thrown = e.what();
    }

    EXPECT_EQ(problem, thrown);
    if (*c.refusal == '\0') {
        EXPECT_EQ(thrown, "");
        EXPECT_EQ(contentOf(dir / c.readAt), "recorded");
    } else {
        EXPECT_EQ(thrown.rfind("cannot write " + path.string() + ": " + c.refusal, 0), 0u)
            << thrown;
    }
    EXPECT_EQ(fs::symlink_status(path).type(),
              before == fs::file_type::not_found ? fs::file_type::regular : before);
    EXPECT_TRUE(temporariesIn(dir).empty());
    EXPECT_EQ(WriteFailures::count(), 0) << "a named file is no save";
}

// A save keeps to the same rule: over a regular file only, through a link
// to one, and whatever else stands there is left alone and counted as a
// failed save.
TEST_P(NamedFileTest, ASaveKeepsToTheSameRule) {
    const NamedCase& c = GetParam();
    const fs::path path = c.make(dir);
    const auto before = fs::symlink_status(path).type();

    std::string thrown;
    try {
        Storage::writeAllText(path.string(), "recorded");
    } catch (const std::runtime_error& e) {
        thrown = e.what();
    }

    if (*c.refusal == '\0') {
        EXPECT_EQ(thrown, "");
        EXPECT_EQ(contentOf(dir / c.readAt), "recorded");
        EXPECT_EQ(WriteFailures::count(), 0);
    } else {
        EXPECT_EQ(thrown.rfind("cannot write " + path.string() + ": " + c.refusal, 0), 0u)
            << thrown;
        EXPECT_EQ(WriteFailures::count(), 1);
    }
    EXPECT_EQ(fs::symlink_status(path).type(),
              before == fs::file_type::not_found ? fs::file_type::regular : before);
    EXPECT_TRUE(temporariesIn(dir).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NamedFileTest,
    ::testing::Values(NamedCase{"New", [](const fs::path& d) { return d / "run.replay"; }, "",
                                "run.replay"},
                      NamedCase{"RegularFile",
                                [](const fs::path& d) {
                                    put(d / "run.replay", "old");
                                    return d / "run.replay";
                                },
                                "", "run.replay"},
                      NamedCase{"LinkToARegularFile",
                                [](const fs::path& d) {
                                    fs::create_directory(d / "kept");
                                    put(d / "kept" / "run.replay", "old");
                                    fs::create_symlink(d / "kept" / "run.replay",
                                                       d / "link.replay");
                                    return d / "link.replay";
                                },
                                "", "kept/run.replay"},
                      NamedCase{"DanglingLink",
                                [](const fs::path& d) {
                                    fs::create_symlink(d / "nowhere", d / "link.replay");
                                    return d / "link.replay";
                                },
                                "a symbolic link to nothing, not to a regular file"},
                      NamedCase{"LinkToAFolder",
                                [](const fs::path& d) {
                                    fs::create_directory(d / "kept");
                                    fs::create_symlink(d / "kept", d / "link.replay");
                                    return d / "link.replay";
                                },
                                "a symbolic link to a folder, not to a regular file"},
                      NamedCase{"Folder",
                                [](const fs::path& d) {
                                    fs::create_directory(d / "run.replay");
                                    return d / "run.replay";
                                },
                                "a folder, not a regular file"},
                      NamedCase{"NamedPipe",
                                [](const fs::path& d) {
                                    ::mkfifo((d / "run.replay").c_str(), 0644);
                                    return d / "run.replay";
                                },
                                "a named pipe, not a regular file"},
                      NamedCase{"Device", [](const fs::path&) { return fs::path("/dev/null"); },
                                "a device, not a regular file"},
                      NamedCase{"LinkToADevice",
                                [](const fs::path& d) {
                                    fs::create_symlink("/dev/null", d / "link.replay");
                                    return d / "link.replay";
                                },
                                "a symbolic link to a device, not to a regular file"}),
    [](const ::testing::TestParamInfo<NamedCase>& info) { return info.param.name; });

// The device itself, made in the test's folder where there are the rights
// to: replacing one is what a write by rename would do.
TEST_F(StorageTest, ADeviceNodeIsNeverReplacedByANamedFile) {
    const fs::path node = dir / "null";
    if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        GTEST_SKIP() << "no right to make a device node here";
    }
    EXPECT_THROW(Storage::writeNamedFile(node.string(), "recorded"), std::runtime_error);
    struct stat info {};
    ASSERT_EQ(::lstat(node.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(StorageTest, AReplacedNamedFileKeepsItsPermissions) {
    const fs::path path = dir / "shot.png";
    put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    Storage::writeNamedFile(path.string(), "new");
    EXPECT_EQ(contentOf(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A disk that fills up leaves the old file, or none, and no part of a new one.
TEST_F(StorageTest, AFailedNamedFileLeavesNoPartOfItBehind) {
    for (const char* stage : {"created", "written", "flushed"}) {
        for (bool existed : {false, true}) {
            const fs::path path = dir / "shot.png";
            fs::remove(path);
            if (existed) {
                put(path, "old");
            }
            WriteFault::reset();
            ::setenv(WriteFault::variable().c_str(), (std::string("1:") + stage + ":fail").c_str(),
                     1);
            EXPECT_THROW(Storage::writeNamedFile(path.string(), std::string(8192, 'p')),
                         std::runtime_error)
                << stage;
            ::unsetenv(WriteFault::variable().c_str());
            EXPECT_EQ(fs::exists(path), existed) << stage;
            if (existed) {
                EXPECT_EQ(contentOf(path), "old") << stage;
            }
            EXPECT_TRUE(temporariesIn(dir).empty()) << stage;
        }
    }
}

}  // namespace
}  // namespace engine
