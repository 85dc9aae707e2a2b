// A run of the app as the command line would start it, with what it printed
// and how it ended, for the app's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/game_app.hpp"

namespace velmora::test {

struct AppRun {
    int code = 0;
    std::string out;
    std::string err;
};

inline AppRun runApp(const AppOptions& options) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    AppRun run;
    run.code = GameApp(options).run();
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
}

}  // namespace velmora::test
