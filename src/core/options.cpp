/*
 * Turns the options into JSON text and back, and reads and writes their file. load() passes the
 * file's text to fromText(), which starts from the defaults and overwrites each value it finds in
 * the right kind, collecting complaints about the others for the log. File errors thrown as
 * standard exceptions end in load() and save(), so callers get usable options or a false result
 * instead.
 */
#include "core/options.hpp"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/storage/json_limits.hpp"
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
constexpr const char* kGhost = "ghost";

// A value of the wrong kind keeps its default and is named in `dropped`.
void readFlag(const json& object, const char* key, bool& into, std::vector<std::string>& dropped) {
    // An absent key is no damage: the default stays and nothing is added to `dropped`, so a file
    // without the key loads with no warning.
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    if (!it->is_boolean()) {
        dropped.push_back(std::string("'") + key + "' is not true or false");
        return;
    }
    into = it->get<bool>();
}

void readVolume(const json& object, const char* key, float& into,
                std::vector<std::string>& dropped) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    if (!it->is_number()) {
        dropped.push_back(std::string("'") + key + "' is not a number");
        return;
    }
    // A number out of range is pulled to the nearer end without being reported as dropped: 1.7
    // becomes 1.0 and -3 becomes 0.0.
    into = std::clamp(static_cast<float>(it->get<double>()), 0.0f, 1.0f);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        // The separator goes before every part but the first, so two parts give "a, b".
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

// Logs what could not be used, and keeps the file's bytes aside before it is
// next written. An empty file holds nothing to keep.
void noteDamaged(const std::string& file, bool empty, const std::string& what) {
    if (!empty) {
        engine::Storage::markDamaged(file);
    }
    engine::Log::warning("options: cannot use all of " + file + " (" + what +
                         "); defaults kept for what could not be read" +
                         (empty ? std::string()
                                : "; it is kept as " + std::string(Options::kFileName) +
                                      ".damaged before it is next written"));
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
        {kGhost, ghostOn},
    };
    return object.dump(2) + "\n";
}

std::optional<Options> Options::fromText(std::string_view text, std::vector<std::string>* dropped) {
    if (!engine::JsonLimits::problemWith(text).empty()) {
        return std::nullopt;
    }
    // Passing false turns off exceptions, so malformed text comes back as a discarded value and
    // ends in the same "none" as valid JSON that is not an object, such as a list.
    const json object = json::parse(text.begin(), text.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return std::nullopt;
    }
    // One value of the wrong kind does not spoil the rest: each reader touches only its own field
    // and adds its complaint here.
    std::vector<std::string> wrongKind;
    Options options;
    readFlag(object, kSoundEffects, options.soundEffectsOn, wrongKind);
    readVolume(object, kSoundEffectsVolume, options.soundEffectsVolume, wrongKind);
    readFlag(object, kMusic, options.musicOn, wrongKind);
    readVolume(object, kMusicVolume, options.musicVolume, wrongKind);
    readFlag(object, kFullscreen, options.fullscreen, wrongKind);
    readFlag(object, kGhost, options.ghostOn, wrongKind);
    if (dropped != nullptr) {
        *dropped = std::move(wrongKind);
    }
    return options;
}

Options Options::load() {
    const std::string file = path();
    try {
        // Asked first so that a missing file, as before any save, is logged as information and not
        // as damage.
        if (!engine::Storage::exists(file)) {
            engine::Log::info("no options file yet; using the default options");
            return Options{};
        }
        std::optional<std::string> text = engine::Storage::readAllText(file, kMaxBytes);
        // No text here means the file is above kMaxBytes; an empty file still gives a text, of
        // length zero.
        if (!text) {
            noteDamaged(file, false, "larger than " + std::to_string(kMaxBytes / 1024) + " KiB");
            return Options{};
        }
        std::vector<std::string> dropped;
        std::optional<Options> loaded = fromText(*text, &dropped);
        if (!loaded) {
            // fromText() does not say why it refused the text, so the limits are checked again to
            // name the reason; no problem there means the text was not a JSON object.
            const std::string problem = engine::JsonLimits::problemWith(*text);
            noteDamaged(file, text->empty(),
                        problem.empty() ? "not an options object" : "it " + problem);
            return Options{};
        }
        // The values that could be read are still returned; only the file is noted as damaged.
        if (!dropped.empty()) {
            noteDamaged(file, false, joined(dropped));
        }
        return *loaded;
    } catch (const std::exception& ex) {
        // What the file holds is unknown after a failed read, so it is marked here directly,
        // without the test for emptiness that noteDamaged() makes.
        engine::Storage::markDamaged(file);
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
