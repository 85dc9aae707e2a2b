#include "core/data_file.hpp"

#include <exception>
#include <filesystem>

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

}  // namespace velmora
