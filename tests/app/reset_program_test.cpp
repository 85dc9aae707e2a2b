// The program's reset leaves nothing of a test for the next one: a notice a
// test brought up (a second copy on the folder, a failed save) and a stop a
// signal asked for are gone, as in a newly started program.
#include "app/reset_program.hpp"

#include <gtest/gtest.h>

#include <csignal>

#include "app/app_quit.hpp"
#include "app/save_notice.hpp"
#include "platform/storage/write_failures.hpp"

namespace velmora {
namespace {

TEST(ResetProgram, HidesTheSaveNoticeAndForgetsTheFailedWrites) {
    SaveNotice::show("Another copy of the game is running: progress will not be saved");
    ASSERT_TRUE(SaveNotice::visible());
    resetProgram();
    EXPECT_FALSE(SaveNotice::visible());
    EXPECT_EQ(SaveNotice::text(), "");
    SaveNotice::update();
    EXPECT_FALSE(SaveNotice::visible()) << "no failed write left over to bring it up again";
    EXPECT_EQ(engine::WriteFailures::count(), 0);
}

TEST(ResetProgram, ForgetsAStopASignalAskedFor) {
    AppQuit::installSignalHandlers();
    std::raise(SIGTERM);
    ASSERT_TRUE(AppQuit::requested());
    resetProgram();
    EXPECT_FALSE(AppQuit::requested());
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL) << "the default handler is back";
}

}  // namespace
}  // namespace velmora
