// Objects whose look answers an animation trigger the game fires: springs
// squash on "Jump", the cannon recoils on "run", a chain bomb lights and a
// moving star flares on "Active", a creature pops on "Puk".
#include <gtest/gtest.h>

#include <string>

#include "art_fixture.hpp"
#include "platform/anim/animator.hpp"

namespace velmora::art_test {
namespace {

class TriggerLooks : public ArtTest {
  protected:
    // The one t fills both time arguments of paint, and each call returns a fresh recording, so
    // two moments or two objects can be compared without leftovers from an earlier drawing.
    RecordingPainter drawAt(const engine::GameObject& object, const std::string& art, double t) {
        RecordingPainter painter;
        paint(painter, art, object, {1, 1}, t, t);
        return painter;
    }
};

struct TriggerCase {
    const char* art;
    const char* trigger;
    // Rows that leave this out are expected to still differ from the untouched twin long after the
    // trigger.
    bool settles = false;  // back to the resting look after a moment, or changed for good
};

class TriggeredArt : public TriggerLooks, public ::testing::WithParamInterface<TriggerCase> {};

// The drawing at 2.0 comes before the trigger on purpose: a firing that precedes an object's first
// drawing is not played. The look must then differ at 2.05, and by 6.0 it either matches the twin
// again or stays changed, as the row says.
TEST_P(TriggeredArt, ChangesRightAfterTheTrigger) {
    const TriggerCase& c = GetParam();
    engine::GameObject& object = make(c.art);
    auto& anim = object.addComponent<engine::Animator>();
    // A twin at the same place that is never triggered shows the resting look.
    engine::GameObject& twin = make(std::string(c.art) + "Twin");
    // The twin carries an animator too, so the trigger is the only difference between the pair.
    twin.addComponent<engine::Animator>();
    EXPECT_EQ(drawAt(object, c.art, 2.0).signature(), drawAt(twin, c.art, 2.0).signature());
    anim.setTrigger(c.trigger);
    EXPECT_NE(drawAt(object, c.art, 2.05).signature(), drawAt(twin, c.art, 2.05).signature());
    // Both are drawn at the same time, so any idle motion that depends on time alone cancels out
    // and only the trigger's effect is compared.
    bool same = drawAt(object, c.art, 6.0).signature() == drawAt(twin, c.art, 6.0).signature();
    EXPECT_EQ(same, c.settles) << c.art;
}

// The art name becomes the test name, so it must be unique among the rows and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggeredArt,
    ::testing::Values(TriggerCase{.art = "spring", .trigger = "Jump", .settles = true},
                      TriggerCase{.art = "springUp", .trigger = "Jump", .settles = true},
                      TriggerCase{.art = "springUp2", .trigger = "Jump", .settles = true},
                      TriggerCase{.art = "springDown", .trigger = "Jump", .settles = true},
                      TriggerCase{.art = "springRight", .trigger = "Jump", .settles = true},
                      TriggerCase{.art = "springBack", .trigger = "Jump", .settles = true},
                      TriggerCase{.art = "cannon", .trigger = "run", .settles = true},
                      TriggerCase{.art = "movingStar", .trigger = "Active", .settles = true},
                      TriggerCase{.art = "bombChain", .trigger = "Active"},
                      TriggerCase{.art = "enemy", .trigger = "Puk"}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.art); });

TEST_F(TriggerLooks, ASpringSquashesThenComesBackToRest) {
    engine::GameObject& spring = make("Spring");
    auto& anim = spring.addComponent<engine::Animator>();
    // Canvas y grows downwards: the top of the drawing is its smallest y.
    float restTop = drawAt(spring, "spring", 10.0).minY();
    anim.setTrigger("Jump");
    // Same time as the resting drawing: the squash shows at once, with no time elapsed, and is
    // over one second later.
    float squashedTop = drawAt(spring, "spring", 10.0).minY();
    EXPECT_GT(squashedTop, restTop + 2.0f) << "the pad goes down when the runner lands on it";
    EXPECT_NEAR(drawAt(spring, "spring", 11.0).minY(), restTop, 1e-3f);
}

TEST_F(TriggerLooks, EachSpringFiringSquashesAgain) {
    engine::GameObject& spring = make("Spring");
    auto& anim = spring.addComponent<engine::Animator>();
    float restTop = drawAt(spring, "springUp", 0.0).minY();
    // Each round is drawn at rest at t + 0.8, before the next trigger at t + 1, so a later squash
    // cannot be the tail of an earlier one.
    for (double t : {1.0, 2.0, 3.0}) {
        anim.setTrigger("Jump");
        EXPECT_GT(drawAt(spring, "springUp", t).minY(), restTop + 2.0f) << t;
        EXPECT_NEAR(drawAt(spring, "springUp", t + 0.8).minY(), restTop, 1e-3f) << t;
    }
}

TEST_F(TriggerLooks, ConsumingTheTriggerIsNotANewFiring) {
    engine::GameObject& spring = make("Spring");
    auto& anim = spring.addComponent<engine::Animator>();
    float restTop = drawAt(spring, "spring", 0.0).minY();
    anim.setTrigger("Jump");
    // This drawing notices the firing, so the reset that follows happens in the middle of the
    // squash.
    drawAt(spring, "spring", 0.02);
    anim.resetTrigger("Jump");
    // By now the squash has run out. Had the reset counted as a firing, this first drawing after
    // it would show the pad pressed down again.
    EXPECT_NEAR(drawAt(spring, "spring", 1.0).minY(), restTop, 1e-3f);
    EXPECT_NEAR(drawAt(spring, "spring", 1.02).minY(), restTop, 1e-3f);
}

TEST_F(TriggerLooks, AFiringBeforeTheFirstDrawingIsNotPlayedLater) {
    // A spring that was used while off screen comes into view at rest.
    engine::GameObject& spring = make("Spring");
    // Nothing has drawn the spring yet, so this firing must count as already past.
    spring.addComponent<engine::Animator>().setTrigger("Jump");
    engine::GameObject& fresh = make("Fresh");
    fresh.addComponent<engine::Animator>();
    EXPECT_NEAR(drawAt(spring, "spring", 5.0).minY(), drawAt(fresh, "spring", 5.0).minY(), 1e-3f);
}

TEST_F(TriggerLooks, APoppedCreatureFadesAwayAndStaysGone) {
    engine::GameObject& enemy = make("Enemy");
    auto& anim = enemy.addComponent<engine::Animator>();
    // Without this earlier drawing the pop would count as past and never play.
    drawAt(enemy, "enemy", 1.0);
    anim.setTrigger("Puk");
    auto brightest = [](const RecordingPainter& p) {
        float a = 0.0f;
        for (const auto& v : p.vertices) {
            a = std::max(a, v.color().a);
        }
        return a;
    };
    float start = brightest(drawAt(enemy, "enemy", 1.0));
    EXPECT_GT(start, 0.9f);
    // At 0.45 seconds after the pop under a fifth of the starting opacity is left; at 0.6 seconds
    // nothing is drawn at all.
    EXPECT_LT(brightest(drawAt(enemy, "enemy", 1.45)), 0.2f * start);
    EXPECT_EQ(drawAt(enemy, "enemy", 1.6).triangles(), 0u);
}

}  // namespace
}  // namespace velmora::art_test
