// A level map and its external tileset from whatever bytes, through the map
// loader and the level builder, as the game reads a level: the map's text,
// then (after a NUL byte, if there is one) the text of "ground.tsj" beside
// it. The map is either refused with one line naming the file, or becomes a
// level; nothing else may come out of it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_sandbox.hpp"
#include "platform/tiled/tiled_error.hpp"
#include "platform/tiled/tiled_map_loader.hpp"
#include "scenes/tiled_level.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::FuzzSandbox;
    constexpr std::string_view kFile = "fuzz.tmj";
    const std::filesystem::path& folder = FuzzSandbox::fresh();
    std::string_view map = velmora::fuzz::bytesOf(data, size);
    if (std::size_t nul = map.find('\0'); nul != std::string_view::npos) {
        FuzzSandbox::writeFile("ground.tsj", map.substr(nul + 1));
        map = map.substr(0, nul);
    }
    try {
        const engine::TiledMap loaded = engine::parseTiledMap(map, folder, kFile);
        velmora::TiledLevel level = velmora::TiledLevel::fromMap(loaded);
        FuzzSandbox::require(static_cast<bool>(level.course), "a level without a course");
    } catch (const engine::TiledError& refused) {
        const std::string line = refused.what();
        FuzzSandbox::require(line.find('\n') == std::string::npos,
                             "a refusal of more than one line: " + line);
        FuzzSandbox::require(line.starts_with(std::string(kFile) + ": "),
                             "a refusal that does not name the file: " + line);
    }
    return 0;
}
