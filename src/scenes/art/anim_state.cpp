/*
 * Answers questions about an object's animator and builds with or without the animator header. The
 * macro set by the header check picks one of two bodies for the same methods, and without an
 * animator both give the same neutral answers.
 */
#include "scenes/art/anim_state.hpp"

#include <string>

#if __has_include("platform/anim/animator.hpp")
#include "platform/anim/animator.hpp"
#define VELMORA_HAS_ANIMATOR 1
#endif

namespace velmora {

#ifdef VELMORA_HAS_ANIMATOR

AnimState::AnimState(const engine::GameObject& object)
    : animator_(object.getComponent<engine::Animator>()) {}

bool AnimState::running() const {
    return animator_ != nullptr && animator_->enabled();
}

bool AnimState::getBool(std::string_view name, bool fallback) const {
    // A string_view does not turn into a std::string by itself, hence the explicit copy.
    return animator_ != nullptr ? animator_->getBool(std::string(name)) : fallback;
}

float AnimState::getFloat(std::string_view name, float fallback) const {
    return animator_ != nullptr ? animator_->getFloat(std::string(name)) : fallback;
}

int AnimState::triggerCount(std::string_view name) const {
    // No fallback is taken here: a missing animator counts as zero triggers.
    return animator_ != nullptr ? static_cast<int>(animator_->triggerCount(std::string(name))) : 0;
}

#else

// The cast to void keeps the unused parameter from raising a warning.
AnimState::AnimState(const engine::GameObject& object) {
    (void)object;
}

bool AnimState::running() const {
    return false;
}

bool AnimState::getBool(std::string_view, bool fallback) const {
    return fallback;
}

float AnimState::getFloat(std::string_view, float fallback) const {
    return fallback;
}

int AnimState::triggerCount(std::string_view) const {
    return 0;
}

#endif

}  // namespace velmora
