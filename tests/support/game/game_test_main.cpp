// The game's tests, each on the game as a newly started program has it.
#include "scenes/reset_all.hpp"
#include "support/platform/fresh_state_listener.hpp"

int main(int argc, char** argv) {
    return engine::testing::FreshStateListener::runAllTests(argc, argv, velmora::resetAll);
}
