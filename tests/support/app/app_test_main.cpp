// The app's tests, each on the program as a newly started one has it: the
// game's state and the app's own (the save notice, a signal's stop).
#include "app/reset_program.hpp"
#include "support/platform/fresh_state_listener.hpp"

int main(int argc, char** argv) {
    return engine::testing::FreshStateListener::runAllTests(argc, argv, velmora::resetProgram);
}
