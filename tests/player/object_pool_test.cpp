// The pool of ready-made effect copies: made at creation, handed out oldest
// first, taken back to the end of their list, matched to templates by name.
#include "player/object_pool.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora::test {
namespace {

using engine::GameObject;
using engine::PrefabRef;

// Exercises the pool through its whole cycle: copies made with the scene, taken with GetObject,
// given back with PoolObject. The fixture opens a scene with one pool object and returns the pool
// that the static ObjectPool::Current then names. Each template has its own free list, numbered by
// its place in Templates. Order within a list is checked by comparing object pointers, and copies
// of like-named templates are told apart by their tags.
class ObjectPoolTest : public CoreFixture {
  protected:
    // A pool with templates "Stars" x3 and "Dust" x2, built with the scene.
    ObjectPool& openPool() { return openPool({stars, dust}, {3, 2}); }
    // Amounts belong to templates by index, and the amounts may be the shorter list. Both are set
    // after addComponent, so the pool can fill itself only after that; its copies are ready when
    // openNow returns.
    ObjectPool& openPool(std::vector<PrefabRef> templates, std::vector<int> amounts) {
        engine::Engine::instance().scenes().openNow("Pool", 1, [&](engine::Scene& s) {
            auto& pool = s.createObject("EffectPool").addComponent<ObjectPool>();
            pool.Templates = templates;
            pool.bufferAmount = amounts;
        });
        return *ObjectPool::Current;
    }
    static engine::Scene& scene() { return engine::Scenes::active(); }
    // Inactive objects count too, so copies waiting in the pool are included.
    static int countNamed(std::string_view name) {
        int n = 0;
        for (const auto& o : scene().objects()) {
            n += o->name() == name ? 1 : 0;
        }
        return n;
    }

    // The tag is set by the prefab's build function, so finding it on a copy shows that the
    // function ran for that copy.
    PrefabRef stars = engine::makePrefab("Stars", [](GameObject& o) { o.setTag("Effect"); });
    PrefabRef dust = engine::makePrefab("Dust", nullptr);
};

TEST_F(ObjectPoolTest, MakesInactiveCopiesNamedAfterTheirTemplatesUnderTheContainer) {
    ObjectPool& pool = openPool();
    GameObject* container = pool.container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name(), "ObjectPool");
    EXPECT_EQ(container->parent(), nullptr);
    ASSERT_EQ(container->children().size(), 5u);
    EXPECT_EQ(pool.freeCount(0), 3u);
    EXPECT_EQ(pool.freeCount(1), 2u);
    for (GameObject* copy : container->children()) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_TRUE(copy->name() == "Stars" || copy->name() == "Dust");
    }
    // The first child carries the first template's tag, so copies are laid out in template order.
    EXPECT_EQ(container->children().front()->tag(), "Effect");
}

TEST_F(ObjectPoolTest, HandsOutTheOldestFreeCopyAndTakesItBackToTheEnd) {
    ObjectPool& pool = openPool();
    // The first three children are the "Stars" copies in list order. The pointers are copied out
    // because the container's children change as soon as a copy is taken.
    std::vector<GameObject*> order = {pool.container()->children().begin(),
                                      pool.container()->children().begin() + 3};

    GameObject* first = pool.GetObject(stars);
    ASSERT_EQ(first, order[0]);
    EXPECT_TRUE(first->activeSelf());
    // A copy in use has no parent; it goes back under the container only when it is returned.
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(pool.freeCount(0), 2u);

    pool.PoolObject(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), pool.container());
    // After the return the list reads second, third, first. The fourth request finds it empty and
    // gets null rather than a new copy.
    EXPECT_EQ(pool.GetObject(stars), order[1]);
    EXPECT_EQ(pool.GetObject(stars), order[2]);
    EXPECT_EQ(pool.GetObject(stars), first);
    EXPECT_EQ(pool.GetObject(stars), nullptr);
}

TEST_F(ObjectPoolTest, MatchesTemplatesByNameOnly) {
    ObjectPool& pool = openPool();
    // A different prefab that shares only the name still gets the pool's "Dust" copy.
    PrefabRef sameName = engine::makePrefab("Dust", [](GameObject& o) { o.setTag("Other"); });
    GameObject* copy = pool.GetObject(sameName);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Dust");

    // An unknown template and a null one are both answered with null.
    EXPECT_EQ(pool.GetObject(engine::makePrefab("Smoke", nullptr)), nullptr);
    EXPECT_EQ(pool.GetObject(nullptr), nullptr);
}

TEST_F(ObjectPoolTest, PassesOverAnEmptyListToTheNextTemplateOfTheSameName) {
    PrefabRef starsAgain = engine::makePrefab("Stars", [](GameObject& o) { o.setTag("Second"); });
    // Two lists share the name "Stars" and hold one copy each. The first request empties list 0,
    // the second falls through to list 1, and the third finds both empty.
    ObjectPool& pool = openPool({stars, starsAgain}, {1, 1});
    EXPECT_EQ(pool.GetObject(stars)->tag(), "Effect");
    EXPECT_EQ(pool.GetObject(stars)->tag(), "Second");
    EXPECT_EQ(pool.GetObject(stars), nullptr);
}

TEST_F(ObjectPoolTest, LeavesAnObjectOfUnknownNameAsItIs) {
    ObjectPool& pool = openPool();
    GameObject& stranger = scene().createObject("Smoke");
    pool.PoolObject(stranger);
    // The object must be neither switched off nor moved under the container, whose five copies
    // stay as they were.
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_EQ(stranger.parent(), nullptr);
    EXPECT_EQ(pool.container()->children().size(), 5u);
}

TEST_F(ObjectPoolTest, MakesNoCopiesForATemplateWithoutABufferAmount) {
    // Only index 0 has an amount, so the second template counts as having zero copies.
    ObjectPool& pool = openPool({stars, dust}, {2});
    EXPECT_EQ(pool.freeCount(0), 2u);
    EXPECT_EQ(pool.freeCount(1), 0u);
    EXPECT_EQ(pool.GetObject(dust), nullptr);
}

TEST_F(ObjectPoolTest, ASecondPoolInTheLevelRemovesItselfAndLeavesTheFirstCurrent) {
    ObjectPool& first = openPool();
    GameObject& other = scene().createObject("SecondPool");
    {
        // The second pool gets its template and amount inside this block, so both are in place
        // before the Construction object goes away.
        engine::Scene::Construction building(scene());
        auto& second = other.addComponent<ObjectPool>();
        second.Templates = {stars};
        second.bufferAmount = {4};
    }
    EXPECT_EQ(ObjectPool::Current.get(), &first);
    // The second pool's object is looked for only after a frame has run, while the first pool must
    // be current both before and after it.
    engine::Engine::instance().runHeadlessFrames(1);
    EXPECT_EQ(scene().find("SecondPool"), nullptr);
    EXPECT_EQ(ObjectPool::Current.get(), &first);
    EXPECT_EQ(countNamed("ObjectPool"), 1);
    // Had the second pool filled itself, its four copies would make this seven.
    EXPECT_EQ(countNamed("Stars"), 3);
}

TEST_F(ObjectPoolTest, TheNextLevelsPoolBecomesCurrentOnceTheOldOneIsGone) {
    ObjectPool& first = openPool();
    ASSERT_EQ(ObjectPool::Current.get(), &first);
    // This replaces the scene that `first` lives in, so `first` must not be used from here on.
    ObjectPool& next = openPool({dust}, {1});
    EXPECT_EQ(ObjectPool::Current.get(), &next);
    EXPECT_EQ(next.freeCount(0), 1u);
}

}  // namespace
}  // namespace velmora::test
