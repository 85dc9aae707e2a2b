// The platform's tests, each on the engine as a newly started program has it.
#include "platform/reset_all.hpp"
#include "support/platform/fresh_state_listener.hpp"

int main(int argc, char** argv) {
    return engine::testing::FreshStateListener::runAllTests(argc, argv, engine::resetAll);
}
