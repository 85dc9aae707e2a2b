// Which levels are playing the course laid out in code instead of their map,
// and why ("map refused", "map missing"), as the level scenes were last
// built. A result names the course that ran, and a replay recorded on a
// level's map cannot be judged on another course.
#pragma once

#include <optional>
#include <string>

namespace velmora {

class BuiltInCourses {
  public:
    // Level `number` was built from the course in code, for `reason`.
    static void note(int number, std::string reason);
    // Level `number` was built from its map.
    static void clear(int number);
    // Why level `number` plays the course in code; nothing when it plays its map.
    static std::optional<std::string> reasonFor(int number);

    static void reset();
};

}  // namespace velmora
