/*
 * Holds one process-wide handler that is given each failed assertion, and logs and aborts when
 * none is set.
 */
#include "platform/engine/assert.hpp"

#include <cstdlib>
#include <string>

#include "platform/storage/log.hpp"

namespace engine {

namespace {
AssertHandler& handler() {
    static AssertHandler h;
    return h;
}
}  // namespace

AssertHandler setAssertHandler(AssertHandler next) {
    AssertHandler previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}

void assertFailed(std::string_view expr, std::string_view file, int line) {
    // When a handler returns, execution carries on past the failed assertion. Installing an empty
    // one brings back the abort.
    if (handler()) {
        handler()(expr, file, line);
        return;
    }
    Log::error("assertion failed: " + std::string(expr) + " at " + std::string(file) + ":" +
               std::to_string(line));
    std::abort();
}

}  // namespace engine
