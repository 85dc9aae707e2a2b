/*
 * Counts the tries of each level, notes whether it was won, and moves both between memory and a
 * JSON file. load() reads the file and passes its text to fromText(), which takes the entries it
 * can use; save() writes what toText() builds. Counting a try or a win changes memory only, so it
 * is lost unless save() follows.
 */
#include "core/level_tries.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/data_file.hpp"
#include "core/level_manager.hpp"
#include "platform/storage/json_limits.hpp"
#include "platform/storage/storage.hpp"

namespace velmora {

namespace {

using nlohmann::json;

constexpr const char* kWhat = "the level tries";
constexpr const char* kTries = "tries";
constexpr const char* kWon = "won";

bool isLevel(int level) {
    return level >= 1 && level <= LevelManager::TotalLevelCount;
}

}  // namespace

std::string LevelTries::path() {
    return engine::Storage::dataDirectory() + "/" + kFileName;
}

int LevelTries::tries(int level) const {
    auto it = levels_.find(level);
    return it != levels_.end() ? it->second.tries : 0;
}

bool LevelTries::won(int level) const {
    auto it = levels_.find(level);
    return it != levels_.end() && it->second.won;
}

void LevelTries::countTry(int level) {
    if (!isLevel(level)) {
        return;
    }
    int& tries = levels_[level].tries;
    // The count stays at the largest int once there, since adding one more would overflow.
    tries = tries < std::numeric_limits<int>::max() ? tries + 1 : tries;
}

void LevelTries::markWon(int level) {
    if (isLevel(level)) {
        levels_[level].won = true;
    }
}

std::string LevelTries::toText() const {
    json object = json::object();
    for (const auto& [level, entry] : levels_) {
        // The JSON object sorts its keys as text, so "10" is written before "2"; loading does not
        // depend on the order.
        object[std::to_string(level)] = {{kTries, entry.tries}, {kWon, entry.won}};
    }
    return object.dump(2) + "\n";
}

std::optional<LevelTries> LevelTries::fromText(std::string_view text, bool* complete) {
    if (!engine::JsonLimits::problemWith(text).empty()) {
        return std::nullopt;
    }
    // With the last argument false, bad syntax gives a discarded value instead of an exception.
    const json object = json::parse(text.begin(), text.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return std::nullopt;
    }
    LevelTries loaded;
    bool whole = true;
    for (const auto& [key, value] : object.items()) {
        const std::optional<int> level = DataFile::levelOfKey(key);
        // The order matters: members are looked up only in an object, and the count is read only
        // once it is known to be an integer. A missing "won" counts as false, but one that is not
        // a boolean drops the whole entry, its tries included.
        const bool usable = level && value.is_object() && value.contains(kTries) &&
                            value[kTries].is_number_integer() &&
                            value[kTries].get<long long>() >= 0 &&
                            (!value.contains(kWon) || value[kWon].is_boolean());
        if (!usable) {
            whole = false;
            continue;
        }
        Entry& entry = loaded.levels_[*level];
        // The limit is applied before narrowing, so 3000000000 becomes 2147483647.
        entry.tries = static_cast<int>(
            std::min<long long>(value[kTries].get<long long>(), std::numeric_limits<int>::max()));
        entry.won = value.contains(kWon) && value[kWon].get<bool>();
    }
    if (complete != nullptr) {
        *complete = whole;
    }
    return loaded;
}

LevelTries LevelTries::load() {
    const std::string file = path();
    const std::optional<std::string> text = DataFile::read(file, kMaxBytes, kWhat);
    if (!text) {
        return LevelTries{};
    }
    bool complete = false;
    std::optional<LevelTries> loaded = fromText(*text, &complete);
    if (!loaded) {
        if (!text->empty()) {
            DataFile::keepAside(file, kWhat, "not a JSON object");
        }
        return LevelTries{};
    }
    if (!complete) {
        DataFile::keepAside(file, kWhat, "an entry that is no level's tries, left out");
    }
    return *loaded;
}

bool LevelTries::save() const {
    return DataFile::write(path(), toText(), kWhat);
}

}  // namespace velmora
