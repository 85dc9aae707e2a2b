// Where the hand-written fixture maps live, and a way to catch a refusal's line.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/tiled/tiled_error.hpp"

namespace tiled_test {

inline std::filesystem::path mapsDir() {
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/platform/tiled/maps";
}

// The TiledError line `load` throws; "" when it does not throw one. Any other
// exception escapes, so that the test fails on it.
inline std::string refusal(const std::function<void()>& load) {
    try {
        load();
    } catch (const engine::TiledError& e) {
        return e.what();
    }
    return "";
}

}  // namespace tiled_test
