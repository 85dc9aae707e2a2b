/*
 * Each button method edits options_ and then calls changed(), which sets the mixer, saves the
 * options and rewrites the labels, in that order. awake() loads the saved options before anything
 * shows them. Fullscreen also flows the other way: followTheWindow() copies the window's state
 * into options_ on waking, on each enable and update, and before the fullscreen button flips it.
 */
#include "menus/options_panel.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/audio/audio_device.hpp"
#include "platform/os/os.hpp"

namespace velmora {

namespace {
float stepped(float volume, float delta) {
    // Whole tenths, so ten presses always reach the end.
    return std::clamp(std::round((volume + delta) * 10.0f) / 10.0f, 0.0f, 1.0f);
}

std::string describe(const char* what, bool on, float volume) {
    if (!on) {
        return std::string(what) + ": off";
    }
    return std::string(what) + ": " +
           std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

void setText(const engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* l = label.get()) {
        l->setText(std::move(text));
    }
}
}  // namespace

void OptionsPanel::apply(const Options& options) {
    engine::AudioDevice::setEffectsVolume(options.soundEffectsVolume);
    engine::AudioDevice::setEffectsMuted(!options.soundEffectsOn);
    engine::AudioDevice::setMusicVolume(options.musicVolume);
    engine::AudioDevice::setMusicMuted(!options.musicOn);
}

void OptionsPanel::awake() {
    options_ = Options::load();
    followTheWindow();
    // Needed even after followTheWindow(), which rewrites the labels only when the window differs
    // from the saved option.
    refreshLabels();
}

void OptionsPanel::onEnable() {
    followTheWindow();
}

void OptionsPanel::update() {
    followTheWindow();
}

void OptionsPanel::followTheWindow() {
    // Without a window (headless) the option is the saved one.
    const std::optional<bool> shown = engine::Os::fullscreenShown();
    if (!shown || *shown == options_.fullscreen) {
        return;
    }
    // Changed in memory only: the file gets this value with the next save in changed(), whichever
    // button causes it.
    options_.fullscreen = *shown;
    refreshLabels();
}

void OptionsPanel::ToggleEffects() {
    options_.soundEffectsOn = !options_.soundEffectsOn;
    changed();
}

void OptionsPanel::EffectsLouder() {
    // Louder also switches the sound on: off at 50% becomes on at 60%. Quieter leaves the switch
    // alone.
    options_.soundEffectsOn = true;
    options_.soundEffectsVolume = stepped(options_.soundEffectsVolume, kVolumeStep);
    changed();
}

void OptionsPanel::EffectsQuieter() {
    options_.soundEffectsVolume = stepped(options_.soundEffectsVolume, -kVolumeStep);
    changed();
}

void OptionsPanel::ToggleMusic() {
    options_.musicOn = !options_.musicOn;
    changed();
}

void OptionsPanel::MusicLouder() {
    options_.musicOn = true;
    options_.musicVolume = stepped(options_.musicVolume, kVolumeStep);
    changed();
}

void OptionsPanel::MusicQuieter() {
    options_.musicVolume = stepped(options_.musicVolume, -kVolumeStep);
    changed();
}

void OptionsPanel::ToggleFullscreen() {
    // The flip must start from what the window shows now: with a stale false and a window already
    // fullscreen, it would ask for fullscreen again.
    followTheWindow();
    options_.fullscreen = !options_.fullscreen;
    // The app switches the window after this frame, and keeps what it shows.
    engine::Os::requestFullscreen(options_.fullscreen);
    changed();
}

void OptionsPanel::ToggleGhost() {
    options_.ghostOn = !options_.ghostOn;
    changed();
}

void OptionsPanel::changed() {
    apply(options_);
    options_.save();
    refreshLabels();
}

void OptionsPanel::refreshLabels() {
    setText(EffectsLabel,
            describe("Sound effects", options_.soundEffectsOn, options_.soundEffectsVolume));
    setText(MusicLabel, describe("Music", options_.musicOn, options_.musicVolume));
    setText(FullscreenLabel, std::string("Fullscreen: ") + (options_.fullscreen ? "on" : "off"));
    setText(GhostLabel, std::string("Best run's ghost: ") + (options_.ghostOn ? "on" : "off"));
}

}  // namespace velmora
