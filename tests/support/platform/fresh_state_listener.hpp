// Runs a reset of the process-wide state before and after every test, so
// that no test sees what another one left behind and the tests of a binary
// pass run one per process (as ctest runs them) or all in one, in any order.
#pragma once

#include <gtest/gtest.h>

#include <functional>

namespace engine::testing {

class FreshStateListener : public ::testing::EmptyTestEventListener {
  public:
    explicit FreshStateListener(std::function<void()> reset) : reset_(std::move(reset)) {}

    void OnTestStart(const ::testing::TestInfo&) override { reset_(); }
    void OnTestEnd(const ::testing::TestInfo&) override { reset_(); }

    // The main of a test binary: gtest's own, with `reset` around every test.
    static int runAllTests(int argc, char** argv, std::function<void()> reset);

  private:
    std::function<void()> reset_;
};

}  // namespace engine::testing
