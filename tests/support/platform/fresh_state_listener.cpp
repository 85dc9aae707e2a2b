/*
 * Hands gtest a listener that resets around each test; it is appended before the run starts, and
 * gtest then owns it.
 */
#include "support/platform/fresh_state_listener.hpp"

namespace engine::testing {

int FreshStateListener::runAllTests(int argc, char** argv, std::function<void()> reset) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new FreshStateListener(std::move(reset)));
    return RUN_ALL_TESTS();
}

}  // namespace engine::testing
