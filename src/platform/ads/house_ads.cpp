/*
 * Keeps the house ads' settings and log in one process-wide state that the ad classes read and
 * write.
 */
#include "platform/ads/house_ads.hpp"

#include <cmath>

#include "platform/ads/ad_overlay.hpp"

namespace engine {

namespace {

struct State {
    double delay = HouseAds::kDefaultLoadDelaySeconds;
    HouseAdLoading loading = HouseAdLoading::AfterDelay;
    HouseAdLog log;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void HouseAds::setLoadDelay(double seconds) {
    // NaN, infinite and negative delays all become 0, which makes an ad ready at once.
    state().delay = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

double HouseAds::loadDelay() {
    return state().delay;
}

void HouseAds::setLoading(HouseAdLoading loading) {
    state().loading = loading;
}

HouseAdLoading HouseAds::loading() {
    return state().loading;
}

const HouseAdLog& HouseAds::log() {
    return state().log;
}

HouseAdLog& HouseAds::mutableLog() {
    return state().log;
}

void HouseAds::reset() {
    // Assigns in place, so references taken from log() stay valid and show the cleared log.
    state() = State{};
    AdOverlay::reset();
}

}  // namespace engine
