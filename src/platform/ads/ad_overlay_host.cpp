/*
 * Passes the component's update() on to AdOverlay, which it calls statically.
 */
#include "platform/ads/ad_overlay_host.hpp"

#include "platform/ads/ad_overlay.hpp"

namespace engine {

void AdOverlayHost::update() {
    AdOverlay::update();
}

}  // namespace engine
