/*
 * Turns off drawing for an object and its active descendants by a depth-first walk.
 */
#include "platform/render/renderer.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/render/particle_system.hpp"

namespace engine {

namespace {

// The activeSelf() test is made on children alone, so the object passed in is switched off even
// when it is inactive itself.
void switchOff(GameObject& object) {
    for (Renderer* r : object.getComponents<Renderer>()) {
        r->setEnabled(false);
    }
    for (ParticleSystem* p : object.getComponents<ParticleSystem>()) {
        p->rendererEnabled = false;
    }
    for (GameObject* child : object.children()) {
        if (child->activeSelf()) {
            switchOff(*child);
        }
    }
}

}  // namespace

void disableAllRenderers(GameObject& object) {
    switchOff(object);
}

}  // namespace engine
