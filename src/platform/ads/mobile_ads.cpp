/*
 * Counts start-up calls in the HouseAds log and reports success before returning; initialized()
 * reads that count, so HouseAds::reset() makes it false again.
 */
#include "platform/ads/mobile_ads.hpp"

#include "platform/ads/house_ads.hpp"
#include "platform/storage/log.hpp"

namespace engine {

void MobileAds::Initialize(InitializationCallback onComplete) {
    HouseAds::mutableLog().initializations += 1;
    Log::debug("ads initialised (house ads)");
    if (onComplete) {
        onComplete(InitializationStatus{true, "house ads"});
    }
}

bool MobileAds::initialized() {
    return HouseAds::log().initializations > 0;
}

}  // namespace engine
