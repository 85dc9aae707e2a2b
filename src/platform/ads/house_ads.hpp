// The desktop build's stand-in for an ad network: every interstitial is a
// house ad for the shop. It finishes loading a short delay in real time after
// it was asked for (so it loads even while the game's clock is slowed to
// nearly still). Tests can make loads instant or never finish, and read what
// the game asked for.
#pragma once

#include <string>

#include "platform/ads/ad_request.hpp"

namespace engine {

enum class HouseAdLoading { AfterDelay, Instant, Never };

// What the game has asked of the ads since the last reset.
struct HouseAdLog {
    int initializations = 0;
    int requests = 0;
    std::string lastAdUnitId;
    AdRequest lastRequest;
    int shown = 0;
    int destroyed = 0;
};

class HouseAds {
  public:
    static constexpr double kDefaultLoadDelaySeconds = 2.0;

    // Real seconds from LoadAd to IsLoaded; the game sets its own value at start-up.
    static void setLoadDelay(double seconds);
    static double loadDelay();
    // Applies to loads started from now on.
    static void setLoading(HouseAdLoading loading);
    static HouseAdLoading loading();

    static const HouseAdLog& log();
    static HouseAdLog& mutableLog();
    // Default delay and loading, an empty log, no ad on screen (tests).
    static void reset();
};

}  // namespace engine
