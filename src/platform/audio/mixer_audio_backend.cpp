#include "platform/audio/mixer_audio_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

// ALSA is there to be quieted on Linux only (not in a browser build).
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define VELMORA_QUIET_ALSA 1
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/storage/log.hpp"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;

// Channel 0 plays the music, the next kMainChannels the sources' main clips,
// the rest the one-shots (their group, so a one-shot never takes a main
// clip's channel).
constexpr int kMixChannels = 40;
constexpr int kMusicChannel = 0;
constexpr int kFirstMainChannel = 1;
constexpr int kMainChannels = 8;
constexpr int kFirstOneShotChannel = kFirstMainChannel + kMainChannels;
constexpr int kOneShotGroup = 1;
// Converted chunks kept before unused ones are let go.
constexpr std::size_t kCacheSoftLimit = 64;

// ALSA writes its complaints straight to the terminal: eight lines of them on
// a machine without a sound card, before SDL gives up on it. While SDL opens
// the device they go nowhere; the game's own line says what came of it. The
// library is the one SDL loads itself, so the handler set here is the one it
// hears; without ALSA on the machine there is nothing to quiet.
#ifdef VELMORA_QUIET_ALSA
class QuietAlsa {
  public:
    QuietAlsa() {
        library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (library_ == nullptr) {
            return;
        }
        setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_ != nullptr) {
            setHandler_(&ignore);
        }
    }
    ~QuietAlsa() {
        if (setHandler_ != nullptr) {
            setHandler_(nullptr);  // ALSA's own handler again
        }
        if (library_ != nullptr) {
            dlclose(library_);
        }
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

  private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void ignore(const char*, int, const char*, int, const char*, ...) {}

    void* library_ = nullptr;
    SetHandler setHandler_ = nullptr;
};
#else
// No ALSA where this is built: nothing to quiet.
struct QuietAlsa {
    QuietAlsa() {}  // user-provided, so that a QuietAlsa in scope is no unused variable
};
#endif

bool openDevice() {
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct MixerAudioBackend::Impl {
    struct Cached {
        AudioClipRef clip;  // held, so the key's address cannot be reused by another clip
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        AudioSourceId owner = 0;  // main channels: the source it belongs to
        float volume = 1.0f;      // before the master gain
        std::uint64_t startedAt = 0;
    };

    int frequency = kFrequency;
    Uint16 format = AUDIO_S16SYS;
    int channels = kOutputChannels;
    std::unordered_map<const AudioClip*, Cached> cache;
    std::array<Channel, kMixChannels> channelState{};
    std::unordered_map<AudioSourceId, int> mainChannelOf;
    std::uint64_t plays = 0;
    float effectsGain = 1.0f;
    float musicGain = 1.0f;

    ~Impl() {
        Mix_HaltChannel(-1);
        for (auto& [key, c] : cache) {
            Mix_FreeChunk(c.chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Mix_Chunk* chunkFor(const AudioClipRef& clip) {
        if (auto it = cache.find(clip.get()); it != cache.end()) {
            return it->second.chunk;
        }
        if (clip->samples.empty() || clip->sampleRate <= 0) {
            return nullptr;
        }
        if (cache.size() >= kCacheSoftLimit) {
            dropUnused();
        }
        Cached entry{clip, convert(*clip), nullptr};
        if (entry.pcm.empty()) {
            return nullptr;
        }
        entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
        if (entry.chunk == nullptr) {
            Log::warning(std::string("audio: cannot load clip ") + clip->name + ": " +
                         Mix_GetError());
            return nullptr;
        }
        Mix_Chunk* chunk = entry.chunk;
        cache.emplace(clip.get(), std::move(entry));
        return chunk;
    }

    // Mono float samples to whatever the device opened with.
    std::vector<Uint8> convert(const AudioClip& clip) const {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format,
                              static_cast<Uint8>(channels), frequency) < 0) {
            Log::warning(std::string("audio: cannot convert clip ") + clip.name + ": " +
                         SDL_GetError());
            return {};
        }
        std::vector<float> clamped(clip.samples.size());
        std::transform(clip.samples.begin(), clip.samples.end(), clamped.begin(), [](float s) {
            return std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        });
        int inBytes = static_cast<int>(clamped.size() * sizeof(float));
        std::vector<Uint8> pcm(static_cast<std::size_t>(inBytes) *
                               static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(pcm.data(), clamped.data(), static_cast<std::size_t>(inBytes));
        cvt.buf = pcm.data();
        cvt.len = inBytes;
        cvt.len_cvt = inBytes;
        if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
            Log::warning(std::string("audio: cannot convert clip ") + clip.name + ": " +
                         SDL_GetError());
            return {};
        }
        pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
        return pcm;
    }

    bool chunkPlaying(const Mix_Chunk* chunk) const {
        for (int ch = 0; ch < kMixChannels; ++ch) {
            if (Mix_Playing(ch) != 0 && Mix_GetChunk(ch) == chunk) {
                return true;
            }
        }
        return false;
    }

    // Lets go of chunks whose clip nobody else holds and that are silent.
    void dropUnused() {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.clip.use_count() == 1 && !chunkPlaying(it->second.chunk)) {
                Mix_FreeChunk(it->second.chunk);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    void start(int channel, Mix_Chunk* chunk, float volume, float gain, int loops) {
        Channel& c = channelState[static_cast<std::size_t>(channel)];
        c.volume = volume;
        c.startedAt = ++plays;
        Mix_Volume(channel, mixVolume(volume * gain));
        if (Mix_PlayChannel(channel, chunk, loops) < 0) {
            Log::debug(std::string("audio: cannot play: ") + Mix_GetError());
        }
    }

    int mainChannel(AudioSourceId source) {
        if (auto it = mainChannelOf.find(source); it != mainChannelOf.end()) {
            return it->second;
        }
        int chosen = pickMainChannel();
        AudioSourceId previous = channelState[static_cast<std::size_t>(chosen)].owner;
        if (previous != 0) {
            mainChannelOf.erase(previous);
        }
        channelState[static_cast<std::size_t>(chosen)].owner = source;
        mainChannelOf[source] = chosen;
        return chosen;
    }

    // A free main channel, else a silent one, else the one started longest ago.
    int pickMainChannel() const {
        int silent = -1;
        int oldest = kFirstMainChannel;
        for (int ch = kFirstMainChannel; ch < kFirstOneShotChannel; ++ch) {
            const Channel& c = channelState[static_cast<std::size_t>(ch)];
            if (c.owner == 0) {
                return ch;
            }
            if (silent < 0 && Mix_Playing(ch) == 0) {
                silent = ch;
            }
            if (c.startedAt < channelState[static_cast<std::size_t>(oldest)].startedAt) {
                oldest = ch;
            }
        }
        return silent >= 0 ? silent : oldest;
    }

    int oneShotChannel() const {
        int ch = Mix_GroupAvailable(kOneShotGroup);
        return ch >= 0 ? ch : Mix_GroupOldest(kOneShotGroup);
    }

    const int* findMain(AudioSourceId source) const {
        auto it = mainChannelOf.find(source);
        return it == mainChannelOf.end() ? nullptr : &it->second;
    }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (!openDevice()) {
        // SDL never picks its dummy driver by itself: ask for it, so a machine
        // without a sound card still runs the game (silently). That is no
        // fault of the game's, and the log keeps it for whoever wonders.
        Log::info(std::string("audio: no sound device (") + SDL_GetError() +
                  "), using the dummy driver");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = openDevice();
        // Only this opening: the next one tries the machine's drivers again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            Log::error(std::string("audio: cannot open the dummy driver: ") + SDL_GetError());
            return nullptr;
        }
    }
    auto impl = std::make_unique<Impl>();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        impl->frequency = frequency;
        impl->format = format;
        impl->channels = channels;
    }
    Mix_AllocateChannels(kMixChannels);
    Mix_ReserveChannels(kFirstOneShotChannel);
    Mix_GroupChannels(kFirstOneShotChannel, kMixChannels - 1, kOneShotGroup);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(impl)));
}

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MixerAudioBackend::~MixerAudioBackend() = default;

