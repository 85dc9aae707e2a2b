// The texts of the twelve tip pages, in a touch set and a TV set. Page 0 is
// the frame shown with every level's first tip; pages 1 to 5 teach the
// basics, then creatures and springs, power-ups, hazards and the shop, in the
// order the levels reach them.
#pragma once

#include <array>

namespace velmora {

struct TipPage {
    const char* title;
    const char* line1;
    const char* line2;
    const char* art;  // the picture beside the text
};

inline constexpr int kTipPageCount = 12;

const std::array<TipPage, kTipPageCount>& touchTipPages();
const std::array<TipPage, kTipPageCount>& tvTipPages();

}  // namespace velmora
