// A course laid out in code for a level that has no map of its own yet:
// stretches of ground with gaps, candy rows and arcs, and, as the level
// number rises, creatures, springs and power-ups. Always winnable by jumping
// at the gaps and creatures.
#pragma once

#include "scenes/level_scene.hpp"

namespace velmora {

CourseBuilder demoCourse(int levelNumber);

// The course's length in world units (the finish line stands there).
float demoCourseLength(int levelNumber);

}  // namespace velmora
