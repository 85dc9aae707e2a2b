// The cost of a level's physics: 1,000 fixed steps of the same world, once
// through the engine (scene, components, PhysicsWorld, the frame) and once
// in bare Box2D. The reporter prints the ratio of the two.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "level_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace bench {
namespace {

using engine::Vec2;

// --- through the engine ---

// Keeps the character at run speed, as the game's speed rule does.
class Runner : public engine::Component {
  public:
    // buildEngineLevel adds the rigidbody before this component, so the lookup finds it even if
    // awake runs at once.
    void awake() override { body_ = getComponent<engine::Rigidbody2D>(); }
    void fixedUpdate() override {
        // Only the horizontal speed is forced; the vertical one is kept, so that gravity and
        // contacts still act on the character.
        body_->setVelocity({LevelLayout::kRunSpeed, body_->velocity().y});
    }

  private:
    engine::Rigidbody2D* body_ = nullptr;
};

// Moves a kinematic hazard up and down.
class Shuttle : public engine::Component {
  public:
    explicit Shuttle(Vec2 velocity) : velocity_(velocity) {}
    void awake() override { body_ = getComponent<engine::Rigidbody2D>(); }
    void fixedUpdate() override {
        // Counting before the test makes the first turn fall on step 50, as in the bare loop,
        // which counts from 1. Both sides must turn on the same steps or their hazards drift
        // apart.
        if (++steps_ % LevelLayout::kShuttleHalfPeriod == 0) {
            velocity_ = -velocity_;
        }
        body_->setVelocity(velocity_);
    }

  private:
    engine::Rigidbody2D* body_ = nullptr;
    Vec2 velocity_;
    int steps_ = 0;
};

// Counts the contacts it hears about (the candies, the zones).
class Toucher : public engine::Component {
  public:
    explicit Toucher(int& count) : count_(&count) {}
    void onTriggerEnter2D(engine::Collider2D&) override { ++*count_; }

