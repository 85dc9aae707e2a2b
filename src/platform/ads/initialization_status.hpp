// What the ad SDK reports when it has initialised.
#pragma once

#include <string>

namespace engine {

struct InitializationStatus {
    bool ready = true;
    // Which ads this build serves (the desktop build shows its own house ads).
    std::string description;
};

}  // namespace engine
