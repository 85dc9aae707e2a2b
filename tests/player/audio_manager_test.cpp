// The player's ten sounds: each operation plays its own clip through the
// player's sound source, the short ones mixed in, the two jingles as the
// source's main clip.
#include "player/audio_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora::test {
namespace {

using engine::PlayKind;

// Fires the player's sound operations one by one and checks what each leaves in the audio device's
// history. A table pairs an operation with the clip name and play kind it must produce. The
// fixture opens a scene whose player object carries both an AudioSource and an AudioManager, with
// or without clips. A test calls open first, because that fills the two pointers it works through.
// The history is static and shared, so a test that counts entries depends on what was recorded
// before.
struct SoundCase {
    const char* clip;
    void (*play)(AudioManager&);
    PlayKind kind;
};

// The lambdas capture nothing, so they convert to the plain function pointer in SoundCase. A new
// operation needs a row here and a clip in open().
const SoundCase kSounds[] = {
    {"Coin", [](AudioManager& a) { a.CoinSound(); }, PlayKind::OneShot},
    {"Magnet", [](AudioManager& a) { a.MagnetSound(); }, PlayKind::OneShot},
    {"Shield", [](AudioManager& a) { a.ShieldSound(); }, PlayKind::OneShot},
    {"Slide", [](AudioManager& a) { a.SlideSound(); }, PlayKind::OneShot},
    {"Jump", [](AudioManager& a) { a.JumpSound(); }, PlayKind::OneShot},
    {"Spring", [](AudioManager& a) { a.SpringSound(); }, PlayKind::OneShot},
    {"Contact", [](AudioManager& a) { a.ContactSound(); }, PlayKind::OneShot},
    {"Explosion", [](AudioManager& a) { a.ExplosionSound(); }, PlayKind::OneShot},
    {"Winner", [](AudioManager& a) { a.WinnerSound(); }, PlayKind::Main},
    {"Failed", [](AudioManager& a) { a.FailedSound(); }, PlayKind::Main},
};

// The name is what the history entries are compared with; the samples only keep the clip from
// being empty.
engine::AudioClipRef clipNamed(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(441, 0.1f);
    return clip;
}

class AudioManagerTest : public CoreFixture {
  protected:
    // With false the ten clip fields keep their defaults, which is the level that left its clips
    // empty.
    void open(bool withClips) {
        engine::Engine::instance().scenes().openNow("Sounds", 1, [&](engine::Scene& s) {
            engine::GameObject& player = s.createObject("Player");
            source = &player.addComponent<engine::AudioSource>();
            audio = &player.addComponent<AudioManager>();
            if (!withClips) {
                return;
            }
            AudioManager& a = *audio;
            a.Coin = clipNamed("Coin");
            a.Magnet = clipNamed("Magnet");
            a.Shield = clipNamed("Shield");
            a.Slide = clipNamed("Slide");
            a.Jump = clipNamed("Jump");
            a.Winner = clipNamed("Winner");
            a.Failed = clipNamed("Failed");
            a.Explosion = clipNamed("Explosion");
            a.Contact = clipNamed("Contact");
            a.Spring = clipNamed("Spring");
        });
        engine::Engine::instance().runHeadlessFrames(1);
    }

    engine::AudioSource* source = nullptr;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EachOperationPlaysItsClipTheWayItShould) {
    open(true);
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.clip);
        // Clearing before each case makes the single entry found below this operation's own;
        // otherwise the second case would already find two.
        engine::AudioDevice::clearHistory();
        c.play(*audio);
        const auto& history = engine::AudioDevice::history();
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0].clip, c.clip);
        EXPECT_EQ(history[0].kind, c.kind);
        EXPECT_EQ(history[0].source, source->id());
    }
}

TEST_F(AudioManagerTest, AJingleReplacesTheOneStillPlayingAndLeavesOneShotsAlone) {
    open(true);
    audio->WinnerSound();
    audio->CoinSound();
    audio->FailedSound();
    // Failed has taken Winner's place as the main clip. The history still counts three, since it
    // records starts and the replaced jingle's entry stays.
    EXPECT_EQ(source->clip(), audio->Failed);
    EXPECT_EQ(engine::AudioDevice::history().size(), 3u);
}

TEST_F(AudioManagerTest, AClipTheLevelLeftEmptyPlaysNothing) {
    open(false);
    // No clear is needed here: one entry from any of the ten calls would make the history
    // non-empty.
    for (const SoundCase& c : kSounds) {
        c.play(*audio);
    }
    EXPECT_TRUE(engine::AudioDevice::history().empty());
}

}  // namespace
}  // namespace velmora::test
