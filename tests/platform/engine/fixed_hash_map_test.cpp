// The fixed-room hash map keeps what a std::map would through any mix of
// insertions and removals (removal moves entries back, so that is where a
// fault would hide), refuses entries beyond its room, and never moves an
// entry on insertion.
#include "platform/engine/fixed_hash_map.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace {

using engine::FixedHashMap;

// Keys that all land in a few slots, so that runs of entries form and wrap.
struct Crowded {
    std::size_t operator()(int k) const { return static_cast<std::size_t>(k % 3); }
};

template <class Hash>
void matchesAMapThroughAnyMix() {
    FixedHashMap<int, int, Hash> map(200);
    std::map<int, int> reference;
    std::uint32_t rng = 12345;
    auto next = [&rng] {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        return rng;
    };
    for (int step = 0; step < 20000; ++step) {
        const int key = static_cast<int>(next() % 300);
        switch (next() % 3) {
            case 0:
                if (int* v = map.insert(key)) {
                    *v = step;
                    reference[key] = step;
                } else {
                    ASSERT_TRUE(map.full());
                    ASSERT_FALSE(reference.count(key));
                }
                break;
            case 1:
                map.erase(key);
                reference.erase(key);
                break;
            default: {
                // Every entry is looked at once, whatever moves back meanwhile.
                const int drop = key % 11;
                int asked = 0;
                map.eraseIf([&](int k, int) {
                    ++asked;
                    return k % 11 == drop;
                });
                ASSERT_GE(asked, static_cast<int>(reference.size()));
                std::erase_if(reference, [&](const auto& kv) { return kv.first % 11 == drop; });
                break;
            }
        }
        ASSERT_EQ(map.size(), reference.size());
        for (const auto& [k, v] : reference) {
            const int* found = map.find(k);
            ASSERT_NE(found, nullptr) << "lost " << k << " at step " << step;
            ASSERT_EQ(*found, v);
        }
    }
}

TEST(FixedHashMap, MatchesAMapThroughAnyMixOfChanges) {
    matchesAMapThroughAnyMix<std::hash<int>>();
}

TEST(FixedHashMap, MatchesAMapWhenKeysCrowdIntoAFewSlots) {
    matchesAMapThroughAnyMix<Crowded>();
}

TEST(FixedHashMap, RefusesBeyondItsRoomAndKeepsEntriesInPlace) {
    FixedHashMap<int, int> map(10);
    const std::size_t room = map.capacity();
    ASSERT_GE(room, 10u);
    int* first = map.insert(0);
    *first = 42;
    for (int k = 1; k < static_cast<int>(room); ++k) {
        ASSERT_NE(map.insert(k), nullptr);
    }
    EXPECT_TRUE(map.full());
    EXPECT_EQ(map.insert(1000), nullptr);
    EXPECT_NE(map.insert(3), nullptr) << "a key it holds is still found";
    EXPECT_EQ(map.find(0), first) << "insertions did not move it";
    EXPECT_EQ(*first, 42);
    map.clear();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.find(0), nullptr);
}

}  // namespace