void MixerAudioBackend::playOneShot(AudioSourceId, const AudioClipRef& clip, float volume) {
    Mix_Chunk* chunk = impl_->chunkFor(clip);
    if (chunk == nullptr) {
        return;
    }
    impl_->start(impl_->oneShotChannel(), chunk, volume, impl_->effectsGain, 0);
}

void MixerAudioBackend::playMain(AudioSourceId source, const AudioClipRef& clip, float volume,
                                 bool loop) {
    Mix_Chunk* chunk = impl_->chunkFor(clip);
    if (chunk == nullptr) {
        return;
    }
    impl_->start(impl_->mainChannel(source), chunk, volume, impl_->effectsGain, loop ? -1 : 0);
}

void MixerAudioBackend::stopMain(AudioSourceId source) {
    if (const int* ch = impl_->findMain(source)) {
        Mix_HaltChannel(*ch);
    }
}

bool MixerAudioBackend::isMainPlaying(AudioSourceId source) const {
    const int* ch = impl_->findMain(source);
    return ch != nullptr && Mix_Playing(*ch) != 0;
}

void MixerAudioBackend::releaseSource(AudioSourceId source) {
    const int* ch = impl_->findMain(source);
    if (ch == nullptr) {
        return;
    }
    int channel = *ch;
    Mix_HaltChannel(channel);
    impl_->channelState[static_cast<std::size_t>(channel)].owner = 0;
    impl_->mainChannelOf.erase(source);
}

void MixerAudioBackend::playMusic(const AudioClipRef& clip, bool loop) {
    Mix_Chunk* chunk = impl_->chunkFor(clip);
    if (chunk == nullptr) {
        return;
    }
    impl_->start(kMusicChannel, chunk, 1.0f, impl_->musicGain, loop ? -1 : 0);
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltChannel(kMusicChannel);
}

bool MixerAudioBackend::isMusicPlaying() const {
    return Mix_Playing(kMusicChannel) != 0;
}

void MixerAudioBackend::setGains(float effects, float music) {
    impl_->effectsGain = effects;
    impl_->musicGain = music;
    for (int ch = 0; ch < kMixChannels; ++ch) {
        float gain = ch == kMusicChannel ? music : effects;
        Mix_Volume(ch, mixVolume(impl_->channelState[static_cast<std::size_t>(ch)].volume * gain));
    }
}

}  // namespace engine
