// A short notice along the bottom of the window when the game could not
// save, so that progress is never lost in silence: "Progress could not be
// saved: disk full". It comes up in the frame after a write failed, over
// every scene, and goes a few seconds later; the game plays on underneath.
#pragma once

#include <string>

#include "platform/render/painter.hpp"

namespace velmora {

class SaveNotice {
  public:
    static constexpr double kShownSeconds = 5.0;

    // "Progress could not be saved: <reason>".
    static std::string textFor(const std::string& reason);

    // Brings the notice up for the latest failed write, if one failed since
    // the last call. Called once a frame, before draw.
    static void update();
    static void draw(engine::Painter& painter);
    // Brings `text` up now, for kShownSeconds.
    static void show(std::string text);

    static bool visible();
    static const std::string& text();
    // Hidden, with no failed write seen (tests).
    static void reset();
};

}  // namespace velmora
