#include "core/options.hpp"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"

namespace velmora {

namespace {

using nlohmann::json;

constexpr const char* kSoundEffects = "soundEffects";
constexpr const char* kSoundEffectsVolume = "soundEffectsVolume";
constexpr const char* kMusic = "music";
constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kFullscreen = "fullscreen";

void readFlag(const json& object, const char* key, bool& into) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    if (!it->is_boolean()) {
        engine::Log::warning(std::string("options: '") + key +
                             "' is not true or false; default kept");
        return;
    }
    into = it->get<bool>();
}

void readVolume(const json& object, const char* key, float& into) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    if (!it->is_number()) {
        engine::Log::warning(std::string("options: '") + key + "' is not a number; default kept");
        return;
    }
    into = std::clamp(static_cast<float>(it->get<double>()), 0.0f, 1.0f);
}

}  // namespace

std::string Options::path() {
    return engine::Storage::dataDirectory() + "/" + kFileName;
}

std::string Options::toText() const {
    json object = {
        {kSoundEffects, soundEffectsOn},
        {kSoundEffectsVolume, soundEffectsVolume},
        {kMusic, musicOn},
        {kMusicVolume, musicVolume},
        {kFullscreen, fullscreen},
    };
    return object.dump(2) + "\n";
}

std::optional<Options> Options::fromText(std::string_view text) {
    const json object = json::parse(text.begin(), text.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return std::nullopt;
    }
    Options options;
    readFlag(object, kSoundEffects, options.soundEffectsOn);
    readVolume(object, kSoundEffectsVolume, options.soundEffectsVolume);
    readFlag(object, kMusic, options.musicOn);
    readVolume(object, kMusicVolume, options.musicVolume);
    readFlag(object, kFullscreen, options.fullscreen);
    return options;
}

Options Options::load() {
    const std::string file = path();
    try {
        if (!engine::Storage::exists(file)) {
            engine::Log::info("no options file yet; using the default options");
            return Options{};
        }
        if (std::optional<Options> loaded = fromText(engine::Storage::readAllText(file))) {
            return *loaded;
        }
        engine::Log::warning("the options file " + file + " is damaged; using the default options");
    } catch (const std::exception& ex) {
        engine::Log::error(std::string("cannot read the options: ") + ex.what() +
                           "; using the default options");
    }
    return Options{};
}

bool Options::save() const {
    try {
        engine::Storage::writeAllText(path(), toText());
        return true;
    } catch (const std::exception& ex) {
        engine::Log::error(std::string("cannot save the options: ") + ex.what());
        return false;
    }
}

}  // namespace velmora
