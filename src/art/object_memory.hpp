// A little state a painter keeps per drawn object (when a trigger last
// fired, when an effect appeared). Painters are plain functions called every
// frame, so what they must remember between frames lives here, keyed by the
// object and forgotten once the object is gone; an object built later at the
// same address starts afresh. The room for it is made up front, so that an
// object drawn for the first time in play allocates nothing.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/engine/fixed_hash_map.hpp"
#include "platform/engine/game_object.hpp"

namespace velmora {

template <class T>
class ObjectMemory {
  public:
    // The value kept for `object`; `fresh` tells whether it was just made from `initial`.
    T& recall(const engine::GameObject& object, const T& initial, bool& fresh) {
        if (++calls_ % kSweepEvery == 0 || entries_.full()) {
            sweep();
        }
        Entry* e = entries_.find(&object);
        fresh = e == nullptr || !alive(*e);
        if (e == nullptr) {
            e = entries_.insert(&object);
        }
        if (e == nullptr) {
            // More objects at once than there is room for: this one forgets.
            spare_ = Entry{object.lifeToken(), initial};
            return spare_.value;
        }
        if (fresh) {
            *e = Entry{object.lifeToken(), initial};
        }
        return e->value;
    }

    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const engine::LifeToken> life;
        T value;
    };
    static constexpr std::size_t kSweepEvery = 4096;
    static constexpr std::size_t kRoom = 512;

    static bool alive(const Entry& e) {
        auto life = e.life.lock();
        return life && life->alive;
    }
    void sweep() {
        entries_.eraseIf([](const engine::GameObject*, const Entry& e) { return !alive(e); });
    }

    engine::FixedHashMap<const engine::GameObject*, Entry> entries_{kRoom};
    Entry spare_;
    std::size_t calls_ = 0;
};

}  // namespace velmora