  private:
    // Points at the benchmark's own counter, shared by all Touchers of the scene, so the counter
    // must outlive the scene.
    int* count_;
};

engine::GameObject& place(engine::Scene& s, const char* name, Vec2 at) {
    engine::GameObject& o = s.createObject(name);
    o.transform().setPosition(at);
    return o;
}

void addBox(engine::GameObject& o, Vec2 size, bool trigger) {
    auto& c = o.addComponent<engine::BoxCollider2D>();
    c.size = size;
    c.setTrigger(trigger);
}

// The twin of buildBareLevel: a body added, resized or retyped in one must change in the other
// too, or the ratio compares different worlds.
void buildEngineLevel(engine::Scene& s, const LevelLayout& l, int& touches) {
    for (const auto& g : l.ground) {
        addBox(place(s, "Ground", g.center), g.size, false);
    }
    for (Vec2 c : l.candies) {
        engine::GameObject& o = place(s, "Candy", c);
        auto& circle = o.addComponent<engine::CircleCollider2D>();
        circle.radius = LevelLayout::kCandyRadius;
        circle.setTrigger(true);
        o.addComponent<Toucher>(touches);
    }
    for (const auto& z : l.zones) {
        engine::GameObject& o = place(s, "Laser", z.center);
        addBox(o, z.size, true);
        o.addComponent<Toucher>(touches);
    }
    for (const auto& k : l.shuttles) {
        engine::GameObject& o = place(s, "Shuttle", k.center);
        addBox(o, k.size, false);
        o.addComponent<engine::Rigidbody2D>().setBodyType(engine::BodyType::Kinematic);
        o.addComponent<Shuttle>(l.shuttleVelocity);
    }
    for (Vec2 p : l.stones) {
        engine::GameObject& o = place(s, "Stone", p);
        o.addComponent<engine::CircleCollider2D>().radius = LevelLayout::kStoneRadius;
        o.addComponent<engine::Rigidbody2D>();
    }
    engine::GameObject& player = place(s, "Player", l.player);
    player.addComponent<engine::CircleCollider2D>().radius = LevelLayout::kPlayerRadius;
    player.addComponent<engine::Rigidbody2D>().freezeRotation = true;
    player.addComponent<Runner>();
}

// Times only the 1,000 steps: building the level, starting its components and tearing it down
// happen while the timer is paused. The touches reported are those of the last iteration.
void BM_LevelWorld_Engine(benchmark::State& state) {
    const LevelLayout layout = LevelLayout::make();
    // Six headless frames of 1/60 s hold five steps of 0.02 s.
    const int frames = LevelLayout::kSteps * 6 / 5;
    int touches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine& e = engine::Engine::reset();
        engine::Physics2D::resetSettings();
        touches = 0;
        e.scenes().openNow("Bench", 0,
                           [&](engine::Scene& s) { buildEngineLevel(s, layout, touches); });
        e.runHeadlessFrames(1);  // starts the components
        // Read after the starting frame, so that any step taken there stays out of the count.
        std::int64_t before = engine::Time::fixedStepCount();
        state.ResumeTiming();

        // 1,200 frames of 1/60 s are 20 s of game time, the same as 1,000 steps of 0.02 s.
        e.runHeadlessFrames(frames);

        state.PauseTiming();
        if (engine::Time::fixedStepCount() - before != LevelLayout::kSteps) {
            state.SkipWithError("the frames did not run exactly 1000 physics steps");
        }
        // Drops the scene while the timer is still paused, so its teardown is not measured.
        engine::Engine::reset();
        state.ResumeTiming();
    }
    state.counters["touches"] = touches;
    // The inverted rate is the time of one step: an iteration of 20 ms shows as 20 microseconds.
    state.counters["per_step"] =
        benchmark::Counter(LevelLayout::kSteps, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
// Repeated, side by side with the bare world: the ratio of the medians holds
// on a machine that is busy with other work.
BENCHMARK(BM_LevelWorld_Engine)->Unit(benchmark::kMillisecond)->Repetitions(7);

// --- bare Box2D, the same bodies ---

class CountBegins : public b2ContactListener {
  public:
    // Only the number of contacts is used. Box2D may destroy a contact in a later step, so the
    // stored pointers must not be followed. Solid contacts count here as well as sensors, while
    // the engine side counts trigger entries, so the two "touches" need not agree.
    void BeginContact(b2Contact* contact) override { begun.push_back(contact); }
    std::vector<b2Contact*> begun;
};

// The world owns the bodies, so the raw pointers here die with it. It also keeps the address of
// listener, so a built level must stay where it is.
struct BareLevel {
    std::unique_ptr<b2World> world;
    b2Body* player = nullptr;
    std::vector<b2Body*> moving;  // written back after each step, as the engine does
    std::vector<b2Body*> shuttles;
    CountBegins listener;
};

void addBox(b2Body* body, const LevelLayout::Box& b, b2Vec2 origin, bool sensor) {
    b2PolygonShape shape;
    // SetAsBox takes half sizes and a centre relative to the body: a 2 by 0.5 ledge becomes 1 by
    // 0.25. Subtracting origin leaves a shuttle's box centred on its own body, while pieces on the
    // ground body, at 0, 0, keep their world position.
    shape.SetAsBox(b.size.x * 0.5f, b.size.y * 0.5f, b2Vec2(b.center.x, b.center.y) - origin, 0.0f);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.isSensor = sensor;
    // Box2D copies the shape, so the local one may go out of scope.
    body->CreateFixture(&def);
}

b2Body* addCircleBody(b2World& w, b2BodyType type, Vec2 at, float radius) {
    b2BodyDef def;
    def.type = type;
    def.position = {at.x, at.y};
    b2Body* body = w.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    body->CreateFixture(&fd);
    return body;
}

void buildBareLevel(BareLevel& level, const LevelLayout& l) {
    level.world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    b2World& w = *level.world;
    w.SetContactListener(&level.listener);
    // The engine's settings: no body sleeps, and its iterations below; Box2D's
    // defaults for the rest (continuous collision, warm starting, no sub-steps).
    w.SetAllowSleeping(false);
    b2BodyDef groundDef;
    // A default definition gives a static body at the origin. It carries all 912 still fixtures:
    // 600 pieces of ground, 300 candies and 12 zones.
    b2Body* ground = w.CreateBody(&groundDef);
    for (const auto& g : l.ground) {
        addBox(ground, g, {0.0f, 0.0f}, false);
    }
    for (Vec2 c : l.candies) {
        b2CircleShape shape;
        shape.m_p = {c.x, c.y};
        shape.m_radius = LevelLayout::kCandyRadius;
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = true;
        ground->CreateFixture(&def);
    }
    for (const auto& z : l.zones) {
        addBox(ground, z, {0.0f, 0.0f}, true);
    }
    for (const auto& k : l.shuttles) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = {k.center.x, k.center.y};
        b2Body* body = w.CreateBody(&def);
        addBox(body, k, body->GetPosition(), false);
        level.shuttles.push_back(body);
        level.moving.push_back(body);
    }
    for (Vec2 p : l.stones) {
        level.moving.push_back(addCircleBody(w, b2_dynamicBody, p, LevelLayout::kStoneRadius));
    }
    level.player = addCircleBody(w, b2_dynamicBody, l.player, LevelLayout::kPlayerRadius);
    // Matches freezeRotation on the engine's player; the circle slides along the ground instead of
    // rolling.
    level.player->SetFixedRotation(true);
    level.moving.push_back(level.player);
}

// Does by hand what the components do on the engine side: velocities are set before each step, and
// the moving bodies are read back after it.
void BM_LevelWorld_Box2D(benchmark::State& state) {
    const LevelLayout layout = LevelLayout::make();
    std::size_t touches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BareLevel level;
        buildBareLevel(level, layout);
        b2Vec2 shuttleVelocity{layout.shuttleVelocity.x, layout.shuttleVelocity.y};
        float sink = 0.0f;
        touches = 0;
        state.ResumeTiming();

        for (int i = 1; i <= LevelLayout::kSteps; ++i) {
            b2Vec2 v = level.player->GetLinearVelocity();
            level.player->SetLinearVelocity({LevelLayout::kRunSpeed, v.y});
            // The shuttles rise for 49 steps, 49 x 0.02 s x 2 = 1.96 units, then go 2 units each
            // way between turns.
            if (i % LevelLayout::kShuttleHalfPeriod == 0) {
                shuttleVelocity = -shuttleVelocity;
            }
            for (b2Body* s : level.shuttles) {
                s->SetLinearVelocity(shuttleVelocity);
            }
            level.world->Step(LevelLayout::kStep, engine::PhysicsWorld::kVelocityIterations,
                              engine::PhysicsWorld::kPositionIterations);
            for (b2Body* b : level.moving) {
                // Reads the 25 moving bodies; the sum has no meaning, but passing it to
                // DoNotOptimize keeps the compiler from dropping the reads.
                sink += b->GetPosition().x + b->GetAngle();
            }
            touches += level.listener.begun.size();
            // Emptied after each step, or earlier contacts would be counted again.
            level.listener.begun.clear();
        }
        benchmark::DoNotOptimize(sink);

        state.PauseTiming();
        // The level's scope ends after the timer resumes, so without this the world's destruction
        // would be measured.
        level.world.reset();
        state.ResumeTiming();
    }
    state.counters["touches"] = static_cast<double>(touches);
    state.counters["per_step"] =
        benchmark::Counter(LevelLayout::kSteps, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
// The repetitions match the engine's, so that both sides yield a median. The reporter pairs the
// two by name, which must differ only in the endings _Engine and _Box2D.
BENCHMARK(BM_LevelWorld_Box2D)->Unit(benchmark::kMillisecond)->Repetitions(7);

}  // namespace
}  // namespace bench
