#include "scenes/demo_course.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "scenes/hazard_prefabs.hpp"
#include "scenes/level_builder.hpp"
#include "scenes/pickup_prefabs.hpp"

namespace velmora {

namespace {
constexpr float kSectionLength = 40.0f;
constexpr float kGroundTop = 0.0f;

int sectionCount(int levelNumber) {
    return 10 + std::clamp(levelNumber, 1, 20);
}

// One 40-unit section starting at x: ground with a gap near its end and
// something to do on the way, chosen by the section's number.
void section(LevelBuilder& b, int levelNumber, int index, float x) {
    const bool gap = index > 0;
    const float gapWidth = gap ? 4.0f + static_cast<float>(std::min(levelNumber, 10)) * 0.2f : 0.0f;
    b.ground(x, x + kSectionLength - gapWidth, kGroundTop);
    b.candyRow({x + 4.0f, kGroundTop + 1.0f}, 8);
    if (gap) {
        // The arc shows where to jump over the gap.
        b.candyArc({x + kSectionLength - gapWidth - 3.0f, kGroundTop + 1.5f}, gapWidth + 6.0f, 3.0f,
                   6);
    }
    const int theme = (index + levelNumber) % 5;
    const float mid = x + 24.0f;
    if (theme == 1 && levelNumber >= 3) {
        b.place(enemyPrefab(addBurst), {mid, kGroundTop + 0.6f});
        b.candyArc({mid - 4.0f, kGroundTop + 1.5f}, 8.0f, 3.5f, 5);
    } else if (theme == 2 && levelNumber >= 3) {
        b.spring(SpringKind::Spring, mid, kGroundTop);
        b.candyRow({mid + 2.0f, kGroundTop + 12.0f}, 6, {1.5f, 0.0f});
    } else if (theme == 3 && levelNumber >= 4) {
        if (index % 2 == 0) {
            b.magnet({mid, kGroundTop + 1.5f});
        } else {
            b.shield({mid, kGroundTop + 1.5f});
        }
        b.candyRow({mid + 3.0f, kGroundTop + 4.0f}, 8, {1.2f, 0.0f});
    } else {
        b.candyRow({mid - 2.0f, kGroundTop + 3.5f}, 5, {1.2f, 0.0f});
    }
}
}  // namespace

float demoCourseLength(int levelNumber) {
    return kSectionLength * static_cast<float>(sectionCount(levelNumber));
}

CourseBuilder demoCourse(int levelNumber) {
    return [levelNumber](LevelBuilder& b) {
        const int sections = sectionCount(levelNumber);
        for (int i = 0; i < sections; ++i) {
            section(b, levelNumber, i, kSectionLength * static_cast<float>(i));
        }
        const float end = demoCourseLength(levelNumber);
        // A last stretch past the finish, so the win is seen on solid ground.
        b.ground(end, end + 40.0f, kGroundTop);
        b.finish(end + 6.0f, kGroundTop);
    };
}

}  // namespace velmora
