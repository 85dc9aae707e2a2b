// A little state a painter keeps per drawn object (when a trigger last
// fired, when an effect appeared). Painters are plain functions called every
// frame, so what they must remember between frames lives here, keyed by the
// object and forgotten once the object is gone; an object built later at the
// same address starts afresh.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/engine/game_object.hpp"

namespace velmora {

template <class T>
class ObjectMemory {
  public:
    // The value kept for `object`; `fresh` tells whether it was just made from `initial`.
    T& recall(const engine::GameObject& object, const T& initial, bool& fresh) {
        if (++calls_ % kSweepEvery == 0) {
            sweep();
        }
        auto [it, inserted] = entries_.try_emplace(&object, Entry{object.lifeToken(), initial});
        fresh = inserted || !alive(it->second);
        if (fresh) {
            it->second = Entry{object.lifeToken(), initial};
        }
        return it->second.value;
    }

    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const engine::LifeToken> life;
        T value;
    };
    static constexpr std::size_t kSweepEvery = 4096;

    static bool alive(const Entry& e) {
        auto life = e.life.lock();
        return life && life->alive;
    }
    void sweep() {
        std::erase_if(entries_, [](const auto& kv) { return !alive(kv.second); });
    }

    std::unordered_map<const engine::GameObject*, Entry> entries_;
    std::size_t calls_ = 0;
};

}  // namespace velmora
