/*
 * Routes sound requests to a single process-wide backend and keeps beside it what outlives a
 * backend change: the volumes, mute flags, hold flag, source id counter and history. A play
 * request is filtered first, then recorded, then handed to the backend, so the history lists
 * accepted requests even when the null backend is in use. Backend changes go through
 * replaceBackend(), which keeps the kind tag in step with the object and sends it the current
 * gains.
 */
#include "platform/audio/audio_device.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/mixer_audio_backend.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/audio/offline_audio_backend.hpp"
#include "platform/engine/time.hpp"

namespace engine {

namespace {

enum class Backend { Null, Mixer, Offline };

struct DeviceState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    Backend kind = Backend::Null;
    bool held = false;
    // Starts at 1 because playMusic() records tunes under source 0, which no real source may
    // share.
    AudioSourceId nextSource = 1;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    bool effectsMuted = false;
    bool musicMuted = false;
    SongRef music;
    std::vector<PlayRecord> history;
};

// Never destroyed: sources may be released from destructors that run during
// the process's static destruction, after a function-local object would be gone.
DeviceState& state() {
    static DeviceState* s = new DeviceState();
    return *s;
}

void applyGains() {
    // Volume and mute stay separate, and only their result is sent: effects at 0.8 go out as 0
    // while muted and as 0.8 again once unmuted.
    DeviceState& s = state();
    s.backend->setGains(s.effectsMuted ? 0.0f : s.effectsVolume,
                        s.musicMuted ? 0.0f : s.musicVolume);
}

void record(const std::string& name, PlayKind kind, AudioSourceId source, float volume, bool loop) {
    auto& history = state().history;
    // Room for all it keeps, so that a sound played in play allocates nothing.
    history.reserve(AudioDevice::kHistoryLimit);
    // At 65536 entries the older 32768 go in one erase, so the cost of shifting the rest is paid
    // once per 32768 plays rather than on every one.
    if (history.size() >= AudioDevice::kHistoryLimit) {
        history.erase(history.begin(),
                      history.begin() + static_cast<std::ptrdiff_t>(history.size() / 2));
    }
    // The volume kept is the one requested, before the master gains, so a muted sound still shows
    // its own volume.
    history.push_back(PlayRecord{name, kind, source, Time::frameCount(), volume, loop});
}

// NaN reads as silence.
float clampVolume(float v) {
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}

void replaceBackend(std::unique_ptr<AudioBackend> backend, Backend kind) {
    DeviceState& s = state();
    s.backend.reset();  // close the old device before the new one opens
    s.backend = std::move(backend);
    s.kind = kind;
    // The tune is not carried over: currentMusic() is empty until the next playMusic(), which then
    // starts the song on the new backend.
    s.music.reset();
    applyGains();
}

}  // namespace

bool AudioDevice::useNull() {
    if (state().kind != Backend::Null) {
        replaceBackend(std::make_unique<NullAudioBackend>(), Backend::Null);
    }
    return true;
}

bool AudioDevice::useMixer() {
    if (state().kind == Backend::Mixer) {
        return true;
    }
    // Opened before any state changes, so a failure leaves the current backend, its kind and its
    // tune as they were.
    auto mixer = MixerAudioBackend::open();
    if (!mixer) {
        return false;
    }
    replaceBackend(std::move(mixer), Backend::Mixer);
    return true;
}

bool AudioDevice::usingMixer() {
    return state().kind == Backend::Mixer;
}

void AudioDevice::useOffline() {
    // Replaces the backend even when the offline one is already in use, so each call begins a new
    // mix and forgets the current tune.
    replaceBackend(std::make_unique<OfflineAudioBackend>(), Backend::Offline);
}

bool AudioDevice::usingOffline() {
    return state().kind == Backend::Offline;
}

