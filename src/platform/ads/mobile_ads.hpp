// The ad SDK's entry point. The desktop build has no ad network: it is ready
// at once and serves house ads (see HouseAds).
#pragma once

#include <functional>

#include "platform/ads/initialization_status.hpp"

namespace engine {

class MobileAds {
  public:
    using InitializationCallback = std::function<void(const InitializationStatus&)>;

    // Initialises the SDK and reports to `onComplete` (an empty callback is
    // allowed). May be called any number of times; each call reports.
    static void Initialize(InitializationCallback onComplete);
    static bool initialized();
};

}  // namespace engine
