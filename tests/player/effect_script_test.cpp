// The burst: one effect from the pool at the object's place for half a
// second of game time, the object shrunk to nothing, and only ever once.
#include "player/effect_script.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "player/object_pool.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora::test {
namespace {

using engine::GameObject;

// Checks how a bursting object borrows an effect copy from the pool, shows it at its own place and
// gives it back later. The fixture builds the level with the pool created before the candy, and
// both use the same prefab, so the pool's lookup by name finds a match. A test calls open, then
// ActiveEffect, then lets time pass with runFor. The free count of list 0, read through the static
// ObjectPool::Current, tells whether the copy is out or back.
class EffectScriptTest : public CoreFixture {
  protected:
    // A level with a pool of `copies` "Stars" and a candy at (4, 2, 0) that bursts into them.
    void open(int copies, bool withPool = true) {
        // Zero copies gives a pool that knows the template but has nothing to hand out, which is a
        // different case from having no pool.
        engine::Engine::instance().scenes().openNow("Burst", 1, [&](engine::Scene& s) {
            if (withPool) {
                auto& pool = s.createObject("EffectPool").addComponent<ObjectPool>();
                pool.Templates = {stars};
                pool.bufferAmount = {copies};
            }
            GameObject& candy = s.createObject("Candy");
            candy.transform().setPosition({4.0f, 2.0f, 0.0f});
            s.createObject("Wrapper", &candy);
            effect = &candy.addComponent<EffectScript>();
            effect->EffectTemplate = stars;
        });
    }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 0.55 s is 33 frames.
    void runFor(float seconds) {
        engine::Engine::instance().runHeadlessFrames(static_cast<int>(seconds * 60.0f + 0.5f));
    }

    engine::PrefabRef stars = engine::makePrefab("Stars", nullptr);
    EffectScript* effect = nullptr;
};

TEST_F(EffectScriptTest, ShowsAnEffectFromThePoolWhereTheObjectIsAndShrinksTheObject) {
    open(2);
    effect->ActiveEffect();

    GameObject* shown = effect->CurrentEffect();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_EQ(shown->transform().position(), (engine::Vec3{4.0f, 2.0f, 0.0f}));
    EXPECT_EQ(ObjectPool::Current->freeCount(0), 1u);

    const GameObject& candy = effect->gameObject();
    EXPECT_EQ(candy.transform().localScale(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    // The wrapper's world scale is zero only because its parent's is, so the shrinking hides the
    // children as well.
    EXPECT_EQ(candy.children().front()->transform().lossyScale(), (engine::Vec3{}));
    // The candy is hidden by its scale alone and stays active.
    EXPECT_TRUE(candy.activeSelf());
}

TEST_F(EffectScriptTest, HandsTheEffectBackToTheEndOfThePoolHalfASecondLater) {
    open(2);
    // Read before the burst, while both copies are still in the container. The front one is handed
    // out first, so the back one is the copy that stays.
    GameObject* other = ObjectPool::Current->container()->children().back();
    effect->ActiveEffect();
    GameObject* shown = effect->CurrentEffect();

    // 27 frames, or 0.45 s, are too few; the next six bring it to 0.55 s.
    runFor(0.45f);
    EXPECT_TRUE(shown->activeSelf());
    runFor(0.1f);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(shown->parent(), ObjectPool::Current->container());
    EXPECT_EQ(ObjectPool::Current->freeCount(0), 2u);
    // The copy that never left comes out first, which proves the returned one went to the end of
    // the list.
    EXPECT_EQ(ObjectPool::Current->GetObject(stars), other);
    EXPECT_EQ(ObjectPool::Current->GetObject(stars), shown);
}

TEST_F(EffectScriptTest, TheReturnWaitsInGameTimeSoItStandsStillWhilePaused) {
    open(1);
    effect->ActiveEffect();
    // At this scale two real seconds add only 0.0000002 s of game time, although they are four
    // times the wait. A return timed in real time would already have happened.
    engine::Time::setTimeScale(1e-7f);
    runFor(2.0f);
    EXPECT_TRUE(effect->CurrentEffect()->activeSelf());
    engine::Time::setTimeScale(1.0f);
    runFor(0.55f);
    EXPECT_EQ(ObjectPool::Current->freeCount(0), 1u);
}

TEST_F(EffectScriptTest, BurstsOnlyOnce) {
    open(2);
    effect->ActiveEffect();
    GameObject* shown = effect->CurrentEffect();
    // A second burst while the effect is out must take no further copy; the one after its return
    // must take none either.
    effect->ActiveEffect();
    EXPECT_EQ(effect->CurrentEffect(), shown);
    EXPECT_EQ(ObjectPool::Current->freeCount(0), 1u);
    runFor(1.0f);
    effect->ActiveEffect();
    EXPECT_EQ(ObjectPool::Current->freeCount(0), 2u);
}

// Without a free copy (an exhausted pool, or no pool at all) the object still
// shrinks and nothing else is disturbed.
TEST_F(EffectScriptTest, WithoutAFreeCopyTheObjectStillShrinks) {
    for (bool withPool : {true, false}) {
        SCOPED_TRACE(withPool ? "empty pool" : "no pool");
        open(0, withPool);
        effect->ActiveEffect();
        EXPECT_TRUE(effect->IsActive());
        EXPECT_EQ(effect->CurrentEffect(), nullptr);
        EXPECT_EQ(effect->transform().localScale(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
        runFor(1.0f);
        // The free count is asked for only when this round's scene has a pool.
        if (withPool) {
            EXPECT_EQ(ObjectPool::Current->freeCount(0), 0u);
        }
    }
}

}  // namespace
}  // namespace velmora::test
