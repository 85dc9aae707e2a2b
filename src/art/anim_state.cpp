/*
 * Looks the animator up once, at construction, and answers each read from it or, without one, from
 * the default.
 */
#include "art/anim_state.hpp"

#include "platform/anim/animator.hpp"

namespace velmora {

// Keeps a bare pointer, so this must not outlive the object's animator.
AnimState::AnimState(const engine::GameObject& object)
    : animator_(object.getComponent<engine::Animator>()) {}

bool AnimState::getBool(std::string_view name, bool fallback) const {
    return animator_ != nullptr ? animator_->getBool(name) : fallback;
}

float AnimState::getFloat(std::string_view name, float fallback) const {
    return animator_ != nullptr ? animator_->getFloat(name) : fallback;
}

int AnimState::triggerCount(std::string_view name) const {
    return animator_ != nullptr ? animator_->triggerCount(name) : 0;
}

}  // namespace velmora
