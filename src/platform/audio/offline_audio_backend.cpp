/*
 * Grows the caller's buffer by two samples a frame and has mixInto fill only the new tail.
 */
#include "platform/audio/offline_audio_backend.hpp"

namespace engine {

void OfflineAudioBackend::render(std::vector<std::int16_t>& stereo, int frames) {
    if (frames <= 0) {
        return;
    }
    const std::size_t at = stereo.size();
    stereo.resize(at + 2 * static_cast<std::size_t>(frames));
    mixInto(stereo.data() + at, frames);
}

}  // namespace engine
