// Asks SDL for one driver while it lives, through the variable SDL reads
// (SDL_VIDEODRIVER, SDL_AUDIODRIVER), and puts the variable back as it was.
// A test that needs a driver asks for it itself, so it passes run directly,
// with or without a display, and not only under ctest's environment.
#pragma once

#include <stdlib.h>

#include <string>

namespace engine::test {

class SdlDriverAsked {
  public:
    SdlDriverAsked(const char* variable, const char* driver) : variable_(variable) {
        const char* previous = ::getenv(variable);
        had_ = previous != nullptr;
        saved_ = had_ ? previous : "";
        ::setenv(variable, driver, 1);
    }
    ~SdlDriverAsked() {
        if (had_) {
            ::setenv(variable_.c_str(), saved_.c_str(), 1);
        } else {
            ::unsetenv(variable_.c_str());
        }
    }
    SdlDriverAsked(const SdlDriverAsked&) = delete;
    SdlDriverAsked& operator=(const SdlDriverAsked&) = delete;

  private:
    std::string variable_;
    bool had_ = false;
    std::string saved_;
};

// SDL's dummy video driver: a window that needs no display.
class DummyVideoDriver : public SdlDriverAsked {
  public:
    DummyVideoDriver() : SdlDriverAsked("SDL_VIDEODRIVER", "dummy") {}
};

}  // namespace engine::test
