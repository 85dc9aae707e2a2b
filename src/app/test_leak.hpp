// A leak made on purpose, for the soak to show that its memory check fails:
// with VELMORA_TEST_LEAK_KB=N in the environment every drawn frame keeps N
// KiB more, all of it still reachable, as a cache that never lets go would
// (so the leak checker at the end does not see it; only the memory the
// process holds shows it). Without the variable it does nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace velmora {

class TestLeak {
  public:
    TestLeak();
    void afterFrame();

  private:
    std::size_t bytesPerFrame_ = 0;
    std::vector<std::unique_ptr<char[]>> kept_;
};

}  // namespace velmora
