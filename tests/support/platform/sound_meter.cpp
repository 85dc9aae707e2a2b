/*
 * Turns sample buffers into levels. `loudness` runs mono samples through two filters, averages
 * their power over overlapping blocks and gates out the quiet ones, while the other methods work
 * on the raw samples. `left` turns interleaved stereo into the mono floats that `loudness` and
 * `peak` take. Levels in decibels bottom out at -200, which stands for silence.
 */
#include "support/platform/sound_meter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace engine::test {

namespace {

// A biquad filter in direct form I.
struct Biquad {
    // Coefficients are already divided by a0, so the filter step needs no division.
    double b0, b1, b2, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older sample is shifted first, or x2 would receive the new x.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of K-weighting: a high shelf for the head's effect, a
// high-pass for the ear's deafness to deep bass.
Biquad highShelf(double rate) {
    const double gain = 4.0, q = 1.0 / std::numbers::sqrt2, fc = 1500.0;
    // The shelf's full gain is a squared: a is about 1.259, which gives about 1.585, or 4 dB.
    const double a = std::pow(10.0, gain / 40.0);
    const double w0 = 2.0 * std::numbers::pi * fc / rate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double c = std::cos(w0), s = 2.0 * std::sqrt(a) * alpha;
    const double a0 = (a + 1) - (a - 1) * c + s;
    return {a * ((a + 1) + (a - 1) * c + s) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - s) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
            ((a + 1) - (a - 1) * c - s) / a0};
}

Biquad highPass(double rate) {
    const double q = 0.5, fc = 38.0;
    const double w0 = 2.0 * std::numbers::pi * fc / rate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double c = std::cos(w0), a0 = 1 + alpha;
    // The first three coefficients sum to zero, so a constant offset dies away.
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

}  // namespace

double SoundMeter::decibels(double amplitude) {
    // The logarithm of zero is minus infinity, so silence gets a finite floor.
    return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -200.0;
}

float SoundMeter::peak(const std::vector<float>& mono) {
    float p = 0.0f;
    for (float s : mono) {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

double SoundMeter::loudness(const std::vector<float>& mono) {
    // The filters carry state from sample to sample, so each call starts with new ones.
    Biquad shelf = highShelf(kSampleRate);
    Biquad pass = highPass(kSampleRate);
    std::vector<double> weighted(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const double y = pass(shelf(mono[i]));
        weighted[i] = y * y;
    }
    // Blocks of 400 ms, a quarter apart; silent blocks and those 10 dB under
    // the rest are left out, as a listener tunes out the pauses.
    const std::size_t block = kSampleRate * 4 / 10, hop = block / 4;
    std::vector<double> powers;
    // Only whole blocks count: one second gives seven, starting at 0, 4410 and so on up to 26460.
    // Input shorter than 17640 samples gives none and ends at -200.
    for (std::size_t at = 0; at + block <= weighted.size(); at += hop) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + block; ++i) {
            sum += weighted[i];
        }
        powers.push_back(sum / static_cast<double>(block));
    }
    auto gated = [&](double floor) {
        double sum = 0.0;
        int n = 0;
        for (double p : powers) {
            if (p > floor) {
                sum += p;
                ++n;
            }
        }
        return n > 0 ? sum / n : 0.0;
    };
    // The closing formula turned round: the power that would read as -70.
    const double absolute = std::pow(10.0, (-70.0 + 0.691) / 10.0);
    // A tenth of the power is 10 dB down. Powers 1.0 and 0.001 average 0.5005, so the gate is
    // about 0.05 and only 1.0 stays.
    const double relative = gated(absolute) * 0.1;
    const double mean = gated(std::max(absolute, relative));
    return mean > 0.0 ? -0.691 + 10.0 * std::log10(mean) : -200.0;
}

std::vector<double> SoundMeter::windowPeaks(const std::vector<std::int16_t>& stereo, int frames) {
    std::vector<double> peaks;
    // Two samples per frame, so a window's peak covers both channels. `frames` must be above zero,
    // as the loop advances by this.
    const std::size_t window = 2 * static_cast<std::size_t>(frames);
    for (std::size_t at = 0; at < stereo.size(); at += window) {
        int p = 0;
        for (std::size_t i = at; i < std::min(at + window, stereo.size()); ++i) {
            p = std::max(p, std::abs(static_cast<int>(stereo[i])));
        }
        // A sample of -32768 gives exactly 0 dB; a shorter last window still gets its entry.
        peaks.push_back(decibels(p / 32768.0));
    }
    return peaks;
}

int SoundMeter::longestRunAtFullScale(const std::vector<std::int16_t>& stereo) {
    int longest = 0;
    for (int channel = 0; channel < 2; ++channel) {
        int run = 0;
        int last = 0;
        for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2) {
            const int s = stereo[i];
            const int extreme = s >= 32767 ? 1 : s <= -32767 ? -1 : 0;
            // A run grows only on the same side: 32767, 32767, -32768 counts 1, 2, 1.
            run = extreme != 0 && extreme == last ? run + 1 : extreme != 0 ? 1 : 0;
            last = extreme;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

std::vector<float> SoundMeter::left(const std::vector<std::int16_t>& stereo) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(stereo[2 * i]) / 32768.0f;
    }
    return out;
}

}  // namespace engine::test
