/*
 * Lays out the shared world by plain arithmetic, with nothing random, so every call gives the same
 * bodies in the same order.
 */
#include "level_layout.hpp"

namespace bench {

LevelLayout LevelLayout::make() {
    LevelLayout l;
    l.player = {0.0f, kPlayerRadius + 0.02f};
    // 500 unit blocks of ground (top at y 0), a ledge over every fifth.
    for (int i = 0; i < 500; ++i) {
        float x = static_cast<float>(i) - 10.0f;
        l.ground.push_back({{x, -0.5f}, {1.0f, 1.0f}});
        if (i % 5 == 0) {
            l.ground.push_back({{x, 3.5f}, {2.0f, 0.5f}});
        }
    }
    for (int i = 0; i < 300; ++i) {
        l.candies.push_back({2.0f + 0.66f * static_cast<float>(i), 0.8f});
    }
    for (int i = 0; i < 12; ++i) {
        float x = 15.0f + 16.0f * static_cast<float>(i);
        l.zones.push_back({{x, 1.0f}, {0.3f, 2.0f}});
        l.shuttles.push_back({{x + 8.0f, 6.0f}, {1.0f, 0.5f}});
        // Stones lie from x 250 to 283, beyond the 200 units the player covers in 1,000 steps of
        // 0.02 s at speed 10.
        l.stones.push_back({250.0f + 3.0f * static_cast<float>(i), kStoneRadius + 0.02f});
    }
    return l;
}

}  // namespace bench
