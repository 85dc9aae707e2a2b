#include "scenes/tip_pages.hpp"

#include <algorithm>
#include <string_view>

namespace velmora {

namespace {

using S = TipSubject;

// The words that name a control, for each device.
struct Controls {
    const char* jump;       // "Tap the up arrow"
    const char* jumpAgain;  // "tap it again"
    const char* slide;      // "Hold the down arrow"
};

Controls controlsFor(ControlDevice device) {
    switch (device) {
        case ControlDevice::Touch:
            return {"Tap the up arrow", "tap it again", "Hold the down arrow"};
        case ControlDevice::Desktop:
            return {"Press Up (or W)", "press it again", "Hold Down (or S)"};
        case ControlDevice::Remote:
            return {"Press up on the remote", "press up again", "Hold down on the remote"};
    }
    return controlsFor(ControlDevice::Touch);
}

std::array<TipPage, kTipPageCount> makePages(ControlDevice device) {
    const Controls c = controlsFor(device);
    const std::string jump = c.jump;
    return {{
        {"Tips", "", "", "", "", {}},
        {"Jump",
         "Velmora runs by herself.",
         jump + " to jump",
         "over gaps and up onto steps.",
         "arrowUp",
         {S::Jump}},
        {"Jump again",
         std::string("In the air, ") + c.jumpAgain + " for a second jump:",
         "it reaches the candies up high,",
         "wide gaps and tall steps.",
         "arrowUp",
         {S::AirJump}},
        {"Slide",
         std::string(c.slide) + " to slide",
         "along the ground; let go to run on.",
         "",
         "arrowDown",
         {S::Slide}},
        {"Candies",
         "Collect candies: more than 10, 50 and 100",
         "earn one, two and three stars.",
         "Spinning stars only fly off when touched.",
         "candy",
         {S::Candies, S::SpinningStars}},
        {"Careful",
         "Falling into a pit or running into a wall",
         "ends the run.",
         "Under a low ceiling, jump only once!",
         "ground",
         {S::Pits, S::Walls, S::LowCeilings}},
        {"Creatures",
         "Land on a creature or a fly to stomp it.",
         "Running into one on the ground is deadly.",
         "",
         "enemy",
         {S::Creatures}},
        {"Spikes and spiders",
         "Spiky creatures can't be stomped:",
         "jump over them.",
         "A spider follows overhead: jump only once.",
         "enemyTeren",
         {S::Spikes, S::Spiders}},
        {"Springs and platforms",
         "Springs throw you up, ahead or back;",
         "some push you down.",
         "Platforms move off when you step on them.",
         "spring",
         {S::Springs, S::Platforms}},
        {"Power-ups",
         "The magnet pulls candies to you.",
         "The shield guards you from creatures,",
         "bombs and lasers, but not from spikes.",
         "shield",
         {S::Magnet, S::Shield}},
        {"Lasers and bombs",
         "Lasers and bombs are deadly unless",
         "your shield is up.",
         "Jump low ones, run under hanging ones.",
         "laser",
         {S::Lasers, S::Bombs}},
        {"Watch out",
         "Cannons fire, stones fall and rollers",
         "roll as soon as you come near.",
         "Jump them: the shield won't help.",
         "cannon",
         {S::Cannons, S::Stones, S::Rollers}},
    }};
}

}  // namespace

bool TipPage::teaches(TipSubject subject) const {
    return std::find(subjects.begin(), subjects.end(), subject) != subjects.end();
}

const std::array<TipPage, kTipPageCount>& tipPages(ControlDevice device) {
    static const std::array<TipPage, kTipPageCount> touch = makePages(ControlDevice::Touch);
    static const std::array<TipPage, kTipPageCount> desktop = makePages(ControlDevice::Desktop);
    static const std::array<TipPage, kTipPageCount> remote = makePages(ControlDevice::Remote);
    switch (device) {
        case ControlDevice::Touch:
            return touch;
        case ControlDevice::Desktop:
            return desktop;
        case ControlDevice::Remote:
            return remote;
    }
    return touch;
}

}  // namespace velmora
