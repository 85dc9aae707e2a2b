// The executable: reads the command line and runs the game. Every failure
// ends with one clear line on stderr and a non-zero exit code.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/command_line.hpp"
#include "app/game_app.hpp"

int main(int argc, char** argv) {
    velmora::CommandLine::Result parsed = velmora::CommandLine::parse(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velmora: %s (see velmora --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(velmora::CommandLine::helpText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("Velmora Run %s\n", VELMORA_VERSION);
        return 0;
    }
    try {
        // On the heap: in a browser the game goes on after main() has
        // returned, called from the page's animation frames.
        auto app = std::make_unique<velmora::GameApp>(parsed.options);
        return app->run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora: %s\n", e.what());
        return 1;
    }
}
