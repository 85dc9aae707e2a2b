// Private to the physics: listens to Box2D during a step and only writes
// down the contacts that begin. Nothing of the game may run inside the step
// (Box2D forbids changing bodies there), so delivery waits until it is over.
#pragma once

#include <box2d/box2d.h>

#include <utility>
#include <vector>

#include "platform/physics/detail/begin_contact_record.hpp"

namespace engine {

class Collider2D;

class ContactRecorder : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;

    // A fixture rebuilt while it touched `b` must not report touching it again.
    void suppress(Collider2D* a, Collider2D* b);
    // Called after each step: rebuilt fixtures have found their contacts again.
    void clearSuppressed() { suppressed_.clear(); }

    // The contacts recorded since the last take, in the order Box2D found them.
    std::vector<BeginContactRecord>& records() { return records_; }

  private:
    bool isSuppressed(const Collider2D* a, const Collider2D* b) const;

    std::vector<BeginContactRecord> records_;
    std::vector<std::pair<const Collider2D*, const Collider2D*>> suppressed_;
};

}  // namespace engine
