// The faults the kill tests put into writes: what the variable may say, and
// that a rule hits the write and the stage it names and no other.
#include "platform/storage/write_fault.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/storage/storage.hpp"
#include "support/platform/scratch_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Stage = WriteFault::Stage;
using Action = WriteFault::Action;

// Covers WriteFault in two parts: the parsing of rule texts, and the effect of a rule on real
// writes through Storage. A table of texts is parsed without touching a file. The later tests set
// the environment variable and call Storage::writeAllText, which acts on the rule when the named
// write reaches the named stage. Stopping a process is tried in a forked child, so the test can
// look at the folder in the middle of a write.
struct RuleCase {
    const char* text;
    bool valid;
    WriteFault::Rule first{};
};

class WriteFaultRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(WriteFaultRules, ParseAsWritten) {
    const RuleCase& c = GetParam();
    auto rules = WriteFault::parse(c.text);
    // ASSERT ends the test on a mismatch, so the lines below do not look into a result that holds
    // no rules.
    ASSERT_EQ(rules.has_value(), c.valid) << c.text;
    if (c.valid && !rules->empty()) {
        // Where a text has several rules, the first alone is compared.
        EXPECT_EQ(rules->front().write, c.first.write);
        EXPECT_EQ(rules->front().stage, c.first.stage);
        EXPECT_EQ(rules->front().action, c.first.action);
    }
}

// A * is stored as write 0, and so a written 0 is refused along with negative numbers. "renamed"
// goes with kill but not with fail, as the new file is already in place by then. One bad part,
// even a trailing comma, makes the whole text invalid.
INSTANTIATE_TEST_SUITE_P(
    Texts, WriteFaultRules,
    ::testing::Values(RuleCase{"3:flushed:stop", true, {3, Stage::Flushed, Action::Stop}},
                      RuleCase{"*:created:fail", true, {0, Stage::Created, Action::Fail}},
                      RuleCase{
                          "1:renamed:kill,2:written:fail", true, {1, Stage::Renamed, Action::Kill}},
                      RuleCase{"", true}, RuleCase{"0:written:stop", false},
                      RuleCase{"-1:written:stop", false}, RuleCase{"1:written", false},
                      RuleCase{"1:typed:stop", false}, RuleCase{"1:written:explode", false},
                      RuleCase{"x:written:stop", false}, RuleCase{"1:renamed:fail", false},
                      RuleCase{"1:written:stop,", false}));

class WriteFaultTest : public ::testing::Test {
  protected:
    // The variable belongs to the whole process and would otherwise reach the writes of later
    // tests.
    void TearDown() override { ::unsetenv(WriteFault::variable().c_str()); }
    test::ScratchFolder scratch{"velmora-fault"};
    fs::path dir = scratch.path();
};

TEST_F(WriteFaultTest, AFailHitsOnlyTheNamedWrite) {
    ::setenv(WriteFault::variable().c_str(), "2:written:fail", 1);
    const std::string path = (dir / "levels.jv").string();
    EXPECT_NO_THROW(Storage::writeAllText(path, "1"));
    EXPECT_THROW(Storage::writeAllText(path, "2"), std::runtime_error);
    // The failed write used up number 2, so this one is number 3 and the rule no longer applies.
    EXPECT_NO_THROW(Storage::writeAllText(path, "3"));
    EXPECT_EQ(Storage::readAllText(path), "3");
}

TEST_F(WriteFaultTest, AStopHoldsTheProcessInsideTheWriteWindow) {
    const std::string path = (dir / "levels.jv").string();
    pid_t child = ::fork();
    if (child == 0) {
        ::setenv(WriteFault::variable().c_str(), "1:flushed:stop", 1);
        // The process is stopped inside this call, so the _exit below is not reached.
        Storage::writeAllText(path, "new");
        _exit(0);
    }
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped child as well; without it the test would wait
    // for an exit that does not come.
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    // Flushed, not renamed: the file is not there yet, the temporary is whole.
    EXPECT_FALSE(fs::exists(path));
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        temporaries += Storage::isTemporaryName(entry.path().filename().string());
    }
    EXPECT_EQ(temporaries, 1);
    ::kill(child, SIGKILL);
    // SIGKILL ends even a stopped process. This second wait collects the child, so that none is
    // left behind.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
}

}  // namespace
}  // namespace engine
