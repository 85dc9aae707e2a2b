/*
 * Builds small levels from pieces and runs the real player through them. TestLevel's methods each
 * put one piece into the scene, either made from components on the spot or instantiated from the
 * game's prefabs, and course() lines them up into one long run. PlayerRun opens a scene with a
 * build function, keeps the TestLevel made for it, and steps the engine by frames or physics
 * steps. Its begin() comes before open(), and end() lets go of everything it handed out. Status
 * changes are recorded through a subscription, for tests to count.
 */
#include "support/game/test_level.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/circle_collider_2d.hpp"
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
    engine::GameObject& obj = scene_.createObject(name);
    obj.setTag(std::string(tag));
    obj.setLayer(layer::kGround);
    obj.transform().setPosition(centre);
    // The collider and the sprite get the same size, so what is drawn is also what can be stood
    // on.
    obj.addComponent<engine::BoxCollider2D>().size = size;
    obj.addComponent<engine::SpriteRenderer>("ground").size = size;
    return obj;
}

engine::GameObject& TestLevel::ground(float x0, float x1, float top, float depth,
                                      std::string_view tag) {
    // Turns edges into a centre and a size: from -10 to 40 gives a centre at x 15 and a width of
    // 50. The centre lies half the depth below top, which puts the upper face exactly at top.
    return block("Ground", tag, {(x0 + x1) * 0.5f, top - depth * 0.5f}, {x1 - x0, depth});
}

engine::GameObject& TestLevel::ceiling(float x0, float x1, float bottom, float thickness) {
    // The mirror image of ground: the centre lies half the thickness higher, so the underside is
    // at bottom.
    return block("Ceiling", "Ground", {(x0 + x1) * 0.5f, bottom + thickness * 0.5f},
                 {x1 - x0, thickness});
}

engine::GameObject& TestLevel::ramp(float x0, float x1, float base, float rise) {
    engine::GameObject& obj = scene_.createObject("Ramp");
    obj.setTag("Ground");
    obj.setLayer(layer::kGround);
    obj.transform().setPosition({x0, base, 0.0f});
    // The points are relative to the object, which sits at the low corner. With x0 10, x1 14, base
    // 0 and rise 2 they are (0, 0), (4, 0) and (4, 2), a slope climbing from (10, 0) to (14, 2).
    obj.addComponent<engine::PolygonCollider2D>().points = {
        {0.0f, 0.0f}, {x1 - x0, 0.0f}, {x1 - x0, rise}};
    return obj;
}

engine::GameObject& TestLevel::player(float x, float top, const PlayerSettings& settings) {
    static const float kClearance = 0.01f;
    // Starts slightly above the surface so that the collider does not begin inside the ground:
    // with a radius of 0.5 and top at 0, the player is placed at y 0.51.
    engine::GameObject& obj = scene_.instantiate(
        *makePlayerPrefab(settings), {x, top + settings.colliderRadius + kClearance, 0.0f});
    // PlayerRun reaches the player through this; adding a second player takes the first one's
    // place.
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
        // Starting at x 4 with a spacing of 1.5, three candies land at 4, 5.5 and 7. A count of
        // zero gives an empty row.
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
    // Raised by the spring's height, so callers give the level of the surface beneath it.
    return scene_.instantiate(*springPrefab(kind), {x, top + kSpringHeight, 0.0f});
}

engine::GameObject& TestLevel::finish(float x) {
    return scene_.instantiate(*finishPrefab(), {x, 0.0f, 0.0f});
}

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
    addBurst(obj);
    // A part of its own, so that switching off all its renderers shows.
    engine::GameObject& part = scene_.createObject("Part", &obj);
    part.addComponent<engine::SpriteRenderer>(art).size = size * 0.5f;
    return obj;
}

engine::GameObject& TestLevel::creature(std::string_view tag, engine::Vec3 at, int layer) {
    // Chooses the sprite alone; the tag is passed on as it is. Any tag but these two,
    // "HviezdicaPohybliva" for one, is drawn as "enemy".
    const char* art = tag == "EnemyTeren" ? "enemyTeren" : tag == "Valec" ? "roller" : "enemy";
    engine::GameObject& obj = hazard("Creature", tag, at, art, {1.0f, 1.0f});
    // Replaces the kHazard layer that hazard() has just set.
    obj.setLayer(layer);
    return obj;
}

engine::GameObject& TestLevel::laser(engine::Vec3 at) {
    return hazard("Laser", "Laser", at, "laser", {0.4f, 6.0f});
}

engine::GameObject& TestLevel::bomb(std::string_view tag, engine::Vec3 at) {
    // "BombaMala", like any tag not named here, falls through to "bombSmall".
    const char* art = tag == "BombaRetaz"        ? "bombChain"
                      : tag == "BombaRetazEnemy" ? "bombChainEnemy"
                                                 : "bombSmall";
    return hazard("Bomb", tag, at, art, {1.0f, 1.0f});
}

engine::GameObject& TestLevel::place(const engine::PrefabRef& prefab, engine::Vec3 at) {
    return scene_.instantiate(*prefab, at);
}

