#include "scenes/level_maps.hpp"

#include <map>
#include <system_error>
#include <variant>

#include "platform/tiled/tiled_error.hpp"
#include "platform/tiled/tiled_map_loader.hpp"
#include "platform/tiled/tiled_property_reader.hpp"

namespace velmora {

namespace {

namespace fs = std::filesystem;

// Which version of a file was read: a rewritten map has a new time or size.
struct Stamp {
    fs::file_time_type written;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
};

// A file that cannot be looked at gets the empty stamp: whatever is known of
// it then is that it could not be read, until it can.
Stamp stampOf(const fs::path& file) {
    std::error_code error;
    Stamp s{fs::last_write_time(file, error), 0};
    if (error) {
        return Stamp{};
    }
    s.size = fs::file_size(file, error);
    return error ? Stamp{} : s;
}

struct Known {
    Stamp stamp;
    std::optional<std::string> name;  // read from the header
    // The whole level once built, or why the map was refused.
    std::variant<std::monostate, TiledLevel, engine::TiledError> level;
};

std::map<fs::path, Known>& known() {
    static std::map<fs::path, Known> maps;
    return maps;
}

// What is known of the file as it is now; a fresh record when it changed.
Known& current(const fs::path& file) {
    const Stamp stamp = stampOf(file);
    auto [at, made] = known().try_emplace(file, Known{stamp, std::nullopt, std::monostate{}});
    if (!made && !(at->second.stamp == stamp)) {
        at->second = Known{stamp, std::nullopt, std::monostate{}};
    }
    return at->second;
}

std::optional<std::string> nonEmpty(std::string name) {
    return name.empty() ? std::nullopt : std::optional<std::string>(std::move(name));
}

}  // namespace

std::optional<std::string> LevelMaps::nameIn(const fs::path& file) {
    Known* k = &current(file);
    if (const TiledLevel* level = std::get_if<TiledLevel>(&k->level)) {
        return nonEmpty(level->name);
    }
    if (!k->name) {
        try {
            k->name = engine::TiledPropertyReader::ofMap(engine::loadTiledMapHeader(file))
                          .getString("name", "");
        } catch (const engine::TiledError&) {
            k->name = std::string();
        }
    }
    return nonEmpty(*k->name);
}

const TiledLevel& LevelMaps::level(const fs::path& file) {
    Known* k = &current(file);
    if (std::holds_alternative<std::monostate>(k->level)) {
        try {
            k->level = TiledLevel::load(file);
        } catch (const engine::TiledError& refused) {
            k->level = refused;
        }
    }
    if (const engine::TiledError* refused = std::get_if<engine::TiledError>(&k->level)) {
        throw *refused;
    }
    return std::get<TiledLevel>(k->level);
}

void LevelMaps::forget() {
    known().clear();
}

}  // namespace velmora
