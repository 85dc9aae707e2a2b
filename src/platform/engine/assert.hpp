// An assertion that reports through a replaceable handler, so a test can turn
// a broken invariant into a failure instead of an abort.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

using AssertHandler = std::function<void(std::string_view expr, std::string_view file, int line)>;

// Installs a handler; returns the previous one. The default logs and aborts.
AssertHandler setAssertHandler(AssertHandler handler);
void assertFailed(std::string_view expr, std::string_view file, int line);

}  // namespace engine

#define ENGINE_ASSERT(cond)                                    \
    do {                                                       \
        if (!(cond)) {                                         \
            ::engine::assertFailed(#cond, __FILE__, __LINE__); \
        }                                                      \
    } while (false)
