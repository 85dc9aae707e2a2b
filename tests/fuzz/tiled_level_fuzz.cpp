// A level map and its external tileset from whatever bytes, through the map
// loader and the level builder, as the game reads a level: the map's text,
// then (after a NUL byte, if there is one) the text of "ground.tsj" beside
// it. The map is either refused with one line naming the file, or becomes a
// level; nothing else may come out of it. A map or a tileset past the JSON
// limits (nesting past 64 levels, a NUL byte) is always refused.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_sandbox.hpp"
#include "platform/storage/json_limits.hpp"
#include "platform/tiled/tiled_error.hpp"
#include "platform/tiled/tiled_map_loader.hpp"
#include "scenes/tiled_level.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::FuzzSandbox;
    constexpr std::string_view kFile = "fuzz.tmj";
    const std::filesystem::path& folder = FuzzSandbox::fresh();
    std::string_view map = velmora::fuzz::bytesOf(data, size);
    std::string_view tileset;
    if (std::size_t nul = map.find('\0'); nul != std::string_view::npos) {
        tileset = map.substr(nul + 1);
        FuzzSandbox::writeFile("ground.tsj", tileset);
        map = map.substr(0, nul);
    }
    try {
        const engine::TiledMap loaded = engine::parseTiledMap(map, folder, kFile);
        velmora::TiledLevel level = velmora::TiledLevel::fromMap(loaded);
        FuzzSandbox::require(static_cast<bool>(level.course), "a level without a course");
        FuzzSandbox::require(engine::JsonLimits::problemWith(map).empty(),
                             "a map past the JSON limits was read");
        for (const engine::TiledTileset& used : loaded.tilesets) {
            FuzzSandbox::require(
                used.source != "ground.tsj" || engine::JsonLimits::problemWith(tileset).empty(),
                "a tileset past the JSON limits was read");
        }
    } catch (const engine::TiledError& refused) {
        const std::string line = refused.what();
        FuzzSandbox::require(line.find('\n') == std::string::npos,
                             "a refusal of more than one line: " + line);
        FuzzSandbox::require(line.starts_with(std::string(kFile) + ": "),
                             "a refusal that does not name the file: " + line);
    }
    return 0;
}
