// Takes the run's checkpoints. The first as the run begins; then, every few
// seconds of running, the first moment the character is on safe ground: on
// the ground, with ground ahead, and nothing that kills within the reach of
// a second and a bit of running. Each is kept in PracticeRun as the run's
// frame and the character's place. A normal run takes them unseen; in a
// practice run a small flag stands at the last one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace engine {
class Collider2D;
}

namespace velmora {

class PlayerScript;

class PracticeCheckpoints : public engine::Component {
  public:
    static constexpr float kSecondsBetween = 3.0f;
    // How far ahead is within reach, in seconds of running.
    static constexpr float kReachSeconds = 1.25f;

    // Set by the scene: the character and the flag (may be unset).
    engine::Ref<PlayerScript> Character;
    engine::Ref<engine::GameObject> Flag;

    void start() override;
    void update() override;

    // A checkpoint where the run is now, safe or not: "Practice from here".
    void TakeHere();

    // Tags of what kills or hurts the character at a touch.
    static bool isHostile(std::string_view tag);

  private:
    bool safeHere();
    bool groundAt(float aheadX);
    void take();
    void showFlag();

    double lastAt = 0.0;
    // The checkpoint the flag stands at.
    std::int64_t flagFrame = -1;
    bool begun = false;
    std::vector<engine::Collider2D*> found_;
};

}  // namespace velmora
