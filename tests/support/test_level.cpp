/*
 * Builds levels out of plain objects and prefabs, and runs them frame by frame on the shared
 * engine. PlayerRun::begin connects the input and the status log, open creates the scene and its
 * TestLevel, and the frame helpers then move time on. The readers look up the player through the
 * level on each call, so they need an open level with a player in it. end disconnects what begin
 * connected, since the engine outlives the fixture.
 */
#include "support/test_level.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/polygon_collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/collect_manager.hpp"
#include "player/effect_script.hpp"
#include "player/player_script.hpp"
#include "player/player_script_control.hpp"

namespace velmora::test {

// --- pieces ---

engine::GameObject& TestLevel::block(const char* name, std::string_view tag, engine::Vec2 centre,
                                     engine::Vec2 size) {
    // The position is the block's centre, and collider and sprite share one size, so what is drawn
    // matches what is solid.
    engine::GameObject& obj = scene_.createObject(name);
    obj.setTag(std::string(tag));
    obj.setLayer(layer::kGround);
    obj.transform().setPosition(centre);
    obj.addComponent<engine::BoxCollider2D>().size = size;
    obj.addComponent<engine::SpriteRenderer>("ground").size = size;
    return obj;
}

engine::GameObject& TestLevel::ground(float x0, float x1, float top, float depth,
                                      std::string_view tag) {
    // ground(0, 10) gives centre (5, -2) and size (10, 4): the top lies at 0 and the depth goes
    // downwards.
    return block("Ground", tag, {(x0 + x1) * 0.5f, top - depth * 0.5f}, {x1 - x0, depth});
}

engine::GameObject& TestLevel::ceiling(float x0, float x1, float bottom, float thickness) {
    // Here the thickness goes upwards: a bottom of 3 with thickness 1 puts the centre at 3.5.
    return block("Ceiling", "Ground", {(x0 + x1) * 0.5f, bottom + thickness * 0.5f},
                 {x1 - x0, thickness});
}

engine::GameObject& TestLevel::ramp(float x0, float x1, float base, float rise) {
    engine::GameObject& obj = scene_.createObject("Ramp");
    obj.setTag("Ground");
    obj.setLayer(layer::kGround);
    obj.transform().setPosition({x0, base, 0.0f});
    // The corners are relative to the object, which sits at the low end. ramp(10, 14, 0, 2) covers
    // (10, 0), (14, 0) and (14, 2), with an upright face at x1.
    obj.addComponent<engine::PolygonCollider2D>().points = {
        {0.0f, 0.0f}, {x1 - x0, 0.0f}, {x1 - x0, rise}};
    return obj;
}

engine::GameObject& TestLevel::player(float x, float top, const PlayerSettings& settings) {
    static const float kClearance = 0.01f;
    // Raised by the collider's radius plus a small gap, so that the player starts just above the
    // surface and not overlapping it.
    engine::GameObject& obj = scene_.instantiate(
        *makePlayerPrefab(settings), {x, top + settings.colliderRadius + kClearance, 0.0f});
    // A later player replaces this one as the player that PlayerRun reads.
    player_ = obj;
    return obj;
}

engine::GameObject& TestLevel::pool(int copies) {
    return scene_.instantiate(*makeObjectPoolPrefab(copies), {});
}

engine::GameObject& TestLevel::candy(engine::Vec3 at) {
    return scene_.instantiate(*candyPrefab(), at);
}

std::vector<engine::GameObject*> TestLevel::candies(engine::Vec3 first, int count, float spacing) {
    std::vector<engine::GameObject*> row;
    for (int i = 0; i < count; ++i) {
        // From x = 2 with spacing 1.5, three candies stand at 2, 3.5 and 5. A count of 0 gives an
        // empty row.
        row.push_back(&candy(first + engine::Vec3{spacing * static_cast<float>(i), 0.0f, 0.0f}));
    }
    return row;
}

engine::GameObject& TestLevel::magnetPickup(engine::Vec3 at) {
    return scene_.instantiate(*magnetPickupPrefab(), at);
}

engine::GameObject& TestLevel::shieldPickup(engine::Vec3 at) {
    return scene_.instantiate(*shieldPickupPrefab(), at);
}

engine::GameObject& TestLevel::spring(SpringKind kind, float x, float top) {
    return scene_.instantiate(*springPrefab(kind), {x, top + kSpringHeight, 0.0f});
}

engine::GameObject& TestLevel::finish(float x) {
    return scene_.instantiate(*finishPrefab(), {x, 0.0f, 0.0f});
}

// The common body of creatures, lasers and bombs: a trigger box, so it reports contacts without
// blocking the player, plus the renderer, animator and effect that those contacts act on.
engine::GameObject& TestLevel::hazard(const char* name, std::string_view tag, engine::Vec3 at,
                                      const char* art, engine::Vec2 size) {
    engine::GameObject& obj = scene_.createObject(name);
    obj.setTag(std::string(tag));
    obj.setLayer(layer::kHazard);
    obj.transform().setPosition(at);
    obj.addComponent<engine::SpriteRenderer>(art).size = size;
    auto& box = obj.addComponent<engine::BoxCollider2D>();
    box.size = size;
    box.setTrigger(true);
    obj.addComponent<engine::Animator>();
    obj.addComponent<EffectScript>().EffectTemplate = effectStarsPrefab();
    // A part of its own, so that switching off all its renderers shows.
    engine::GameObject& part = scene_.createObject("Part", &obj);
    part.addComponent<engine::SpriteRenderer>(art).size = size * 0.5f;
    return obj;
}

engine::GameObject& TestLevel::creature(std::string_view tag, engine::Vec3 at, int layer) {
    // Other tags get the plain enemy art, but the object still carries the tag it was given.
    const char* art = tag == "EnemyTeren" ? "enemyTeren" : tag == "Valec" ? "roller" : "enemy";
    engine::GameObject& obj = hazard("Creature", tag, at, art, {1.0f, 1.0f});
    // Replaces the hazard layer that hazard() has just set.
    obj.setLayer(layer);
    return obj;
}

engine::GameObject& TestLevel::laser(engine::Vec3 at) {
    return hazard("Laser", "Laser", at, "laser", {0.4f, 6.0f});
}

engine::GameObject& TestLevel::bomb(std::string_view tag, engine::Vec3 at) {
    // Any tag other than the two chained ones gets the small bomb's art.
    const char* art = tag == "BombaRetaz"        ? "bombChain"
                      : tag == "BombaRetazEnemy" ? "bombChainEnemy"
                                                 : "bombSmall";
    return hazard("Bomb", tag, at, art, {1.0f, 1.0f});
}

engine::GameObject& TestLevel::place(const engine::PrefabRef& prefab, engine::Vec3 at) {
    return scene_.instantiate(*prefab, at);
}

void TestLevel::course() {
    // Filled in below with the calibrated layout.
}

// --- the run ---

void PlayerRun::begin() {
    defineGameLayers();
    engine::Physics2D::resetSettings();
    engine::AudioDevice::reset();
    engine::Engine::instance().setInputSource(&input);
    // The callback holds this object's address, so the subscription has to be dropped in end()
    // before the object goes.
    statusLog_ = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { statuses.push_back(status); });
}

