// What every fuzz target shares: a scratch data folder of its own for the
// whole run, emptied before each input, with the log silenced and the game's
// process-wide objects made afresh; and a check that stops the run, so that
// libFuzzer keeps the input, when a property does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::fuzz {

class FuzzSandbox {
  public:
    // The folder, empty, as the data directory; nothing left of the last input.
    static const std::filesystem::path& fresh();
    static std::string pathOf(std::string_view fileName);
    static void writeFile(std::string_view fileName, std::string_view bytes);
    static std::string readFile(std::string_view fileName);
    static bool fileExists(std::string_view fileName);

    // Prints `what` and aborts when `holds` is false.
    static void require(bool holds, const std::string& what);
};

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace velmora::fuzz
