// The twelve tip pages. Page 0 is the frame shown with every level's first
// tip; each other page teaches one or two related things, and the levels are
// laid out so that the level which first shows a page shows what the page
// teaches, and no level shows anything that no page before it has taught:
// pages 1 to 5 the basics (level 1), 6 and 7 creatures (level 3), 8 springs
// and platforms (level 4), 9 power-ups (level 6), 10 bombs and lasers
// (level 9), 11 cannons, stones and rollers (level 10).
//
// The pages name the controls of the device in use: a touch screen's
// on-screen arrows, a keyboard's keys, or a television remote.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/control_words.hpp"

namespace velmora {

// What a page teaches; a level's map shows it by the objects and ground it holds.
enum class TipSubject {
    Jump,           // gaps and steps one jump clears
    AirJump,        // a gap or a step one jump does not clear
    Slide,          // where a level says to slide
    Candies,        // candies to collect
    SpinningStars,  // stars that only fly off when touched
    Pits,           // falling out of the level
    Walls,          // running into the side of a step
    LowCeilings,    // a ceiling the air jump would hit
    Creatures,      // round creatures and flies, stomped from above
    Spikes,         // spiky creatures, jumped over
    Spiders,        // a spider keeping overhead
    Springs,
    Platforms,  // platforms that move or lift when stepped on
    Magnet,
    Shield,
    Lasers,
    Bombs,
    Cannons,
    Stones,
    Rollers,
};

struct TipPage {
    std::string title;
    std::string line1;
    std::string line2;
    std::string line3;  // may be empty
    std::string art;    // the picture beside the text
    std::vector<TipSubject> subjects;
    // Whether the page teaches `subject`.
    bool teaches(TipSubject subject) const;
};

inline constexpr int kTipPageCount = 12;

// Every page, worded for `device`; the same subjects on every device.
const std::array<TipPage, kTipPageCount>& tipPages(ControlDevice device);

}  // namespace velmora