void PlayerRun::end() {
    statusLog_.reset();
    // Drops only the builder; the scene it refers to belongs to the engine.
    level.reset();
    engine::Engine::instance().setInputSource(nullptr);
    engine::AudioDevice::reset();
}

TestLevel& PlayerRun::open(const std::function<void(TestLevel&)>& build, bool play) {
    engine::Scene& scene = engine::Engine::instance().scenes().openNow(
        "TestLevel", 1, [this, &build](engine::Scene& s) {
            // The level is made inside the scene's build callback because it needs the new scene's
            // reference. An earlier level is replaced, so references from a previous open no
            // longer hold.
            level.emplace(s);
            build(*level);
        });
    (void)scene;
    frames(1);
    if (play) {
        // Play has to follow the first frame, or the character's setup would put the run back into
        // Idle.
        GameManager::Instance().Play();
    }
    // Forgets the announcements of the setup and the start, so announced() counts only what
    // happens after open returns.
    statuses.clear();
    return *level;
}

void PlayerRun::frames(int n) {
    engine::Engine::instance().runHeadlessFrames(n);
}

void PlayerRun::runFor(float seconds) {
    // Rounds up to whole frames: 0.1 s is 6 frames, and 0.11 s (6.6 frames) becomes 7. Adding
    // 0.999 instead of 1 keeps a float error from costing an extra frame.
    frames(static_cast<int>(seconds / kFrame + 0.999f));
}

bool PlayerRun::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // A frame runs before the first check, so a condition that already holds still takes one
        // frame.
        frames(1);
        if (done()) {
            return true;
        }
    }
    return false;
}

void PlayerRun::nextStep() {
    std::int64_t before = engine::Time::fixedStepCount();
    // A frame of 1/60 s is shorter than a kStep of 0.02 s, so a single frame may pass without a
    // step. The loop has no frame limit and needs physics steps to be running.
    while (engine::Time::fixedStepCount() == before) {
        frames(1);
    }
}

engine::GameObject& PlayerRun::player() const {
    // Null both before a level is opened and when the level has no player; either case throws
    // here, before a reader can dereference it.
    engine::GameObject* p = level ? level->playerObject() : nullptr;
    if (p == nullptr) {
        throw std::logic_error("the level has no player");
    }
    return *p;
}

PlayerScript& PlayerRun::character() const {
    // Like the readers below, this dereferences the lookup directly, so the player must carry the
    // component.
    return *player().getComponent<PlayerScript>();
}

PlayerScriptControl& PlayerRun::control() const {
    return *player().getComponent<PlayerScriptControl>();
}

CollectManager& PlayerRun::contacts() const {
    return *player().getComponent<CollectManager>();
}

engine::Rigidbody2D& PlayerRun::body() const {
    return *player().getComponent<engine::Rigidbody2D>();
}

engine::Animator& PlayerRun::animator() const {
    return *player().getComponent<engine::Animator>();
}

engine::Vec2 PlayerRun::velocity() const {
    // Velocity and position come from the physics body, not from the object's transform.
    return body().velocity();
}

engine::Vec2 PlayerRun::position() const {
    return body().position();
}

int PlayerRun::sounds(std::string_view clip) const {
    const auto& history = engine::AudioDevice::history();
    // Counts exact matches of the clip's name over the whole history since begin().
    return static_cast<int>(std::count_if(history.begin(), history.end(),
                                          [clip](const auto& r) { return r.clip == clip; }));
}

int PlayerRun::announced(GameStatus status) const {
    return static_cast<int>(std::count(statuses.begin(), statuses.end(), status));
}

}  // namespace velmora::test
