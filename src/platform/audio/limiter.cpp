#include "platform/audio/limiter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth.hpp"

namespace engine {

Limiter::Limiter() : Limiter(Settings{}) {}

Limiter::Limiter(const Settings& settings) : settings_(settings) {
    settings_.ceiling = std::clamp(settings_.ceiling, 0.01f, 1.0f);
    settings_.knee = std::clamp(settings_.knee, 0.001f, settings_.ceiling * 0.99f);
    releaseCoefficient_ = 1.0f - std::exp(-1.0f / (std::max(settings_.releaseSeconds, 0.001f) *
                                                   static_cast<float>(Synth::kSampleRate)));
    recent_.fill(1.0f);
    recentSum_ = kLookAhead;
}

float Limiter::shaped(float peak) const {
    const float knee = settings_.knee;
    if (peak <= knee) {
        return peak;
    }
    // Leaves the knee at the same slope and bends towards the ceiling.
    const float room = settings_.ceiling - knee;
    return knee + room * (1.0f - std::exp(-(peak - knee) / room));
}

float Limiter::targetGain(float peak) const {
    return peak > settings_.knee ? shaped(peak) / peak : 1.0f;
}

float Limiter::lowestWanted(float wanted, std::size_t n) {
    // A queue of rising gains: whatever a lower, later gain outlasts can never be the lowest.
    auto slot = [this](std::size_t i) { return (lowestFirst_ + i) % kLookAhead; };
    while (lowestCount_ > 0 && lowest_[slot(lowestCount_ - 1)] >= wanted) {
        --lowestCount_;
    }
    lowest_[slot(lowestCount_)] = wanted;
    lowestAt_[slot(lowestCount_)] = n;
    ++lowestCount_;
    while (lowestAt_[lowestFirst_] + kLookAhead <= n) {
        lowestFirst_ = (lowestFirst_ + 1) % kLookAhead;
        --lowestCount_;
    }
    return lowest_[lowestFirst_];
}

void Limiter::process(float* stereo, int frames) {
    const float ceiling = settings_.ceiling;
    for (int i = 0; i < frames; ++i, ++n_) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        // NaN and infinity read as silence rather than poisoning the gain.
        const float wanted = std::isfinite(peak) ? targetGain(peak) : 1.0f;
        const float lowest = lowestWanted(wanted, n_);
        // Down at once, back up slowly.
        released_ =
            lowest < released_ ? lowest : released_ + releaseCoefficient_ * (lowest - released_);
        const std::size_t at = n_ % kLookAhead;
        recentSum_ += static_cast<double>(released_) - static_cast<double>(recent_[at]);
        recent_[at] = released_;
        // Every gain averaged here is at most the one wanted for the sample
        // going out now, which came in a look-ahead ago: so is their mean.
        const float gain = static_cast<float>(recentSum_ / kLookAhead);
        delayed_[2 * at] = std::isfinite(left) ? left : 0.0f;
        delayed_[2 * at + 1] = std::isfinite(right) ? right : 0.0f;
        const std::size_t out = (n_ + 1) % kLookAhead;
        left = std::clamp(delayed_[2 * out] * gain, -ceiling, ceiling);
        right = std::clamp(delayed_[2 * out + 1] * gain, -ceiling, ceiling);
    }
}

}  // namespace engine
