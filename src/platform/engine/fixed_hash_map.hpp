// A hash map of a fixed number of entries, all made when it is made: once
// built it never allocates, so what the frame keeps in it (the tiles of the
// kept pictures) costs no heap while the game plays. Open addressing with
// linear probing; removing shifts the entries after it back, so no marks of
// removed entries pile up. It holds at most three quarters of its room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class FixedHashMap {
  public:
    // Room for at least `entries` entries.
    explicit FixedHashMap(std::size_t entries) {
        std::size_t room = 16;
        while (room * 3 / 4 < entries) {
            room *= 2;
        }
        slots_.resize(room);
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return slots_.size() * 3 / 4; }
    bool full() const { return size_ >= capacity(); }

    Value* find(const Key& key) {
        for (std::size_t i = home(key);; i = next(i)) {
            Slot& s = slots_[i];
            if (!s.used) {
                return nullptr;
            }
            if (s.key == key) {
                return &s.value;
            }
        }
    }

    // The entry of `key`, made from `Value{}` when new; null when the map is full.
    // Other entries do not move.
    Value* insert(const Key& key) {
        for (std::size_t i = home(key);; i = next(i)) {
            Slot& s = slots_[i];
            if (!s.used) {
                if (full()) {
                    return nullptr;
                }
                s.used = true;
                s.key = key;
                s.value = Value{};
                ++size_;
                return &s.value;
            }
            if (s.key == key) {
                return &s.value;
            }
        }
    }

    void erase(const Key& key) {
        for (std::size_t i = home(key);; i = next(i)) {
            if (!slots_[i].used) {
                return;
            }
            if (slots_[i].key == key) {
                removeAt(i);
                return;
            }
        }
    }

    // Calls `drop(key, value)` for every entry and removes those it returns true for.
    template <class Fn>
    void eraseIf(Fn&& drop) {
        for (std::size_t i = 0; i < slots_.size();) {
            Slot& s = slots_[i];
            if (s.used && drop(static_cast<const Key&>(s.key), s.value)) {
                // An entry from further on may now stand here: look at it too.
                // One that wrapped round from the start was seen already, and
                // is looked at again, which is harmless.
                removeAt(i);
            } else {
                ++i;
            }
        }
    }

    template <class Fn>
    void forEach(Fn&& visit) {
        for (Slot& s : slots_) {
            if (s.used) {
                visit(static_cast<const Key&>(s.key), s.value);
            }
        }
    }

    void clear() {
        for (Slot& s : slots_) {
            s = Slot{};
        }
        size_ = 0;
    }

  private:
    struct Slot {
        Key key{};
        Value value{};
        bool used = false;
    };

    // The hash stirred, so that keys whose low bits agree (pointers, for one)
    // still spread over the table.
    std::size_t home(const Key& key) const {
        std::uint64_t h = static_cast<std::uint64_t>(Hash{}(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return static_cast<std::size_t>(h) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    // Empties slot `i` and moves back the entries of its run that may no
    // longer be found past the gap.
    void removeAt(std::size_t i) {
        slots_[i].used = false;
        --size_;
        for (std::size_t j = next(i); slots_[j].used; j = next(j)) {
            const std::size_t h = home(slots_[j].key);
            // Whether h lies cyclically in (i, j]: then the entry stays.
            const bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
            if (!stays) {
                slots_[i] = std::move(slots_[j]);
                slots_[j].used = false;
                i = j;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace engine
