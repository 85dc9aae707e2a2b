// What a painter reads from the drawn object's animation controller: the
// parameters its state looks depend on. An object without an animator reads
// every parameter as its fallback, so each painter has a resting look.
#pragma once

#include <string_view>

#include "platform/engine/game_object.hpp"

namespace engine {
class Animator;
}

namespace velmora {

class AnimState {
  public:
    explicit AnimState(const engine::GameObject& object);

    bool present() const { return animator_ != nullptr; }
    bool getBool(std::string_view name, bool fallback = false) const;
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    // How often the trigger has fired; 0 without an animator.
    int triggerCount(std::string_view name) const;

  private:
    const engine::Animator* animator_ = nullptr;
};

}  // namespace velmora
