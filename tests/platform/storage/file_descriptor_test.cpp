// Nothing that stands at a path the game reads can stall it or feed it
// without end: a named pipe with nobody at its other end, a device, a
// socket or a folder is refused at once with a line naming the file and
// what it is; a pipe asked for on purpose is read up to a limit of the bytes
// read, whatever a file says of its size. Each read runs in a child process
// with an alarm, so that a read that would block fails the test instead of
// hanging it.
#include "platform/storage/file_descriptor.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "support/platform/scratch_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Accept = FileDescriptor::Accept;

constexpr unsigned kSecondsBeforeItCountsAsStuck = 10;

// What a read of `path` gives: its text, "nothing" for one over the limit,
// or the error line.
std::string outcomeOf(const std::string& path, std::size_t limit, Accept accept) {
    try {
        std::optional<std::string> text = Storage::readAllText(path, limit, accept);
        return text ? "text: " + *text : std::string("nothing");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

// Runs `body` in a child that is killed when it takes too long; the child
// ends with 0 when `body` gives true.
#define EXPECT_DONE_AT_ONCE(body)                   \
    EXPECT_EXIT(                                    \
        {                                           \
            ::alarm(kSecondsBeforeItCountsAsStuck); \
            _exit((body) ? 0 : 1);                  \
        },                                          \
        ::testing::ExitedWithCode(0), "")

class FileReadTest : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    test::ScratchFolder scratch{"velmora-reads"};
    fs::path dir = scratch.path();
};

struct StallCase {
    const char* name;
    std::function<std::string(const fs::path& dir)> make;  // returns the path
    const char* kind;
};

void PrintTo(const StallCase& c, std::ostream* os) {
    *os << c.name;
}

class StallTest : public FileReadTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(StallTest, IsRefusedAtOnceWithOneLineNamingTheFile) {
    const StallCase& c = GetParam();
    const std::string path = c.make(dir);
    const std::string refusal = "cannot read " + path + ": " + c.kind + ", not a regular file";
    EXPECT_DONE_AT_ONCE(outcomeOf(path, 1 << 20, Accept::RegularFile) == refusal);
    // Where a pipe may be read, the rest is still refused.
    if (std::string(c.kind) != "a named pipe") {
        EXPECT_DONE_AT_ONCE(outcomeOf(path, 1 << 20, Accept::RegularFileOrPipe) ==
                            "cannot read " + path + ": " + c.kind + ", not a file or a pipe");
    }
    // The log appends to its file: that open must not stall either.
    EXPECT_DONE_AT_ONCE([&] {
        try {
            FileDescriptor::openToAppend(path);
            return false;
        } catch (const std::runtime_error& e) {
            return std::string(e.what()).find(c.kind) != std::string::npos;
        }
    }());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StallTest,
    ::testing::Values(
        StallCase{"NamedPipeWithoutAWriter",
                  [](const fs::path& d) {
                      ::mkfifo((d / "velmora.log").c_str(), 0644);
                      return (d / "velmora.log").string();
                  },
                  "a named pipe"},
        StallCase{"Socket",
                  [](const fs::path& d) {
                      const std::string path = (d / "score.jv").string();
                      sockaddr_un address{};
                      address.sun_family = AF_UNIX;
                      std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
                      const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                      ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
                      return path;
                  },
                  "a socket"},
        StallCase{"Device", [](const fs::path&) { return std::string("/dev/zero"); }, "a device"},
        StallCase{"Folder",
                  [](const fs::path& d) {
                      fs::create_directory(d / "options.json");
                      return (d / "options.json").string();
                  },
                  "a folder"}),
    [](const ::testing::TestParamInfo<StallCase>& info) { return info.param.name; });

// A read that may take a pipe still takes no device: /dev/zero never ends.
TEST_F(FileReadTest, APipeMayBeAskedForButADeviceNever) {
    EXPECT_DONE_AT_ONCE(outcomeOf("/dev/zero", 1 << 20, Accept::RegularFileOrPipe) ==
                        "cannot read /dev/zero: a device, not a file or a pipe");
    const fs::path pipe = dir / "from-a-program";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Asked for on purpose, a named pipe is read from its writer to its end.
    std::thread writer([&] { std::ofstream(pipe) << "frames"; });
    EXPECT_EQ(outcomeOf(pipe.string(), 1 << 20, Accept::RegularFileOrPipe), "text: frames");
    writer.join();
}

// What counts is what is read: a pipe says nothing of its size, and a file
// in /proc says 0 and holds more.
TEST_F(FileReadTest, TheLimitIsOnTheBytesRead) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The writer finds the pipe broken once the reader has had enough.
    auto oldHandler = ::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        const std::string chunk(4096, 'z');
        // Far more than the limit; the reader stops, and then the pipe breaks.
        for (int i = 0; i < 1000; ++i) {
            if (::write(ends[1], chunk.data(), chunk.size()) < 0) {
                break;
            }
        }
        ::close(ends[1]);
    });
    const std::string path = "/proc/self/fd/" + std::to_string(ends[0]);
    EXPECT_EQ(outcomeOf(path, 100000, Accept::RegularFileOrPipe), "nothing");
    ::close(ends[0]);
    writer.join();
    ::signal(SIGPIPE, oldHandler);

    EXPECT_EQ(fs::file_size("/proc/self/status"), 0u);
    EXPECT_EQ(outcomeOf("/proc/self/status", 16, Accept::RegularFile), "nothing");
    EXPECT_EQ(outcomeOf("/proc/self/status", 1 << 20, Accept::RegularFile).rfind("text: Name:", 0),
              0u);
}

// A link to nothing where the log or the lock goes: opening it to create the
// file would make one wherever it points.
TEST_F(FileReadTest, ALinkToNothingIsNotFollowedToMakeAFile) {
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_symlink(elsewhere, dir / "velmora.log");
    fs::create_symlink(elsewhere, dir / "velmora.lock");
    for (const char* name : {"velmora.log", "velmora.lock"}) {
        const std::string path = (dir / name).string();
        try {
            if (std::string(name) == "velmora.log") {
                FileDescriptor::openToAppend(path);
            } else {
                FileDescriptor::openToUpdate(path);
            }
            ADD_FAILURE() << name << " was opened";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("a symbolic link to nothing"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_FALSE(fs::exists(elsewhere));
}

// A named pipe where the log file goes: the game neither stalls nor loses
// its lines, which go to stderr alone, and says so once.
TEST_F(FileReadTest, ALogFileThatIsANamedPipeFallsBackToStderr) {
    const fs::path log = dir / "velmora.log";
    ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
    EXPECT_DONE_AT_ONCE([&] {
        ::testing::internal::CaptureStderr();
        Log::setFile(log.string());
        Log::warning("still heard");
        const std::string said = ::testing::internal::GetCapturedStderr();
        const bool fellBack = Log::filePath().empty();
        Log::setFile("");
        return fellBack && said.find("a named pipe, not a regular file") != std::string::npos &&
               said.find("still heard") != std::string::npos;
    }());
}

}  // namespace
}  // namespace engine
