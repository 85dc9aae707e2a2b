// Sound sources: one-shots over the main clip, through the null device's history.
#include "platform/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_fixture.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/audio/synth.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace {

using engine::AudioClipRef;
using engine::AudioDevice;
using engine::AudioSource;
using engine::Engine;
using engine::PlayKind;
using engine::PlayRecord;
using engine::Scene;
using engine::Synth;
using engine::Waveform;

using engine::test::beep;

// Tests how a source's main clip and its one-shots behave, mostly by reading the records that the
// device keeps of what was started. The fixture puts one source on an object before each test, and
// the clips here are made anew for it. A test drives the source, runs headless frames where time
// has to pass, then compares the history with isPlaying.
class AudioSourceTest : public engine::test::AudioFixture {
  protected:
    AudioClipRef coin_ = beep("Coin", 0.2f);
    AudioClipRef winner_ = beep("Winner", 1.5f);
    AudioClipRef failed_ = beep("Failed", 1.5f);
};

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheMainClipAlone) {
    source_->setClip(winner_);
    source_->play();
    source_->playOneShot(coin_);
    source_->playOneShot(coin_, 0.5f);

    EXPECT_EQ(played(PlayKind::OneShot), (std::vector<std::string>{"Coin", "Coin"}));
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(source_->clip(), winner_);
    const auto& h = AudioDevice::history();
    ASSERT_EQ(h.size(), 3u);
    // Entry 0 is the main clip's own start, so the two one-shots are entries 1 and 2.
    EXPECT_EQ(h[1].source, source_->id());
    EXPECT_FLOAT_EQ(h[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(h[2].volume, 0.5f);
}

TEST_F(AudioSourceTest, MainClipReplacesWhatTheSourcePlayed) {
    source_->setClip(winner_);
    source_->play();
    engine_->runHeadlessFrames(10);
    source_->setClip(failed_);
    source_->play();
    // Playing the same clip again restarts it.
    source_->play();

    EXPECT_EQ(played(PlayKind::Main), (std::vector<std::string>{"Winner", "Failed", "Failed"}));
    EXPECT_EQ(source_->clip(), failed_);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(AudioDevice::history()[1].frame, AudioDevice::history()[0].frame + 10);
}

TEST_F(AudioSourceTest, MainClipEndsAfterItsLengthUnlessItLoops) {
    source_->setClip(failed_);
    source_->play();
    engine_->runHeadlessFrames(80);  // 1.33 s of 1.5
    EXPECT_TRUE(source_->isPlaying());
    // 100 frames in all, about 1.67 s at 60 frames a second, which is past the clip's 1.5 s.
    engine_->runHeadlessFrames(20);
    EXPECT_FALSE(source_->isPlaying());

    source_->loop = true;
    source_->play();
    // 300 frames are 5 s, more than three lengths of the clip, so only looping can keep it
    // playing.
    engine_->runHeadlessFrames(300);
    EXPECT_TRUE(source_->isPlaying());
    source_->stop();
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndDisablingStopsTheMainClip) {
    source_->setClip(winner_);
    source_->play();
    source_->setEnabled(false);
    EXPECT_FALSE(source_->isPlaying());

    source_->play();
    source_->playOneShot(coin_);
    // The source is enabled again on the next line, so from here only the inactive object can keep
    // the one-shot silent.
    source_->gameObject().setActive(false);
    source_->setEnabled(true);
    source_->playOneShot(coin_);
    // The one record is the first play(), made before the source was disabled.
    EXPECT_EQ(AudioDevice::history().size(), 1u);
}

TEST_F(AudioSourceTest, VolumesAreHeldInRange) {
    source_->volume = 0.8f;
    // The source's volume and the call's scale are multiplied before the limit applies: 0.8 * 2.0
    // = 1.6 is held at 1. Limiting the scale first would give 0.8.
    source_->playOneShot(coin_, 2.0f);
    source_->playOneShot(coin_, -1.0f);
    EXPECT_FLOAT_EQ(AudioDevice::history()[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(AudioDevice::history()[1].volume, 0.0f);
}

TEST_F(AudioSourceTest, NoClipPlaysNothing) {
    source_->play();
    source_->playOneShot(nullptr);
    EXPECT_TRUE(AudioDevice::history().empty());
    EXPECT_FALSE(source_->isPlaying());
}

}  // namespace
