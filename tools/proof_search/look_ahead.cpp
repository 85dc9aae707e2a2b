/*
 * Predicts what the character will meet by probing the physics world with overlap circles, without
 * moving anything in it. `see` comes first in each frame: it copies the position, velocity,
 * radius, gravity and jump speed that the other methods work from. The scans walk along x from
 * there, while `flyOn` and `jumpFrom` trace an arc step by step in `fly`. Only `dangerAhead` keeps
 * a memory between frames, to estimate how fast things move.
 */
#include "look_ahead.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/game_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "player/player_script.hpp"
#include "scenes/game_layers.hpp"

namespace velmora {

namespace {

using engine::Vec2;

constexpr float kStep = 0.02f;  // the physics step the flights are cut into
constexpr float kFrameSeconds = 1.0f / 60.0f;

engine::LayerMask groundMask() {
    return engine::Layers::bit(layer::kGround);
}
engine::LayerMask dangerMask() {
    return engine::Layers::bit(layer::kEnemy) | engine::Layers::bit(layer::kHazard);
}
engine::LayerMask candyMask() {
    return engine::Layers::bit(layer::kPoint);
}

// Deadly to touch whatever the character does.
constexpr std::array<std::string_view, 2> kAlwaysDeadly = {"EnemyTeren", "Valec"};
// Deadly unless the shield is up.
constexpr std::array<std::string_view, 4> kDeadlyUnshielded = {"Laser", "BombaRetaz",
                                                               "BombaRetazEnemy", "BombaMala"};

bool isOneOf(std::string_view tag, const auto& tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Something on the way that the character must not run into on the ground.
bool isObstacle(std::string_view tag, bool shielded) {
    if (isOneOf(tag, kAlwaysDeadly)) {
        return true;
    }
    return !shielded && (tag == "Enemy" || isOneOf(tag, kDeadlyUnshielded));
}

}  // namespace

// Returns false without a living, still playing character; the measurements of the last good look
// then stay as they were.
bool LookAhead::see(engine::GameObject* player) {
    character_ = player != nullptr ? player->getComponent<PlayerScript>() : nullptr;
    body_ = player != nullptr ? player->getComponent<engine::Rigidbody2D>() : nullptr;
    if (character_ == nullptr || body_ == nullptr || character_->IsDead() || character_->IsWin()) {
        return false;
    }
    // Counts successful looks, not engine frames; `dangerAhead` uses it to tell whether its last
    // scan was one look ago.
    ++frame_;
    centre_ = body_->position();
    velocity_ = body_->velocity();
    if (const auto* circle = player->getComponent<engine::CircleCollider2D>()) {
        radius_ = circle->radius;
    }
    // Signed, so `fly` adds it to the upward velocity.
    gravity_ = engine::Physics2D::gravity().y * body_->gravityScale();
    // A jump is the character's force over one physics step.
    jumpSpeed_ = character_->JumpForce / body_->mass() * engine::Time::fixedDeltaTime();
    return true;
}

bool LookAhead::grounded() const {
    return character_ != nullptr && character_->IsGrounded();
}

bool LookAhead::airJumpLeft() const {
    return character_ != nullptr && !character_->DoubleJumpUsed() && !character_->IsSpringJump();
}

bool LookAhead::shielded() const {
    return GameManager::Instance().CurrentPlayMod() == PlayMod::Shield;
}

bool LookAhead::solid(Vec2 at, float radius) const {
    return !engine::Physics2D::overlapCircleAll(at, radius, groundMask()).empty();
}

// An empty string means nothing deadly: `isObstacle` accepts only non-empty tags.
std::string LookAhead::deadlyAt(Vec2 at, float radius) const {
    const bool shield = shielded();
    for (const engine::Collider2D* c :
         engine::Physics2D::overlapCircleAll(at, radius, dangerMask())) {
        const std::string& tag = c->gameObject().tag();
        if (isObstacle(tag, shield)) {
            return tag;
        }
    }
    return {};
}

// The caller shares `seen` among its probes, which overlap, so a candy touched by several of them
// counts once.
int LookAhead::candiesAt(Vec2 at, float radius, std::unordered_set<const void*>& seen) const {
    int found = 0;
    for (const engine::Collider2D* c :
         engine::Physics2D::overlapCircleAll(at, radius, candyMask())) {
        if (c->gameObject().compareTag("Point") && seen.insert(c).second) {
            ++found;
        }
    }
    return found;
}

bool LookAhead::groundInColumn(float x, float top, float depth) const {
    constexpr float kProbe = 0.25f;
    // Centres lie 0.45 apart and each circle is 0.5 across, so no thin floor slips between them.
    // With a depth of 1 they sit 0.25 and 0.70 below `top`, reaching down to 0.95.
    for (float y = top - kProbe; y >= top - depth; y -= 2.0f * kProbe - 0.05f) {
        if (solid({x, y}, kProbe)) {
            return true;
        }
    }
    return false;
}

float LookAhead::gapAhead(float within, float depth) const {
    const float feet = centre_.y - radius_;
    for (float s = 0.25f; s <= within; s += 0.25f) {
        // The column starts 0.3 above the feet, so ground slightly higher than the character still
        // counts as ground.
        if (!groundInColumn(centre_.x + s, feet + 0.3f, depth)) {
            return s;
        }
    }
    return kNone;
}

float LookAhead::wallAhead(float within) const {
    const float feet = centre_.y - radius_;
    const float front = centre_.x + radius_;
    constexpr float kProbe = 0.2f;
    for (float s = kProbe; s <= within + kProbe; s += 0.25f) {
        // The lowest probe begins 0.25 above the feet, so smaller bumps are not walls; the highest
        // ends level with the top of the circle.
        for (float y : {feet + 0.45f, centre_.y, centre_.y + radius_ - kProbe}) {
            if (solid({front + s, y}, kProbe)) {
                // The near edge of the probe, measured from the character's front: a wall it
                // already touches gives 0.
                return s - kProbe;
            }
        }
    }
    return kNone;
}

// Finds the obstacle that will be met soonest, which need not be the nearest. `found` is left
// untouched when the result is false.
bool LookAhead::dangerAhead(float seconds, Danger& found) {
    constexpr float kProbe = 0.5f;
    // Far enough for something coming at the character as fast as a rolling roller.
    const float reach = (std::max(velocity_.x, 0.0f) + 16.0f) * seconds + 2.0f * radius_;
    const float feet = centre_.y - radius_;
    const float front = centre_.x + radius_;
    const bool shield = shielded();
    std::vector<Seen> now;
    bool any = false;
    // Probes 1.0 wide every 0.8 leave no gap. Since x only grows, an object is first met at its
    // nearest probe, and later hits on it are skipped.
    for (float x = centre_.x; x <= front + reach; x += 0.8f) {
        for (float y : {feet + kProbe, centre_.y + radius_}) {
            for (const engine::Collider2D* c :
                 engine::Physics2D::overlapCircleAll({x, y}, kProbe, dangerMask())) {
                const engine::GameObject& object = c->gameObject();
                const auto same = [&](const Seen& s) { return s.life == object.lifeToken(); };
                if (!isObstacle(object.tag(), shield) ||
                    std::any_of(now.begin(), now.end(), same)) {
                    continue;
                }
                const Vec2 at = object.transform().position().xy();
                now.push_back({object.lifeToken(), at});
                float speed = 0.0f;  // its own, along x
                const auto before = std::find_if(lastSeen_.begin(), lastSeen_.end(), same);
                // Only positions one look apart give a speed; after a pause, or for a newcomer,
                // the object is taken as standing still. A move from 10.0 to 9.8 gives -12
                // units/s, so a character running at 8 closes in at 20 and covers 5 units in 0.25
                // s.
                if (lastLookedFrame_ == frame_ - 1 && before != lastSeen_.end()) {
                    speed = (at.x - before->at.x) / kFrameSeconds;
                }
                const float distance = std::max(0.0f, x - kProbe - front);
                // The floor avoids dividing by zero or less when the object keeps pace or draws
                // away; 2 units then take 20 s.
                const float closing = std::max(velocity_.x - speed, 0.1f);
                const float meet = distance / closing;
                if (meet <= seconds && (!any || meet < found.seconds)) {
                    found = Danger{distance, meet, object.tag()};
                    any = true;
                }
            }
        }
    }
    // Replaced even when nothing threatens, so objects no longer in reach are forgotten.
    lastSeen_ = std::move(now);
    lastLookedFrame_ = frame_;
    return any;
}

bool LookAhead::lowCeilingAhead(float within) const {
    for (float s = 0.0f; s <= within; s += 0.5f) {
        // Covers the band from 0.3 to 0.9 above the character's top. The scan starts at 0, so a
        // ceiling directly overhead counts too.
        if (solid({centre_.x + s, centre_.y + radius_ + 0.6f}, 0.3f)) {
            return true;
        }
    }
    return false;
}

int LookAhead::candiesOverhead(float from, float to) const {
    const float feet = centre_.y - radius_;
    std::unordered_set<const void*> seen;
    int count = 0;
    for (float x = centre_.x + from; x <= centre_.x + to; x += 1.0f) {
        // Two rows 1.4 apart with a radius of 0.7 just touch, covering 1.2 to 4.0 above the feet.
        for (float y : {feet + 1.9f, feet + 3.3f}) {
            count += candiesAt({x, y}, 0.7f, seen);
        }
    }
    return count;
}

int LookAhead::candiesOnTheWay(float distance) const {
    std::unordered_set<const void*> seen;
    int count = 0;
    for (float s = 0.0f; s <= distance; s += 0.5f) {
        count += candiesAt({centre_.x + s, centre_.y}, radius_, seen);
    }
    return count;
}

// Rounds to the nearest physics step: 4 frames are 0.067 s, or 3.3 steps, and give 3; 12 frames
// give 10.
int LookAhead::stepsOf(int frames) {
    return static_cast<int>(std::lround(static_cast<float>(frames) * kFrameSeconds / kStep));
}

Flight LookAhead::flyOn(float seconds, bool keepPath) const {
    return fly(centre_, velocity_, seconds, keepPath);
}

Flight LookAhead::jumpFrom(Vec2 at, float speedX, float seconds, bool keepPath) const {
    // Every jump starts from rest vertically.
    return fly(at, {speedX, jumpSpeed_}, seconds, keepPath);
}

Flight LookAhead::fly(Vec2 from, Vec2 velocity, float seconds, bool keepPath) const {
    // Far below the take-off with no ground met: a pit, even if the
    // prediction ends before the fall does.
    constexpr float kPitDepth = 12.0f;
    // Slightly smaller than the real circle, so ground the character merely stands on or brushes
    // does not end the flight at once.
    const float body = radius_ * 0.9f;
    std::unordered_set<const void*> seen;
    Flight flight;
    Vec2 at = from;
    for (float t = 0.0f; t < seconds; t += kStep) {
        // Gravity changes the velocity before the move, so the first step of a jump is already a
        // little slower than the jump speed.
        velocity.y += gravity_ * kStep;
        const Vec2 next = at + velocity * kStep;
        // Counted before the checks for an end, so candies touched in the last step are included,
        // as they are in the kept path.
        flight.candies += candiesAt(next, radius_, seen);
        if (keepPath) {
            flight.path.push_back({next, velocity, flight.candies});
        }
        if (solid(next, body)) {
            // A landing needs a downward move and free space at the new x but the old height,
            // which shows that the drop made the contact. Otherwise the character ran into a side.
            const bool fromAbove = velocity.y <= 0.0f && !solid({next.x, at.y}, body);
            flight.end = fromAbove ? FlightEnd::Lands : FlightEnd::Blocked;
            flight.at = next;
            flight.seconds = t + kStep;
            return flight;
        }
        // The character's head probe reaches a little over its circle.
        if (velocity.y > 0.0f && solid({next.x, next.y + radius_}, 0.2f)) {
            flight.end = FlightEnd::Blocked;
            flight.at = next;
            flight.seconds = t + kStep;
            return flight;
        }
        // Uses the full radius, since a touch is enough. With the shield up, only the tags that
        // are always deadly can come back.
        const std::string deadly = deadlyAt(next, radius_);
        if (!deadly.empty()) {
            // A creature met in the air is stomped.
            flight.end = deadly == "Enemy" ? FlightEnd::Lands : FlightEnd::Hurt;
            flight.at = next;
            flight.seconds = t + kStep;
            return flight;
        }
        // Either limit ends the fall: the fixed death height, or 12 below the take-off, so a jump
        // from y = 3 is given up below -9.
        if (next.y < PlayerScript::kDeathHeight || next.y < from.y - kPitDepth) {
            flight.end = FlightEnd::Falls;
            flight.at = next;
            flight.seconds = t + kStep;
            return flight;
        }
        at = next;
    }
    // Time ran out in mid-air, with nothing met on the way.
    flight.end = FlightEnd::Open;
    flight.at = at;
    flight.seconds = seconds;
    return flight;
}

}  // namespace velmora