// Adds no player, so the build function has to call player() as well. The pieces follow one
// another by rising x, the order in which a run to the right meets them.
void TestLevel::course() {
    pool();
    // The start: candies on the ground, the magnet, and candies up high that it brings in.
    ground(-10, 40);
    candies({4.0f, 0.5f, 0.0f}, 3, 1.5f);
    magnetPickup({10.0f, 0.5f, 0.0f});
    candies({15.0f, 5.0f, 0.0f}, 3, 2.0f);

    // A ledge down to the lower ground, which runs to the end, and a creature to stomp.
    ground(40, kCourseFinishX + 20.0f, kLowerGround);
    creature("Enemy", {72.5f, kLowerGround + 0.5f, 0.0f});

    // The shield, a creature it stomps, and the laser and bombs it switches off or ignores.
    shieldPickup({110.0f, kLowerGround + 0.5f, 0.0f});
    creature("Enemy", {116.0f, kLowerGround + 0.5f, 0.0f});
    laser({150.0f, kLowerGround + 3.0f, 0.0f});
    bomb("BombaRetaz", {156.0f, kLowerGround + 0.5f, 0.0f});
    bomb("BombaRetazEnemy", {160.0f, kLowerGround + 0.5f, 0.0f});
    bomb("BombaMala", {164.0f, kLowerGround + 0.5f, 0.0f});
    creature("HviezdicaPohybliva", {168.0f, kLowerGround + 0.5f, 0.0f}, layer::kHazard);

    // A roof to slide under.
    ceiling(175, 190, kLowerGround + 2.5f);

    // The springs: a boost, three launches, a push down from the air, one that turns back.
    spring(SpringKind::SpringRight, 200, kLowerGround);
    spring(SpringKind::Spring, 245, kLowerGround);
    spring(SpringKind::SpringUp2, 285, kLowerGround);
    spring(SpringKind::SpringUp, 330, kLowerGround);
    spring(SpringKind::SpringDown, 385, kLowerGround + 3.0f);
    spring(SpringKind::SpringBack, 400, kLowerGround);

    finish(kCourseFinishX);
}

// --- the run ---

void PlayerRun::begin() {
    // The layers are defined before any level is built, since the pieces are put on them.
    defineGameLayers();
    engine::Engine::instance().setInputSource(&input);
    statusLog_ = GameManager::Instance().Status.subscribe(
        [this](GameStatus status) { statuses.push_back(status); });
}

void PlayerRun::end() {
    // The subscription goes first, so nothing more is recorded while the level is dropped. The
    // engine is then made to forget the input member.
    statusLog_.reset();
    level.reset();
    engine::Engine::instance().setInputSource(nullptr);
}

TestLevel& PlayerRun::open(const std::function<void(TestLevel&)>& build, bool play) {
    engine::Scene& scene = engine::Engine::instance().scenes().openNow(
        "TestLevel", 1, [this, &build](engine::Scene& s) {
            // Replaces the TestLevel of an earlier open(), and with it the player it remembered.
            // This has to run before openNow returns, because level is read further down.
            level.emplace(s);
            build(*level);
        });
    (void)scene;
    // A frame passes before Play, so the run does not begin on a scene that has not been updated
    // yet.
    frames(1);
    if (play) {
        GameManager::Instance().Play();
    }
    // Drops the changes made while opening and by Play, so the list holds just what happens after
    // this call.
    statuses.clear();
    return *level;
}

void PlayerRun::frames(int n) {
    engine::Engine::instance().runHeadlessFrames(n);
}

void PlayerRun::runFor(float seconds) {
    // Rounds a part of a frame up without adding one to a whole count: 1.5 frames become 2.499 and
    // are cut to 2, while exactly 2 become 2.999 and stay 2.
    frames(static_cast<int>(seconds / kFrame + 0.999f));
}

bool PlayerRun::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // The frame comes before the check, so a condition that already holds still costs one
        // frame. With maxFrames at zero, done is never asked and the result is false.
        frames(1);
        if (done()) {
            return true;
        }
    }
    return false;
}

void PlayerRun::nextStep() {
    std::int64_t before = engine::Time::fixedStepCount();
    // A frame need not contain a physics step, so frames run until the step counter changes. The
    // loop needs game time to be moving, or the counter stays where it is.
    while (engine::Time::fixedStepCount() == before) {
        frames(1);
    }
}

float PlayerRun::jump() {
    control().Jump();
    frames(1);
    // Read after the frame that takes in the jump and before the further physics step, so the
    // caller can measure the rise from here.
    float from = position().y;
    nextStep();
    return from;
}

engine::GameObject& PlayerRun::player() const {
    // Covers both a run with no level open and a level built without a player. The accessors below
    // all come through here and so throw in the same cases.
    engine::GameObject* p = level ? level->playerObject() : nullptr;
    if (p == nullptr) {
        throw std::logic_error("the level has no player");
    }
    return *p;
}

PlayerScript& PlayerRun::character() const {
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
    return body().velocity();
}

engine::Vec2 PlayerRun::position() const {
    return body().position();
}

int PlayerRun::sounds(std::string_view clip) const {
    const auto& history = engine::AudioDevice::history();
    // Looks through the device's whole history, so a test interested in one moment compares the
    // count before and after it.
    return static_cast<int>(std::count_if(history.begin(), history.end(),
                                          [clip](const auto& r) { return r.clip == clip; }));
}

int PlayerRun::announced(GameStatus status) const {
    // Counts from the last open(), which clears the list; a status announced twice counts twice.
    return static_cast<int>(std::count(statuses.begin(), statuses.end(), status));
}

}  // namespace velmora::test
