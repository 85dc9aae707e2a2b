/*
 * Reads the environment once, at construction, then adds one block to kept_ per afterFrame() call;
 * blocks last as long as the object.
 */
#include "app/test_leak.hpp"

#include <cstdlib>
#include <cstring>

#include "platform/os/app_identity.hpp"
#include "platform/storage/log.hpp"

namespace velmora {

TestLeak::TestLeak() {
    const char* value =
        std::getenv(engine::AppIdentity::environmentVariable("TEST_LEAK_KB").c_str());
    if (value == nullptr) {
        return;
    }
    const long kib = std::strtol(value, nullptr, 10);
    // Text without a leading number parses as 0 and is refused, like negatives and values above
    // 1024; 64 gives 65536 bytes a frame.
    if (kib > 0 && kib <= 1024) {
        bytesPerFrame_ = static_cast<std::size_t>(kib) * 1024;
        engine::Log::warning("leaking " + std::to_string(kib) +
                             " KiB a frame, as asked for a test");
    }
}

void TestLeak::afterFrame() {
    if (bytesPerFrame_ == 0) {
        return;
    }
    auto block = std::make_unique<char[]>(bytesPerFrame_);
    // Touched, so that it is held memory and not a promise of it.
    std::memset(block.get(), 1, bytesPerFrame_);
    kept_.push_back(std::move(block));
}

}  // namespace velmora
