// The player's options: sound effects and music (each on or off, with a
// volume from 0 to 1), fullscreen, and the ghost of the best run in a level. They live in a file of
// their own, "options.json" in the data directory beside the game's save files, which never hold
// them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Options {
  public:
    static constexpr const char* kFileName = "options.json";
    // A larger file is not read: it cannot be one the game wrote.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    bool soundEffectsOn = true;
    float soundEffectsVolume = 1.0f;
    bool musicOn = true;
    float musicVolume = 0.7f;
    bool fullscreen = false;
    // A see-through figure runs each level's best run beside the character.
    bool ghostOn = true;

    bool operator==(const Options&) const = default;

    // What the mixer should play at: 0 while switched off.
    float effectiveSoundEffectsVolume() const { return soundEffectsOn ? soundEffectsVolume : 0.0f; }
    float effectiveMusicVolume() const { return musicOn ? musicVolume : 0.0f; }

    static std::string path();
    // The saved options. A missing or unreadable file gives the defaults and
    // a line in the log; a value of the wrong kind gives that value's default;
    // volumes are held within 0..1. A file that could not be used whole gets
    // one warning line, and its bytes are kept as "options.json.damaged"
    // before the next save replaces it.
    static Options load();
    // Replaces the file atomically. A failure is logged; the options in
    // memory stay as they are. True when written.
    bool save() const;

    std::string toText() const;
    // None when the text is not an options object at all. `dropped`, when
    // given, receives what was of the wrong kind and kept its default.
    static std::optional<Options> fromText(std::string_view text,
                                           std::vector<std::string>* dropped = nullptr);
};

}  // namespace velmora
