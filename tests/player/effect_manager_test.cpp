// The landing dust: a copy at the player's feet (the bottom of its circle),
// put away after half a second, and the same copies shown again at the next
// landings.
#include "player/effect_manager.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora::test {
namespace {

using engine::GameObject;

// What the player's object is made of: its circle, if any, and its scale.
struct Body {
    // A case names only the fields it changes. The defaults put the feet 0.5 below the object's
    // position.
    bool circle = true;
    float radius = 0.5f;
    engine::Vec2 offset{};
    float scale = 1.0f;
};

class EffectManagerTest : public CoreFixture {
  protected:
    // Replaces the active scene, so `manager` belongs to the scene opened last. The manager is
    // usable as soon as this returns, without running a frame.
    void open(engine::PrefabRef effect, Body body = Body{}) {
        engine::Engine::instance().scenes().openNow("Landing", 1, [&](engine::Scene& s) {
            GameObject& player = s.createObject("Player");
            player.transform().setPosition({10.0f, 5.0f, 0.0f});
            player.transform().setLocalScale({body.scale, body.scale, 1.0f});
            if (body.circle) {
                auto& circle = player.addComponent<engine::CircleCollider2D>();
                circle.radius = body.radius;
                circle.offset = body.offset;
            }
            manager = &player.addComponent<EffectManager>();
            // The prefab is moved out of the captured parameter, which works because the callback
            // runs once per open.
            manager->EffectHitGround = std::move(effect);
        });
    }
    // The lookup passes over copies that were put away, so null means that no dust is showing, not
    // that no copy exists.
    static GameObject* dust() { return engine::Scenes::active().find("EffectHitGround"); }
    // With `showing` false, inactive copies count too, which tells a reused copy from a newly made
    // one. Destroyed objects count in neither mode.
    static int countNamed(std::string_view name, bool showing = true) {
        int n = 0;
        for (const auto& o : engine::Scenes::active().objects()) {
            n += o->name() == name && !o->destroyed() && (!showing || o->activeSelf()) ? 1 : 0;
        }
        return n;
    }

    EffectManager* manager = nullptr;
};

TEST_F(EffectManagerTest, ShowsACopyBelowThePlayerForHalfASecond) {
    open(engine::makePrefab("EffectHitGround", nullptr));
    // Two landings with no time between them need two copies, because the first is still on show
    // when the second is asked for.
    manager->ActiveEffectHitGround();
    manager->ActiveEffectHitGround();
    ASSERT_EQ(countNamed("EffectHitGround"), 2);
    EXPECT_FLOAT_EQ(dust()->transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(dust()->transform().position().y, 5.0f - 0.5f);
    EXPECT_FLOAT_EQ(dust()->transform().rotation(), 0.0f);

    // At 60 frames a second, 27 frames are 0.45 s, just short of the half second; five more make
    // 0.53 s, just past it.
    engine::Engine::instance().runHeadlessFrames(27);
    EXPECT_EQ(countNamed("EffectHitGround"), 2);
    engine::Engine::instance().runHeadlessFrames(5);
    EXPECT_EQ(countNamed("EffectHitGround"), 0);
}

TEST_F(EffectManagerTest, TheDustShowsWhereverTheCircleEnds) {
    struct Case {
        const char* what;
        Body body;
        engine::Vec2 expected;
    };
    // The player stands at (10, 5), and the feet are at 5 + offset - radius, both scaled. A radius
    // of 0.8 gives 4.2, an offset of 0.5 with radius 0.5 gives 5.0, and scale 2 doubles the radius
    // to 1 and gives 4.0.
    const Case cases[] = {
        {.what = "a larger circle", .body = {.radius = 0.8f}, .expected = {10.0f, 4.2f}},
        {.what = "a circle set off", .body = {.offset = {0.25f, 0.5f}}, .expected = {10.25f, 5.0f}},
        {.what = "a scaled object", .body = {.scale = 2.0f}, .expected = {10.0f, 4.0f}},
        // Without a circle there is nothing to stand on: the fixed offset stays.
        {.what = "no circle", .body = {.circle = false}, .expected = {10.0f, 5.0f - 3.7f}},
    };
    for (const Case& c : cases) {
        // Each case opens its own scene, so dust() cannot pick up the copy of the case before.
        open(engine::makePrefab("EffectHitGround", nullptr), c.body);
        manager->ActiveEffectHitGround();
        ASSERT_NE(dust(), nullptr) << c.what;
        EXPECT_FLOAT_EQ(dust()->transform().position().x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(dust()->transform().position().y, c.expected.y) << c.what;
    }
}

TEST_F(EffectManagerTest, LaterLandingsShowTheSameCopiesWhereThePlayerIsThen) {
    open(engine::makePrefab("EffectHitGround", nullptr));
    manager->ActiveEffectHitGround();
    // Forty frames are about 0.67 s, enough for the copy to be put away.
    engine::Engine::instance().runHeadlessFrames(40);
    GameObject* first = engine::Scenes::active().find("EffectHitGround");
    EXPECT_EQ(first, nullptr) << "put away";

    // Moving the player shows that a reused copy is placed anew: it must appear at y = 2 - 0.5
    // rather than where it was first shown.
    manager->transform().setPosition({30.0f, 2.0f, 0.0f});
    manager->ActiveEffectHitGround();
    EXPECT_EQ(countNamed("EffectHitGround", false), 1) << "no second copy was made";
    GameObject* again = engine::Scenes::active().find("EffectHitGround");
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->transform().position().x, 30.0f);
    EXPECT_FLOAT_EQ(again->transform().position().y, 2.0f - 0.5f);
}

TEST_F(EffectManagerTest, WithoutAnEffectNothingIsShown) {
    open(nullptr);
    // Counting every object, whatever its name, also catches a stray object that a search for the
    // dust would miss.
    std::size_t before = engine::Scenes::active().objects().size();
    manager->ActiveEffectHitGround();
    EXPECT_EQ(engine::Scenes::active().objects().size(), before);
}

}  // namespace
}  // namespace velmora::test
