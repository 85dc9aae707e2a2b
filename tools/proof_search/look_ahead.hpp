// What the searching player sees of the level around the character, read
// from the physics (ground, creatures and hazards, candies) and from the
// character itself: where the ground ends ahead, a step to jump, a creature
// or hazard on the way, candies overhead, and where a jump or the current
// flight would lead. It only looks; it never moves anything.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace velmora {

class PlayerScript;

// How a predicted flight ends.
enum class FlightEnd {
    Lands,    // on ground, or on a creature that it stomps
    Blocked,  // against the side of a block or with the head on a ceiling
    Hurt,     // into something deadly
    Falls,    // below the level
    Open,     // still in the air when the prediction stops
};

// One physics step of a predicted flight.
struct FlightPoint {
    engine::Vec2 at;
    engine::Vec2 velocity;
    int candies = 0;  // touched so far
};

struct Flight {
    FlightEnd end = FlightEnd::Falls;
    engine::Vec2 at;       // where it ends
    int candies = 0;       // candies touched on the way
    float seconds = 0.0f;  // how long until it ends
    // Every step, when asked for.
    std::vector<FlightPoint> path;

    bool safe() const { return end == FlightEnd::Lands || end == FlightEnd::Open; }
};

class LookAhead {
  public:
    // Something deadly on the way: its distance ahead of the character's
    // front and how soon the two meet at the current speeds.
    struct Danger {
        float distance = 0.0f;
        float seconds = 0.0f;
        std::string tag;
    };

    // Reads the character's state; call once per frame before the questions.
    // False when there is no living character to look for.
    bool see(engine::GameObject* player);

    engine::Vec2 centre() const { return centre_; }
    engine::Vec2 velocity() const { return velocity_; }
    bool grounded() const;
    // The air jump is still there.
    bool airJumpLeft() const;
    bool shielded() const;

    // Distance ahead of the centre to the first stretch with no ground within
    // `depth` under the feet, if it comes within `within`.
    float gapAhead(float within, float depth) const;
    // Distance ahead of the front to ground at body height, if within `within`.
    float wallAhead(float within) const;
    // The nearest danger at body height ahead, met within `seconds`.
    bool dangerAhead(float seconds, Danger& found);
    // Ground just over the head somewhere in the next `within` units.
    bool lowCeilingAhead(float within) const;
    // Candies in the band a jump passes through, `from` to `to` ahead.
    int candiesOverhead(float from, float to) const;

    // Candies on the way of a run along the ground, `distance` ahead.
    int candiesOnTheWay(float distance) const;

    // The flight from now with the current velocity (with its path when
    // asked), or after a jump now or from a point further on, for at most
    // `seconds`.
    Flight flyOn(float seconds, bool keepPath = false) const;
    Flight jumpNow(float seconds) const { return jumpFrom(centre_, velocity_.x, seconds); }
    Flight jumpFrom(engine::Vec2 at, float speedX, float seconds, bool keepPath = false) const;
    // The steps of a flight that `frames` frames take.
    static int stepsOf(int frames);

    static constexpr float kNone = 1e9f;

  private:
    Flight fly(engine::Vec2 from, engine::Vec2 velocity, float seconds, bool keepPath) const;
    bool solid(engine::Vec2 at, float radius) const;
    // The tag of something deadly touching the circle, empty when none.
    std::string deadlyAt(engine::Vec2 at, float radius) const;
    int candiesAt(engine::Vec2 at, float radius, std::unordered_set<const void*>& seen) const;
    // Ground somewhere in the column at x from `top` down to `top - depth`.
    bool groundInColumn(float x, float top, float depth) const;

    PlayerScript* character_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
    engine::Vec2 centre_;
    engine::Vec2 velocity_;
    float radius_ = 0.5f;
    float gravity_ = -9.81f;
    float jumpSpeed_ = 8.3f;
    // Where each danger stood when last looked for, and in which frame: its
    // speed comes from two frames in a row. Each is known by its object's
    // life token, held here so that no new object can take its address
    // meanwhile (which would make the search depend on the heap).
    struct Seen {
        std::shared_ptr<engine::LifeToken> life;
        engine::Vec2 at;
    };
    std::vector<Seen> lastSeen_;
    std::int64_t frame_ = 0;
    std::int64_t lastLookedFrame_ = -1;
};

}  // namespace velmora
