// Particles: shown and simulated only while their object is active, the same every run.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/particle_system.hpp"
#include "scene_fixture.hpp"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;

using ParticleSystemTest = render_test::SceneTest;

TEST_F(ParticleSystemTest, LiveOnlyWhileTheirObjectIsActive) {
    ParticleSystem* dust = nullptr;
    GameObject& floor = build([&](Scene& s) -> GameObject& {
        GameObject& player = s.createObject("Player");
        GameObject& o = s.createObject("Podlaha_ParticleSystem", &player);
        dust = &o.addComponent<ParticleSystem>("dust");
        // Set while the scene is being built, together with the inactive flag, so the system never
        // runs before the first check.
        dust->rate = 30;
        dust->lifetime = 0.5f;
        o.setActive(false);
        return o;
    });
    engine_->runHeadlessFrames(60);
    EXPECT_TRUE(dust->particles().empty());
    EXPECT_FALSE(dust->showing());

    floor.setActive(true);
    engine_->runHeadlessFrames(60);
    EXPECT_TRUE(dust->showing());
    // 30 a second living 0.375 to 0.5 s: about 11 to 15 at any moment.
    EXPECT_GE(dust->particles().size(), 10u);
    EXPECT_LE(dust->particles().size(), 16u);
    // Particles that reach their lifetime have to be gone by the end of the frame.
    for (const auto& p : dust->particles()) {
        EXPECT_LT(p.age, p.lifetime);
    }
    std::vector<float> firstRun;
    for (const auto& p : dust->particles()) {
        firstRun.push_back(p.position.x);
    }

    floor.setActive(false);
    // Deactivating empties the list at once, before another frame runs.
    EXPECT_TRUE(dust->particles().empty());
    engine_->runHeadlessFrames(30);
    EXPECT_TRUE(dust->particles().empty());

    // Activated again it starts over, seeded: the same second looks the same.
    floor.setActive(true);
    engine_->runHeadlessFrames(60);
    std::vector<float> secondRun;
    for (const auto& p : dust->particles()) {
        secondRun.push_back(p.position.x);
    }
    // Exact float equality is intended: the same seed and the same 60 steps must give identical
    // positions, and the 30 idle frames between must not advance the random sequence.
    EXPECT_EQ(firstRun, secondRun);
}

TEST_F(ParticleSystemTest, BurstAtStartIsCappedByTheParticleLimit) {
    ParticleSystem* death = nullptr;
    GameObject& o = build([&](Scene& s) -> GameObject& {
        GameObject& obj = s.createObject("Dying_ParticleSystem");
        obj.setActive(false);
        death = &obj.addComponent<ParticleSystem>("sparks");
        // With no steady rate the burst is the only source, so the count shows the cap alone: 50
        // asked for, 40 kept. The object stays inactive until these values are set, because
        // activation fires the burst immediately.
        death->rate = 0;
        death->burst = 50;
        death->maxParticles = 40;
        death->gravity = 10.0f;
        return obj;
    });
    o.setActive(true);
    // No frame has run yet, so this is the burst itself.
    EXPECT_EQ(death->particles().size(), 40u);
    engine_->runHeadlessFrames(30);
    for (const auto& p : death->particles()) {
        // Even a particle launched straight up at full speed must have slowed by now.
        EXPECT_LT(p.velocity.y, death->speed);  // gravity pulls every one down
    }
    engine_->runHeadlessFrames(40);  // past the longest lifetime
    EXPECT_TRUE(death->particles().empty());
}

}  // namespace
