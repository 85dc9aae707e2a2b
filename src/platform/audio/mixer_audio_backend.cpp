#include "platform/audio/mixer_audio_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

// ALSA is there to be quieted on Linux only (not in a browser build).
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define VELMORA_QUIET_ALSA 1
#endif

#include <memory>
#include <string>

#include "platform/storage/log.hpp"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;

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
    // Exactly this format, whatever the card likes: the game's mix is made
    // at 44100 Hz in 16-bit stereo, and SDL converts it for the card (a
    // browser's audio runs at 48000 Hz).
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkSize, nullptr, 0) !=
        0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

// The open device: closed when the backend goes.
struct MixerAudioBackend::Impl {
    Impl() = default;
    ~Impl() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
};

// SDL_mixer's last word on every buffer: it plays no channels of its own,
// so the buffer is silence, and the game's mix takes its place.
void MixerAudioBackend::mix(void* self, std::uint8_t* stream, int bytes) {
    static_cast<MixerAudioBackend*>(self)->mixInto(
        reinterpret_cast<std::int16_t*>(stream),
        bytes / static_cast<int>(kOutputChannels * sizeof(std::int16_t)));
}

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
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::make_unique<Impl>()));
}

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    Mix_SetPostMix(&MixerAudioBackend::mix, this);
}

// The hook goes before the device closes and before the mix it renders.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);
}

}  // namespace engine
