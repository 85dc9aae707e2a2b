/*
 * Puts the settings into one line of text with fixed decimals; slideUnderCeilings is not part of
 * it.
 */
#include "policy_settings.hpp"

#include <cstdio>

namespace velmora {

std::string PolicySettings::describe() const {
    char text[160];
    std::snprintf(text, sizeof text,
                  "gap %.2f drop %.1f wall %.2f danger %.2f air %.1f candy %d air-candy %s",
                  gapLead, dropDepth, wallLead, dangerSeconds, airJumpSpeed, candyMin,
                  candyAirJump ? "yes" : "no");
    return text;
}

}  // namespace velmora
