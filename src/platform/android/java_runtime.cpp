/*
 * Holds the one runtime in a mutex-guarded slot and creates the desktop one when current() finds
 * the slot empty.
 */
#include "platform/android/java_runtime.hpp"

#include <mutex>

#include "platform/android/desktop_java_runtime.hpp"

namespace engine {

namespace {
struct RuntimeSlot {
    std::mutex mutex;
    std::unique_ptr<JavaRuntime> runtime;
};

RuntimeSlot& slot() {
    static RuntimeSlot s;
    return s;
}
}  // namespace

JavaRuntime& JavaRuntime::current() {
    RuntimeSlot& s = slot();
    std::lock_guard lock(s.mutex);
    if (!s.runtime) {
        // Runs with the mutex held, so the constructor must not call current() itself.
        s.runtime = std::make_unique<DesktopJavaRuntime>();
    }
    return *s.runtime;
}

void JavaRuntime::install(std::unique_ptr<JavaRuntime> runtime) {
    RuntimeSlot& s = slot();
    std::lock_guard lock(s.mutex);
    // Destroys the previous runtime, which ends references to it.
    s.runtime = std::move(runtime);
}

}  // namespace engine
