/*
 * Holds the farthest share reached for each level in a map and carries it to and from a small JSON
 * file. Both new results and the entries fromText() reads enter the map through record(), so the
 * level range, the share range and keeping the larger value hold whatever the source. record()
 * changes memory alone: a new best outlasts the process once save() has written it.
 */
#include "core/best_runs.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "core/data_file.hpp"
#include "core/level_manager.hpp"
#include "platform/storage/json_limits.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"

namespace velmora {

namespace {

using nlohmann::json;

// Infinities and NaN count as no progress; clamping alone would turn positive infinity into a full
// 1 and let NaN through.
float share(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

std::string BestRuns::path() {
    return engine::Storage::dataDirectory() + "/" + kFileName;
}

float BestRuns::best(int level) const {
    auto it = best_.find(level);
    return it != best_.end() ? it->second : 0.0f;
}

bool BestRuns::record(int level, float reached) {
    if (level < 1 || level > LevelManager::TotalLevelCount) {
        return false;
    }
    // Clamped before the comparison, so 1.3 after a best of 1 is no new best. A share of 0 never
    // beats the 0 that best() gives for an unknown level, so it adds no entry.
    reached = share(reached);
    if (reached <= best(level)) {
        return false;
    }
    best_[level] = reached;
    return true;
}

std::string BestRuns::toText() const {
    // Made an object at once: a default json is null, and with no bests the text would be "null",
    // which fromText() refuses.
    json object = json::object();
    for (const auto& [level, reached] : best_) {
        object[std::to_string(level)] = reached;
    }
    return object.dump(2) + "\n";
}

std::optional<BestRuns> BestRuns::fromText(std::string_view text,
                                           std::vector<std::string>* dropped) {
    if (!engine::JsonLimits::problemWith(text).empty()) {
        return std::nullopt;
    }
    const json object = json::parse(text.begin(), text.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return std::nullopt;
    }
    BestRuns runs;
    for (const auto& [key, value] : object.items()) {
        const std::optional<int> level = DataFile::levelOfKey(key);
        if (!level || !value.is_number()) {
            engine::Log::warning("best runs: entry '" + key + "' is no level's best; left out");
            if (dropped != nullptr) {
                dropped->push_back(key);
            }
            continue;
        }
        // A number outside 0 to 1 is pulled into range, not listed in `dropped`: 1.7 becomes 1 and
        // the file still counts as whole.
        runs.record(*level, static_cast<float>(value.get<double>()));
    }
    return runs;
}

BestRuns BestRuns::load() {
    const std::string file = path();
    try {
        if (!engine::Storage::exists(file)) {
            return BestRuns{};
        }
        std::optional<std::string> text = engine::Storage::readAllText(file, kMaxBytes);
        std::vector<std::string> dropped;
        std::optional<BestRuns> loaded = text ? fromText(*text, &dropped) : std::nullopt;
        if (loaded && dropped.empty()) {
            return *loaded;
        }
        // What the player had survives the next save, beside the new file.
        if (!text || !text->empty()) {
            // Reached also when just some entries were left out; the usable ones are still
            // returned below.
            engine::Storage::markDamaged(file);
        }
        if (loaded) {
            return *loaded;
        }
        engine::Log::warning("the best runs file " + file +
                             (text ? " is damaged" : " is too large") +
                             "; starting afresh, the old one kept as " + kFileName +
                             ".damaged before it is next written");
    } catch (const std::exception& ex) {
        engine::Storage::markDamaged(file);
        engine::Log::error(std::string("cannot read the best runs: ") + ex.what());
    }
    return BestRuns{};
}

bool BestRuns::save() const {
    try {
        engine::Storage::writeAllText(path(), toText());
        return true;
    } catch (const std::exception& ex) {
        engine::Log::error(std::string("cannot save the best runs: ") + ex.what());
        return false;
    }
}

}  // namespace velmora
