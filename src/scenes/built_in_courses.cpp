/*
 * Keeps one process-wide table from level number to reason, in which the presence of an entry
 * alone marks the level. Each operation holds the table's mutex throughout, so calls may come from
 * different threads.
 */
#include "scenes/built_in_courses.hpp"

#include <map>
#include <mutex>

namespace velmora {

namespace {

struct CourseState {
    std::mutex mutex;
    std::map<int, std::string> reasons;
};

CourseState& state() {
    static CourseState s;
    return s;
}

}  // namespace

void BuiltInCourses::note(int number, std::string reason) {
    CourseState& s = state();
    std::lock_guard lock(s.mutex);
    s.reasons[number] = std::move(reason);
}

void BuiltInCourses::clear(int number) {
    CourseState& s = state();
    std::lock_guard lock(s.mutex);
    s.reasons.erase(number);
}

std::optional<std::string> BuiltInCourses::reasonFor(int number) {
    CourseState& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.reasons.find(number);
    if (it == s.reasons.end()) {
        return std::nullopt;
    }
    // The copy is made before the lock is released, so a later note or clear cannot change it.
    return it->second;
}

void BuiltInCourses::reset() {
    CourseState& s = state();
    std::lock_guard lock(s.mutex);
    s.reasons.clear();
}

}  // namespace velmora
