// One copy of the program at a time writes into a data folder; a second one
// reads it and writes nothing there.
#include "platform/storage/data_folder_lock.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/storage/storage.hpp"
#include "platform/storage/write_failures.hpp"
#include "support/platform/scratch_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Plays two copies of the program against one data folder by forking, since ownership belongs to a
// process. The parent takes the folder through DataFolderLock, and the child then tries to take,
// read and write it and reports through its exit code. The folder `other` lies inside the locked
// one and stays writable, so a refusal covers the files directly in the locked folder and not
// those in its subfolder. Ownership is static state of the process, which is why it is released
// after each test.
class DataFolderLockTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directory(other); }
    void TearDown() override { DataFolderLock::release(); }

    // What a second copy of the program finds on `folder`, run in a child
    // process: 0 when it is refused the folder, reads it, cannot write into
    // it and can write elsewhere.
    int secondCopyOn(const fs::path& folder) {
        pid_t child = ::fork();
        if (child == 0) {
            // The child is forked from the owner, yet it must be refused: ownership does not pass
            // to a forked process.
            if (DataFolderLock::take(folder.string()) != DataFolderLock::Result::HeldElsewhere) {
                // _exit skips destructors and exit handlers, so the child does not remove the
                // scratch folder the parent still uses. Each failing step has its own code, which
                // names the step in the parent's assertion.
                _exit(1);
            }
            if (Storage::readAllText((folder / "score.jv").string()) != "152;34") {
                _exit(2);
            }
            try {
                Storage::writeAllText((folder / "score.jv").string(), "0;0");
                _exit(3);
            } catch (const std::runtime_error&) {
            }
            Storage::writeAllText((other / "elsewhere.txt").string(), "fine");
            // The refused write must be the one failure counted; the write into `other` adds none.
            // The child starts with the parent's count, so the parent must have had no failure
            // before the fork.
            const bool counted = WriteFailures::count() == 1 &&
                                 WriteFailures::first()->reason == WriteFailures::refusedReason();
            _exit(counted ? 0 : 4);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal gives -1, which cannot be mistaken for one of its exit codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string contentOf(const fs::path& path) { return test::contentOf(path); }

    // The order of these members matters: `dir` is built from `scratch`, and `other` from `dir`.
    test::ScratchFolder scratch{"velmora-lock"};
    fs::path dir = scratch.path();
    fs::path other = dir / "other";
};

TEST_F(DataFolderLockTest, TheFirstCopyOwnsTheFolderAndASecondOneWritesNothingThere) {
    std::ofstream(dir / "score.jv") << "152;34";
    ASSERT_EQ(DataFolderLock::take(dir.string()), DataFolderLock::Result::Owned);
    EXPECT_TRUE(fs::exists(dir / DataFolderLock::lockFileName()));

    EXPECT_EQ(secondCopyOn(dir), 0);
    EXPECT_EQ(contentOf(dir / "score.jv"), "152;34");
    EXPECT_EQ(contentOf(other / "elsewhere.txt"), "fine");
    // The owner writes on as before.
    Storage::writeAllText((dir / "score.jv").string(), "153;35");
    EXPECT_EQ(contentOf(dir / "score.jv"), "153;35");
}

TEST_F(DataFolderLockTest, TheFolderIsFreeAgainOnceItsOwnerHasGone) {
    std::ofstream(dir / "score.jv") << "152;34";
    pid_t owner = ::fork();
    if (owner == 0) {
        // The child ends without calling release, so the folder has to become free through the end
        // of the process alone.
        _exit(DataFolderLock::take(dir.string()) == DataFolderLock::Result::Owned ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(owner, &status, 0), owner);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(DataFolderLock::take(dir.string()), DataFolderLock::Result::Owned);
}

TEST_F(DataFolderLockTest, WithoutALockFileWritesAreLeftToSucceedOrFailOnTheirOwn) {
    const fs::path missing = dir / "not-yet";
    // The folder does not exist, so no lock file can be made in it. That gives Unavailable rather
    // than HeldElsewhere, and writes are not refused once the folder appears.
    EXPECT_EQ(DataFolderLock::take(missing.string()), DataFolderLock::Result::Unavailable);
    EXPECT_FALSE(DataFolderLock::refuses((missing / "score.jv").string()));
    fs::create_directory(missing);
    Storage::writeAllText((missing / "score.jv").string(), "1;1");
    EXPECT_EQ(contentOf(missing / "score.jv"), "1;1");
}

}  // namespace
}  // namespace engine
