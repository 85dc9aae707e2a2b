/*
 * Tracks one ad by three flags and a ready time, with no timer or callback: LoadAd() sets the time
 * and IsLoaded() compares it with the real-time clock when asked. Requests, showings and releases
 * are counted in the log of HouseAds.
 */
#include "platform/ads/interstitial_ad.hpp"

#include <limits>

#include "platform/ads/ad_overlay.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/engine/time.hpp"
#include "platform/storage/log.hpp"

namespace engine {

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

InterstitialAd::~InterstitialAd() {
    Destroy();
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (destroyed_) {
        Log::warning("an interstitial was loaded after it was released; ignored");
        return;
    }
    HouseAdLog& log = HouseAds::mutableLog();
    log.requests += 1;
    log.lastAdUnitId = adUnitId_;
    log.lastRequest = request;

    const double now = Time::realtimeSinceStartup();
    switch (HouseAds::loading()) {
        case HouseAdLoading::Instant:
            readyAt_ = now;
            break;
        case HouseAdLoading::Never:
            // No clock reading reaches infinity, so IsLoaded() stays false until another load.
            readyAt_ = std::numeric_limits<double>::infinity();
            break;
        case HouseAdLoading::AfterDelay:
            // A load at 10 s with a 2 s delay is ready at 12 s.
            readyAt_ = now + HouseAds::loadDelay();
            break;
    }
    loading_ = true;
    shown_ = false;
}

bool InterstitialAd::IsLoaded() const {
    return loading_ && !shown_ && !destroyed_ && Time::realtimeSinceStartup() >= readyAt_;
}

void InterstitialAd::Show() {
    if (!IsLoaded()) {
        Log::debug("the interstitial has not loaded; nothing shown");
        return;
    }
    // Makes IsLoaded() false, so a second Show() needs a new LoadAd().
    shown_ = true;
    HouseAds::mutableLog().shown += 1;
    AdOverlay::show();
}

void InterstitialAd::Destroy() {
    if (destroyed_) {
        return;
    }
    // The flag keeps the destructor from counting a release twice.
    destroyed_ = true;
    loading_ = false;
    HouseAds::mutableLog().destroyed += 1;
}

}  // namespace engine
