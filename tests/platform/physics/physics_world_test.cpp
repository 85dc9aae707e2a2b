// The world's step as a whole: the delivery of contacts after the step, and
// the same run giving the same result every time.
#include "platform/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "physics_test_fixture.hpp"

namespace physics_test {
namespace {

using PhysicsWorldTest = PhysicsTest;

// Collects candies the way the game does: switches off what it touches.
class Collector : public Component {
  public:
    void onTriggerEnter2D(Collider2D& other) override {
        ++entries;
        // The listed colliders go off before the touched one, so a single entry can disable a
        // collider whose own contact is still waiting for delivery in the same step.
        for (Collider2D* c : switchOff) {
            c->setEnabled(false);
        }
        other.setEnabled(false);
    }
    // Further colliders to disable on an entry, not owned; while it is empty only the touched
    // collider goes off.
    std::vector<Collider2D*> switchOff;
    int entries = 0;
};

TEST_F(PhysicsWorldTest, ContactWhoseColliderAnEarlierHandlerDisabledIsSkipped) {
    // Two candies entered in the same step; the first entry switches off both.
    BoxCollider2D& a = box("CandyA", {1.0f, 0.3f}, {0.5f, 0.5f}, true);
    // The candies mirror each other about y = 0, the line the player moves along, so it reaches
    // both in the same step.
    BoxCollider2D& b = box("CandyB", {1.0f, -0.3f}, {0.5f, 0.5f}, true);
    auto& logA = a.gameObject().addComponent<ContactLog>();
    auto& logB = b.gameObject().addComponent<ContactLog>();
    Rigidbody2D& rb = ball("Player", {0.0f, 0.0f});
    // Without gravity the player stays on y = 0; at 10 units a second, 20 steps of 0.02 s carry it
    // 4 units, well past the candies.
    rb.setGravityScale(0.0f);
    rb.setVelocity({10.0f, 0.0f});
    auto& collector = rb.gameObject().addComponent<Collector>();
    collector.switchOff = {&a, &b};

    step(20);
    EXPECT_EQ(collector.entries, 1);
    // The sum is checked, not each log, because the test leaves open which of the two candies is
    // delivered first.
    EXPECT_EQ(logA.triggers.size() + logB.triggers.size(), 1u);
}

TEST_F(PhysicsWorldTest, BothSidesHearAContactThoughOneSideSwitchesTheOtherOff) {
    BoxCollider2D& candy = box("Candy", {1.0f, 0.0f}, {0.5f, 0.5f}, true);
    auto& candyLog = candy.gameObject().addComponent<ContactLog>();
    Rigidbody2D& rb = ball("Player", {0.0f, 0.0f});
    rb.setGravityScale(0.0f);
    rb.setVelocity({10.0f, 0.0f});
    // switchOff stays empty here, so only the touched candy is disabled, and its log must still
    // get its half of that same contact.
    auto& collector = rb.gameObject().addComponent<Collector>();

    step(20);
    EXPECT_EQ(collector.entries, 1);
    EXPECT_EQ(candyLog.triggers.size(), 1u);
    EXPECT_FALSE(candy.enabled());
}

TEST_F(PhysicsWorldTest, ContactsReachOnlyActiveAndEnabledComponents) {
    box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    Rigidbody2D& rb = ball("Ball", {0.0f, 2.0f});
    auto& on = rb.gameObject().addComponent<ContactLog>();
    // Both logs sit on the same object and differ only in the enabled flag, so nothing else can
    // explain a difference in what they hear.
    auto& off = rb.gameObject().addComponent<ContactLog>();
    off.setEnabled(false);
    step(50);
    EXPECT_EQ(on.collisions.size(), 1u);
    EXPECT_TRUE(off.collisions.empty());
}

TEST_F(PhysicsWorldTest, BodiesAreWrittenToTransformsBeforeContactsArrive) {
    // The handler reads the transform: it must show where the body landed.
    class Reader : public Component {
      public:
        void onCollisionEnter2D(const Collision2D&) override { y = transform().position().y; }
        // Starts far above the limit checked below, so the test also fails when the handler is
        // never called.
        float y = 100.0f;
    };
    box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    Rigidbody2D& rb = ball("Ball", {0.0f, 2.0f});
    auto& reader = rb.gameObject().addComponent<Reader>();
    step(50);
    EXPECT_LT(reader.y, 1.1f);
}

// Drives the kinematic hazard to and fro from fixedUpdate, as game code would.
class Shuttle : public Component {
  public:
    // Integer division splits the steps into blocks of 25: steps 0 to 24 go right, 25 to 49 go
    // left, each block covering 25 x 0.02 x 3 = 1.5 units. The object needs a Rigidbody2D of its
    // own, since the pointer is used unchecked.
    void fixedUpdate() override {
        auto* rb = getComponent<Rigidbody2D>();
        rb->setVelocity({(Time::fixedStepCount() / 25) % 2 == 0 ? 3.0f : -3.0f, 0.0f});
        ++steps;
    }
    int steps = 0;
};

// Works on the raw bits of the float, so even a difference in the last bit counts. The multiplier
// is odd, hence from the same h two different bit patterns never give the same result; overflow
// wraps, as unsigned arithmetic defines.
std::uint64_t mix(std::uint64_t h, float v) {
    return (h ^ std::bit_cast<std::uint32_t>(v)) * 0x100000001b3ull;
}

// Builds a small level, runs it, and hashes where everything ended up.
std::uint64_t runLevel(int steps) {
    Engine& engine = Engine::reset();
    std::vector<Rigidbody2D*> bodies;
    int contacts = 0;
    engine.scenes().openNow("Determinism", 0, [&](Scene& s) {
        for (int i = 0; i < 20; ++i) {
            GameObject& g = s.createObject("Ground");
            g.transform().setPosition({static_cast<float>(i) - 10.0f, 0.0f});
            g.addComponent<BoxCollider2D>();
        }
        // Start, size and speed all vary with i: ball 7 starts at (3.1, 2.7), turned by 70
        // degrees, with radius 0.65 and a speed of 1.5 to the right.
        for (int i = 0; i < 8; ++i) {
            GameObject& o = s.createObject("Ball");
            o.transform().setPosition(
                {-6.0f + 1.3f * static_cast<float>(i), 2.0f + 0.7f * static_cast<float>(i % 3)});
            o.transform().setRotation(10.0f * static_cast<float>(i));
            o.addComponent<CircleCollider2D>().radius = 0.3f + 0.05f * static_cast<float>(i);
            auto& rb = o.addComponent<Rigidbody2D>();
            rb.setVelocity({static_cast<float>(i % 4) - 1.5f, 0.0f});
            bodies.push_back(&rb);
        }
        GameObject& shuttle = s.createObject("Shuttle");
        shuttle.transform().setPosition({0.0f, 1.2f});
        shuttle.addComponent<BoxCollider2D>().size = {1.5f, 0.3f};
        auto& rb = shuttle.addComponent<Rigidbody2D>();
        rb.setBodyType(BodyType::Kinematic);
        shuttle.addComponent<Shuttle>();
        bodies.push_back(&rb);
        GameObject& zone = s.createObject("Zone");
        zone.transform().setPosition({2.0f, 1.0f});
        auto& trigger = zone.addComponent<BoxCollider2D>();
        trigger.size = {2.0f, 2.0f};
        trigger.setTrigger(true);
        class Counter : public Component {
          public:
            explicit Counter(int& n) : n_(n) {}
            void onTriggerEnter2D(Collider2D&) override { ++n_; }
            void onCollisionEnter2D(const Collision2D&) override { ++n_; }

          private:
            // Refers to runLevel's local count, so the frames must run before that function
            // returns.
            int& n_;
        };
        zone.addComponent<Counter>(contacts);
        // The first ball and the zone feed the same count, which mixes collisions and trigger
        // entries.
        bodies.front()->gameObject().addComponent<Counter>(contacts);
    });
    // Six frames for every five steps: 300 steps become 360 frames, and 299 become 358 after the
    // division drops its remainder.
    engine.runHeadlessFrames(steps * 6 / 5);
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Goes in order of creation, never by address, so where the objects lie in memory cannot
    // change the hash.
    for (Rigidbody2D* rb : bodies) {
        h = mix(h, rb->position().x);
        h = mix(h, rb->position().y);
        h = mix(h, rb->rotation());
        h = mix(h, rb->velocity().x);
        h = mix(h, rb->velocity().y);
    }
    return mix(h, static_cast<float>(contacts));
}

TEST(PhysicsDeterminismTest, SameLevelRunTwiceEndsInTheSameState) {
    std::uint64_t first = runLevel(300);
    std::uint64_t second = runLevel(300);
    // Compares bit for bit, with no tolerance: the runs must agree exactly, not just closely.
    EXPECT_EQ(first, second);
    EXPECT_NE(first, runLevel(299));  // the hash does see the state
    Engine::reset();
}

}  // namespace
}  // namespace physics_test
