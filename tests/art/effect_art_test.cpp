// The burst and landing effects play once from the moment their object
// appears, and again each time the pool shows the object anew.
#include <gtest/gtest.h>

#include <string>

#include "art_fixture.hpp"

namespace velmora::art_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class EffectArt : public ArtTest, public ::testing::WithParamInterface<std::string> {
  protected:
    // Draws the effect every frame from `start` for `seconds`; the triangles of the last frame.
    std::size_t show(const engine::GameObject& effect, double start, double seconds) {
        std::size_t last = 0;
        for (double t = start; t <= start + seconds + 1e-9; t += kFrame) {
            engine::NullPainter painter;
            paint(painter, GetParam(), effect, {2, 2}, t, t);
            last = painter.triangleCount;
        }
        return last;
    }
};

TEST_P(EffectArt, PlaysOnceForHalfASecond) {
    engine::GameObject& effect = make("Effect");
    EXPECT_GT(show(effect, 3.0, 0.0), 0u);
    EXPECT_GT(show(effect, 3.0 + kFrame, 0.4), 0u);
    EXPECT_EQ(show(effect, 3.45, 0.2), 0u);
}

TEST_P(EffectArt, PlaysAgainWhenShownAgainAfterAPause) {
    engine::GameObject& effect = make("Effect");
    show(effect, 1.0, 0.7);
    EXPECT_GT(show(effect, 2.5, 0.0), 0u) << "back from the pool a second later";
}

TEST_P(EffectArt, PlaysAgainWhenShownAtANewPlace) {
    engine::GameObject& effect = make("Effect");
    show(effect, 1.0, 0.7);
    effect.transform().setPosition({12.0f, 3.0f, 0.0f});
    EXPECT_GT(show(effect, 1.7 + kFrame, 0.0), 0u)
        << "taken again in the same frame it was returned";
}

TEST_P(EffectArt, StandsStillWhileTheGameIsPaused) {
    engine::GameObject& effect = make("Effect");
    RecordingPainter first;
    paint(first, GetParam(), effect, {2, 2}, 1.0, 1.0);
    // Real time runs on, game time does not.
    RecordingPainter later;
    for (int i = 1; i <= 30; ++i) {
        later.clearRecords();
        paint(later, GetParam(), effect, {2, 2}, 1.0 + i * kFrame, 1.0);
    }
    EXPECT_EQ(later.signature(), first.signature());
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectArt, ::testing::Values("effectStars", "effectHitGround"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace velmora::art_test