void AudioDevice::renderOffline(std::vector<std::int16_t>& stereo, int frames) {
    if (usingOffline()) {
        // The downcast relies on replaceBackend() setting the kind together with the object;
        // changing one alone would break it.
        static_cast<OfflineAudioBackend&>(*state().backend).render(stereo, frames);
    }
}

void AudioDevice::shutdown() {
    useNull();
}

void AudioDevice::reset() {
    replaceBackend(std::make_unique<NullAudioBackend>(), Backend::Null);
    DeviceState& s = state();
    // The id counter is left alone, so sources that live through a reset never share an id with
    // newer ones.
    s.held = false;
    s.effectsVolume = 1.0f;
    s.musicVolume = 1.0f;
    s.effectsMuted = false;
    s.musicMuted = false;
    s.history.clear();
    // replaceBackend() sent the gains from before the reset, so the defaults have to be sent
    // again.
    applyGains();
}

AudioSourceId AudioDevice::newSourceId() {
    return state().nextSource++;
}

void AudioDevice::playOneShot(AudioSourceId source, const AudioClipRef& clip, float volume) {
    if (!clip || state().held) {
        return;
    }
    record(clip->name, PlayKind::OneShot, source, volume, false);
    state().backend->playOneShot(source, clip, volume);
}

void AudioDevice::playMain(AudioSourceId source, const AudioClipRef& clip, float volume, bool loop,
                           float musicUnder) {
    // The check comes before record(), which keeps held sounds out of the history as well as off
    // the backend.
    if (!clip || state().held) {
        return;
    }
    record(clip->name, PlayKind::Main, source, volume, loop);
    state().backend->playMain(source, clip, volume, loop, musicUnder);
}

void AudioDevice::holdSounds(bool held) {
    state().held = held;
}

bool AudioDevice::soundsHeld() {
    return state().held;
}

void AudioDevice::stopMain(AudioSourceId source) {
    state().backend->stopMain(source);
}

bool AudioDevice::isMainPlaying(AudioSourceId source) {
    return state().backend->isMainPlaying(source);
}

void AudioDevice::releaseSource(AudioSourceId source) {
    state().backend->releaseSource(source);
}

void AudioDevice::playMusic(const SongRef& song) {
    if (!song) {
        stopMusic();
        return;
    }
    DeviceState& s = state();
    // Songs are compared by pointer, so an equal song built separately counts as a new tune. A
    // repeat request returns before record() and adds no history entry.
    if (s.music == song && s.backend->isMusicPlaying()) {
        return;
    }
    record(song->name(), PlayKind::Music, 0, 1.0f, true);
    s.music = song;
    s.backend->playMusic(song);
}

void AudioDevice::stopMusic() {
    state().music.reset();
    state().backend->stopMusic();
}

bool AudioDevice::isMusicPlaying() {
    // Both must agree: a tune has to be remembered here and still be sounding in the backend.
    // currentMusic() relies on this before it reads the name.
    return state().music && state().backend->isMusicPlaying();
}

std::string AudioDevice::currentMusic() {
    return isMusicPlaying() ? state().music->name() : std::string();
}

void AudioDevice::setEffectsVolume(float volume) {
    state().effectsVolume = clampVolume(volume);
    applyGains();
}

float AudioDevice::effectsVolume() {
    return state().effectsVolume;
}

void AudioDevice::setMusicVolume(float volume) {
    state().musicVolume = clampVolume(volume);
    applyGains();
}

float AudioDevice::musicVolume() {
    return state().musicVolume;
}

void AudioDevice::setEffectsMuted(bool muted) {
    state().effectsMuted = muted;
    applyGains();
}

bool AudioDevice::effectsMuted() {
    return state().effectsMuted;
}

void AudioDevice::setMusicMuted(bool muted) {
    state().musicMuted = muted;
    applyGains();
}

bool AudioDevice::musicMuted() {
    return state().musicMuted;
}

const std::vector<PlayRecord>& AudioDevice::history() {
    return state().history;
}

void AudioDevice::clearHistory() {
    state().history.clear();
}

}  // namespace engine
