#include "core/save_file.hpp"

#include <exception>

#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"

namespace velmora {

using engine::Storage;

std::string SaveFile::path() const {
    return Storage::dataDirectory() + fileName_;
}

void SaveFile::load(std::string_view defaults,
                    const std::function<void(const std::string&)>& parse) const {
    guarded([&] {
        const std::string file = path();
        if (!Storage::exists(file)) {
            Storage::writeAllText(file, defaults);
            return;
        }
        parse(Storage::readAllText(file));
    });
}

void SaveFile::save(std::string_view text) const {
    guarded([&] { Storage::writeAllText(path(), text); });
}

bool SaveFile::guarded(const std::function<void()>& operation) const {
    try {
        operation();
        return true;
    } catch (const std::exception& e) {
        engine::Log::error(subject_ + ": " + e.what());
        return false;
    }
}

}  // namespace velmora
