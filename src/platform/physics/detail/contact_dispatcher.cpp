#include "platform/physics/detail/contact_dispatcher.hpp"

#include <exception>
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/collision_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/storage/log.hpp"

namespace engine {

namespace {
bool usable(const Collider2D* c) {
    return c->isActiveAndEnabled();
}

template <class Fn>
void guarded(Component& c, const char* hook, Fn&& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        Log::error(std::string(hook) + " of a component on '" + c.gameObject().name() +
                   "' failed: " + ex.what());
    }
}
}  // namespace

void ContactDispatcher::deliver(const std::vector<BeginContactRecord>& records) {
    for (const BeginContactRecord& r : records) {
        if (!usable(r.a) || !usable(r.b)) {
            continue;
        }
        // Both sides hear of a contact that was live when its turn came, even
        // if the first side's handler switches a collider off: the two sides
        // do not depend on which one Box2D names first.
        deliverTo(*r.a, *r.b, r, true);
        deliverTo(*r.b, *r.a, r, false);
    }
}

void ContactDispatcher::deliverTo(Collider2D& receiver, Collider2D& other,
                                  const BeginContactRecord& r, bool receiverIsA) {
    collectTargets(receiver);
    const std::vector<Component*>& targets = targets_;
    if (r.trigger) {
        for (Component* c : targets) {
            if (c->isActiveAndEnabled()) {
                guarded(*c, "onTriggerEnter2D", [&] { c->onTriggerEnter2D(other); });
            }
        }
        return;
    }
    Collision2D& collision = collision_;
    collision.contacts.clear();
    collision.gameObject = &other.gameObject();
    collision.collider = &other;
    collision.otherCollider = &receiver;
    collision.rigidbody = other.attachedRigidbody();
    // Box2D's normal points from a to b; each side gets it pointing at itself.
    Vec2 normal = receiverIsA ? -r.normal : r.normal;
    for (int i = 0; i < r.pointCount; ++i) {
        collision.contacts.push_back({r.points[static_cast<std::size_t>(i)], normal});
    }
    for (Component* c : targets) {
        if (c->isActiveAndEnabled()) {
            guarded(*c, "onCollisionEnter2D", [&] { c->onCollisionEnter2D(collision); });
        }
    }
}

void ContactDispatcher::collectTargets(const Collider2D& receiver) {
    std::vector<Component*>& targets = targets_;
    targets.clear();
    const GameObject& own = receiver.gameObject();
    for (const auto& c : own.components()) {
        targets.push_back(c.get());
    }
    const Rigidbody2D* rb = receiver.attachedRigidbody();
    if (rb != nullptr && &rb->gameObject() != &own) {
        for (const auto& c : rb->gameObject().components()) {
            targets.push_back(c.get());
        }
    }
}

}  // namespace engine
