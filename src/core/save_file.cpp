/*
 * Gives the operations on one save file the same handling of errors and damage. Load and save do
 * their work inside guarded, which logs a standard exception and reports false. Reading and
 * parsing mark a damaged file before any later write can replace it.
 */
#include "core/save_file.hpp"

#include <exception>
#include <filesystem>
#include <optional>

#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"

namespace velmora {

using engine::Storage;

namespace {

void markDamaged(const std::string& subject, const std::string& path, std::string_view what) {
    Storage::markDamaged(path);
    const std::string aside = std::filesystem::path(Storage::damagedPathFor(path)).filename();
    engine::Log::warning(subject + ": cannot use all of " + path + " (" + std::string(what) +
                         "); it is kept as " + aside + " before it is next written");
}

}  // namespace

std::string SaveFile::path() const {
    // The directory is asked for on each call, so even a long-lived SaveFile follows a change of
    // it.
    return Storage::dataDirectory() + fileName_;
}

std::string SaveFile::read() const {
    const std::string file = path();
    std::optional<std::string> text;
    try {
        text = Storage::readAllText(file, kMaxBytes);
    } catch (const std::exception&) {
        // Its bytes are kept all the same before a write replaces them; the
        // caller logs the error.
        Storage::markDamaged(file);
        // Rethrowing keeps load from parsing an empty text and overwriting the values in memory.
        throw;
    }
    if (!text) {
        markDamaged(subject_, file, "larger than " + std::to_string(kMaxBytes / 1024) + " KiB");
        // The empty text also makes noteDamaged return early, so an oversized file gets one
        // warning, not two.
        return {};
    }
    return *text;
}

void SaveFile::noteDamaged(const std::string& text, std::string_view what) const {
    if (what.empty() || text.empty()) {
        return;
    }
    markDamaged(subject_, path(), what);
}

void SaveFile::load(std::string_view defaults, const Parse& parse) const {
    guarded([&] {
        const std::string file = path();
        if (!Storage::exists(file)) {
            Storage::writeAllText(file, defaults);
            return;
        }
        const std::string text = read();
        // The parser runs first and has already stored its values when its complaint is noted.
        noteDamaged(text, parse(text));
    });
}

void SaveFile::save(std::string_view text) const {
    guarded([&] { Storage::writeAllText(path(), text); });
}

bool SaveFile::guarded(const std::function<void()>& operation) const {
    try {
        // Steps finished before an exception are not undone.
        operation();
        return true;
    } catch (const std::exception& e) {
        engine::Log::error(subject_ + ": " + e.what());
        return false;
    }
}

}  // namespace velmora
