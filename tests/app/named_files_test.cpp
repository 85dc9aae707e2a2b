// The files a player names on the command line (--record, --screenshot,
// --icon) are written only over regular files, and a write that fails is
// never reported as done: one line says why, the exit code is not 0, and no
// part of a file is left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "app/game_app.hpp"
#include "app_run.hpp"
#include "platform/storage/storage.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using Report = test::AppRun;

Report run(const AppOptions& options) {
    return test::runApp(options);
}

struct NamedCase {
    const char* name;
    // Sets the option to `path`.
    std::function<void(AppOptions&, const std::string&)> name_;
    // What stands at the path; returns the path.
    std::function<fs::path(const fs::path& dir)> make;
    const char* said;  // after "cannot write <path>: "
};

void PrintTo(const NamedCase& c, std::ostream* os) {
    *os << c.name;
}

void recordTo(AppOptions& o, const std::string& path) {
    o.headless = true;
    o.frames = 5;
    o.record = path;
}
void screenshotTo(AppOptions& o, const std::string& path) {
    o.screenshot = path;
}
void iconTo(AppOptions& o, const std::string& path) {
    o.icon = path;
    o.iconSize = 16;
}

fs::path device(const fs::path&) {
    return "/dev/null";
}
fs::path namedPipe(const fs::path& dir) {
    ::mkfifo((dir / "out").c_str(), 0644);
    return dir / "out";
}
fs::path danglingLink(const fs::path& dir) {
    fs::create_symlink(dir / "nowhere", dir / "out");
    return dir / "out";
}

class NamedFileRefusalTest : public test::CoreFixtureWith<::testing::TestWithParam<NamedCase>> {};

// Refused before anything is played or drawn, in one line, as bad arguments
// are; what stands there is left as it was.
TEST_P(NamedFileRefusalTest, IsRefusedBeforeTheRunWithOneLine) {
    const NamedCase& c = GetParam();
    const fs::path path = c.make(sandbox->dataDir());
    const auto before = fs::symlink_status(path).type();
    AppOptions options;
    options.dataDir = (sandbox->dataDir() / "saves").string();
    c.name_(options, path.string());

    const Report report = run(options);

    EXPECT_EQ(report.code, GameApp::kBadArguments) << report.err;
    EXPECT_EQ(report.err, "velmora: cannot write " + path.string() + ": " + c.said + "\n");
    EXPECT_EQ(report.out, "");
    EXPECT_EQ(fs::symlink_status(path).type(), before);
    EXPECT_FALSE(fs::exists(sandbox->dataDir() / "saves")) << "nothing was run";
}

INSTANTIATE_TEST_SUITE_P(
    Options, NamedFileRefusalTest,
    ::testing::Values(
        NamedCase{"RecordToADevice", recordTo, device, "a device, not a regular file"},
        NamedCase{"RecordToANamedPipe", recordTo, namedPipe, "a named pipe, not a regular file"},
        NamedCase{"RecordToADanglingLink", recordTo, danglingLink,
                  "a symbolic link to nothing, not to a regular file"},
        NamedCase{"ScreenshotToADevice", screenshotTo, device, "a device, not a regular file"},
        NamedCase{"ScreenshotToANamedPipe", screenshotTo, namedPipe,
                  "a named pipe, not a regular file"},
        NamedCase{"IconToADevice", iconTo, device, "a device, not a regular file"},
        NamedCase{"IconToADanglingLink", iconTo, danglingLink,
                  "a symbolic link to nothing, not to a regular file"}),
    [](const ::testing::TestParamInfo<NamedCase>& info) { return info.param.name; });

using test::CoreFixture;

// A link to a regular file is followed: the file it names takes the picture,
// and the link stays a link.
TEST_F(CoreFixture, AnIconWrittenThroughALinkReplacesTheFileItNames) {
    const fs::path target = sandbox->dataDir() / "kept.png";
    std::ofstream(target) << "old";
    fs::create_symlink(target, sandbox->dataDir() / "icon.png");
    AppOptions options;
    iconTo(options, (sandbox->dataDir() / "icon.png").string());

    const Report report = run(options);

    EXPECT_EQ(report.code, 0) << report.err;
    EXPECT_TRUE(fs::is_symlink(sandbox->dataDir() / "icon.png"));
    EXPECT_GT(fs::file_size(target), 100u);
}

// A disk that fills up (here the file size limit, which fails a write as a
// full disk does) while the picture is written: no "wrote", exit 1, one
// line, and neither a cut-off picture nor a temporary file left.
TEST_F(CoreFixture, APictureThatCannotBeWrittenWholeIsNeverReportedAsWritten) {
    for (auto* name : {screenshotTo, iconTo}) {
        const fs::path path = sandbox->dataDir() / "picture.png";
        AppOptions options;
        options.dataDir = (sandbox->dataDir() / "saves").string();
        name(options, path.string());
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 200;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

        const Report report = run(options);

        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(report.code, GameApp::kFailure) << report.out;
        EXPECT_EQ(report.out.find("wrote"), std::string::npos) << report.out;
        EXPECT_EQ(report.err, "velmora: cannot write " + path.string() + ": File too large\n");
        EXPECT_FALSE(fs::exists(path));
        for (const auto& entry : fs::directory_iterator(sandbox->dataDir())) {
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
        }
    }
}

}  // namespace
}  // namespace velmora
