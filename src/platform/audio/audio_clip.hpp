// A sound as the game holds it: mono PCM samples in -1..1 at a sample rate,
// made by our own code (see Synth). Shared and immutable once made.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int kDefaultVoices = 3;

    std::string name;
    // The mix runs at 44100 Hz and plays only clips made at that rate (as
    // Synth makes them).
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1
    // One-shots of it sounding at once; one more cuts the oldest short.
    int maxVoices = kDefaultVoices;

    float lengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
