// A scene with one sound source on a fresh null device, and what it played.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/synth.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace engine::test {

inline AudioClipRef beep(std::string name, float seconds) {
    return Synth::clip(std::move(name), Synth::tone(Waveform::Sine, 440.0f, seconds, 0.5f));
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
