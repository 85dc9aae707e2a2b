// The player's sound effects: ten clips set by the level, one operation per
// clip, all played through the sound source on the player's object. Short
// effects are one-shots that may overlap; the winner and failed jingles are
// the source's main clip, so a new one replaces the one still playing.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace velmora {

class AudioManager : public engine::Component {
  public:
    engine::AudioClipRef Coin;
    engine::AudioClipRef Magnet;
    engine::AudioClipRef Shield;
    engine::AudioClipRef Slide;
    engine::AudioClipRef Jump;
    engine::AudioClipRef Winner;
    engine::AudioClipRef Failed;
    engine::AudioClipRef Explosion;
    engine::AudioClipRef Contact;
    engine::AudioClipRef Spring;

    void start() override;

    void CoinSound() { playOneShot(Coin); }
    void MagnetSound() { playOneShot(Magnet); }
    void ShieldSound() { playOneShot(Shield); }
    void SlideSound() { playOneShot(Slide); }
    void JumpSound() { playOneShot(Jump); }
    void SpringSound() { playOneShot(Spring); }
    void ContactSound() { playOneShot(Contact); }
    void ExplosionSound() { playOneShot(Explosion); }
    void WinnerSound() { playMain(Winner); }
    void FailedSound() { playMain(Failed); }

  private:
    engine::AudioSource* source();
    void playOneShot(const engine::AudioClipRef& clip);
    void playMain(const engine::AudioClipRef& clip);

    engine::Ref<engine::AudioSource> myAudioSource;
};

}  // namespace velmora
