// The house ad on screen: a full-screen card promoting the shop, over
// everything else, until the player closes it with its close button,
// "Submit" or "Cancel". While it is up the interface below gets no pointer.
// The app draws it after the interface each frame and calls update() once a
// frame (AdOverlayHost does that from inside a scene); extra calls in the
// same frame do nothing.
#pragma once

#include "platform/render/painter.hpp"

namespace engine {

class AdOverlay {
  public:
    static void show();
    static void hide();
    static bool visible();

    // Reads "Submit", "Cancel" and the pointer on the close button. The input
    // of the frame in which the ad came up belongs to the screen below it.
    static void update();
    static void draw(Painter& painter);

    // The close button, in canvas pixels.
    static Rect closeButtonRect();
    // Hidden, with nothing pending (tests).
    static void reset();
};

}  // namespace engine
