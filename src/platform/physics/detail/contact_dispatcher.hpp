// Private to the physics: hands the contacts of a finished step to the
// components of both sides, each seeing the contact from its own side.
#pragma once

#include <vector>

#include "platform/physics/collision_2d.hpp"
#include "platform/physics/detail/begin_contact_record.hpp"

namespace engine {

class Collider2D;
class Component;

class ContactDispatcher {
  public:
    // In the order given. A contact whose collider an earlier contact's
    // handler disabled or destroyed is skipped; within a contact, each side's
    // components are asked whether they are still active and enabled.
    void deliver(const std::vector<BeginContactRecord>& records);

  private:
    void deliverTo(Collider2D& receiver, Collider2D& other, const BeginContactRecord& r,
                   bool receiverIsA);
    // The receiver's components, and those of its body's object when that is
    // another object (a collider on a child reports to the body too), into
    // targets_. A copy, so that handlers adding components cannot move it.
    void collectTargets(const Collider2D& receiver);

    // Kept from contact to contact, so that delivering allocates nothing once
    // warm; one contact's handlers run before the next contact is looked at.
    std::vector<Component*> targets_;
    Collision2D collision_;
};

}  // namespace engine
