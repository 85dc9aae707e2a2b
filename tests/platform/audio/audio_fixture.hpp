// A scene with one sound source on a fresh null device, and what it played.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/song.hpp"
#include "platform/audio/synth.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace engine::test {

inline AudioClipRef beep(std::string name, float seconds) {
    return Synth::clip(std::move(name), Synth::tone(Waveform::Sine, 440.0f, seconds, 0.5f));
}

// A tune of `seconds`: a soft A4 on every half second.
inline SongRef tinySong(std::string name, double seconds) {
    return Song::compose(std::move(name), seconds, [seconds](Song& song) {
        Instrument sine;
        sine.wave = Waveform::Sine;
        sine.level = 0.3f;
        const int voice = song.addInstrument(sine);
        for (double at = 0.0; at < seconds; at += 0.5) {
            song.addNote(voice, at, 0.3, 440.0f);
        }
    });
}

class AudioFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = &Engine::instance();
        engine_->scenes().openNow("Test", 1, [this](Scene& s) {
            source_ = &s.createObject("Player").addComponent<AudioSource>();
        });
    }

    // The clips played so far of one kind, oldest first.
    static std::vector<std::string> played(PlayKind kind) {
        std::vector<std::string> out;
        for (const PlayRecord& r : AudioDevice::history()) {
            if (r.kind == kind) {
                out.push_back(r.clip);
            }
        }
        return out;
    }

    Engine* engine_ = nullptr;
    AudioSource* source_ = nullptr;
};

}  // namespace engine::test
