/*
 * Wraps the storage calls so that a failed read or write of a small game file ends in an empty
 * result or false, with a line in the log. read() sends a file that is too large through
 * keepAside(), which callers also use when the text they were given makes no sense to them.
 */
#include "core/data_file.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "core/level_manager.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"

namespace velmora {

std::optional<std::string> DataFile::read(const std::string& path, std::size_t maxBytes,
                                          std::string_view what) {
    try {
        if (!engine::Storage::exists(path)) {
            return std::nullopt;
        }
        std::optional<std::string> text = engine::Storage::readAllText(path, maxBytes);
        if (!text) {
            keepAside(path, what, "larger than " + std::to_string(maxBytes / 1024) + " KiB");
        }
        // An empty file comes back as an empty string, not as none, so a caller can tell it from a
        // missing one.
        return text;
    } catch (const std::exception& ex) {
        engine::Storage::markDamaged(path);
        engine::Log::error("cannot read " + std::string(what) + ": " + ex.what());
    }
    return std::nullopt;
}

void DataFile::keepAside(const std::string& path, std::string_view what, std::string_view why) {
    engine::Storage::markDamaged(path);
    const std::string name = std::filesystem::path(path).filename().string();
    engine::Log::warning("cannot use all of " + std::string(what) + " in " + path + " (" +
                         std::string(why) + "); it is kept as " + name +
                         ".damaged before it is next written");
}

bool DataFile::write(const std::string& path, std::string_view text, std::string_view what) {
    try {
        engine::Storage::writeAllText(path, text);
        return true;
    } catch (const std::exception& ex) {
        engine::Log::error("cannot save " + std::string(what) + ": " + ex.what());
        return false;
    }
}

std::optional<int> DataFile::levelOfKey(std::string_view key) {
    // std::stoi throws on an empty string and on a number too large for int. all_of accepts an
    // empty key, hence the separate test, and two digits give at most 99, which the range check
    // below refuses.
    if (key.empty() || key.size() > 2 ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int level = std::stoi(std::string(key));
    if (level < 1 || level > LevelManager::TotalLevelCount) {
        return std::nullopt;
    }
    return level;
}

}  // namespace velmora
