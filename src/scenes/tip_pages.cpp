/*
 * Keeps the tip wording in two fixed tables, one for touch and keyboard and one for a television
 * remote. The remote table starts as a copy of the touch table and replaces three control lines,
 * so an edit to any other text reaches both.
 */
#include "scenes/tip_pages.hpp"

namespace velmora {

const std::array<TipPage, kTipPageCount>& touchTipPages() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<TipPage, kTipPageCount> pages{{
        {"Tips", "", "", ""},
        {"Jump", "Velmora runs by herself.", "Tap the up arrow (or press Up) to jump.", "arrowUp"},
        {"Jump again", "Tap jump once more in the air", "for a second jump.", "arrowUp"},
        {"Slide", "Hold the down arrow (or Down)", "to slide under low ceilings.", "arrowDown"},
        {"Candies", "Collect candies: more than 10, 50 and 100", "earn one, two and three stars.",
         "candy"},
        {"Careful", "Gaps and walls are deadly.", "Jump over gaps, never run into a wall.",
         "iconWarning"},
        {"Creatures", "Land on a creature to stomp it.", "Touching one on the ground is deadly.",
         "enemy"},
        {"Springs", "Springs throw you up, ahead or back.", "Some of them push you down!",
         "spring"},
        {"Power-ups", "The magnet pulls candies to you.",
         "The shield guards you from creatures, bombs, lasers.", "shield"},
        {"Lasers and bombs", "Lasers and bombs are deadly", "unless your shield is up.", "laser"},
        {"Watch out", "Cannons fire, stones fall and rollers roll", "as soon as you come near.",
         "cannon"},
        {"The shop", "Spend candies in the shop: power-ups last",
         "longer and every candy counts more.", "iconCandy"},
    }};
    return pages;
}

const std::array<TipPage, kTipPageCount>& tvTipPages() {
    // The same pages, told for a remote where the touch set says "tap".
    static const std::array<TipPage, kTipPageCount> pages = [] {
        std::array<TipPage, kTipPageCount> tv = touchTipPages();
        // Pages are picked by position: 1 is "Jump", 2 "Jump again", 3 "Slide". Reordering the
        // touch table would put these lines on the wrong pages.
        tv[1].line2 = "Press up on the remote to jump.";
        // Must still read on into the copied next line, "for a second jump."
        tv[2].line1 = "Press up once more in the air";
        tv[3].line1 = "Hold down on the remote";
        return tv;
    }();
    return pages;
}

}  // namespace velmora
