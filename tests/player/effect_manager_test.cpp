// The landing dust: a copy 3.7 units below the player, put away after half a
// second, and the same copies shown again at the next landings.
#include "player/effect_manager.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora::test {
namespace {

using engine::GameObject;

class EffectManagerTest : public CoreFixture {
  protected:
    void open(engine::PrefabRef effect) {
        engine::Engine::instance().scenes().openNow("Landing", 1, [&](engine::Scene& s) {
            GameObject& player = s.createObject("Player");
            player.transform().setPosition({10.0f, 5.0f, 0.0f});
            manager = &player.addComponent<EffectManager>();
            manager->EffectHitGround = std::move(effect);
        });
    }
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
    manager->ActiveEffectHitGround();
    manager->ActiveEffectHitGround();
    ASSERT_EQ(countNamed("EffectHitGround"), 2);
    GameObject* dust = engine::Scenes::active().find("EffectHitGround");
    EXPECT_FLOAT_EQ(dust->transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(dust->transform().position().y, 5.0f - 3.7f);
    EXPECT_FLOAT_EQ(dust->transform().rotation(), 0.0f);

    engine::Engine::instance().runHeadlessFrames(27);
    EXPECT_EQ(countNamed("EffectHitGround"), 2);
    engine::Engine::instance().runHeadlessFrames(5);
    EXPECT_EQ(countNamed("EffectHitGround"), 0);
}

TEST_F(EffectManagerTest, LaterLandingsShowTheSameCopiesWhereThePlayerIsThen) {
    open(engine::makePrefab("EffectHitGround", nullptr));
    manager->ActiveEffectHitGround();
    engine::Engine::instance().runHeadlessFrames(40);
    GameObject* first = engine::Scenes::active().find("EffectHitGround");
    EXPECT_EQ(first, nullptr) << "put away";

    manager->transform().setPosition({30.0f, 2.0f, 0.0f});
    manager->ActiveEffectHitGround();
    EXPECT_EQ(countNamed("EffectHitGround", false), 1) << "no second copy was made";
    GameObject* again = engine::Scenes::active().find("EffectHitGround");
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->transform().position().x, 30.0f);
    EXPECT_FLOAT_EQ(again->transform().position().y, 2.0f - 3.7f);
}

TEST_F(EffectManagerTest, WithoutAnEffectNothingIsShown) {
    open(nullptr);
    std::size_t before = engine::Scenes::active().objects().size();
    manager->ActiveEffectHitGround();
    EXPECT_EQ(engine::Scenes::active().objects().size(), before);
}

}  // namespace
}  // namespace velmora::test
