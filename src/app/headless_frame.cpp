/*
 * Ignores the scene it is given and only updates the ad overlay.
 */
#include "app/headless_frame.hpp"

#include "platform/ads/ad_overlay.hpp"

namespace velmora {

void HeadlessFrame::draw(engine::Scene&) {
    engine::AdOverlay::update();
}

}  // namespace velmora
