// The house ad on screen: a full-screen card with what the game has to say
// (its title, one line and a picture drawn by one of its art painters), over
// everything else, until the player closes it with its close button,
// "Submit" or "Cancel". While it is up the interface below gets no pointer.
// The app draws it after the interface each frame and calls update() once a
// frame (AdOverlayHost does that from inside a scene); extra calls in the
// same frame do nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/render/painter.hpp"

namespace engine {

class AdOverlay {
  public:
    // What the card says; the game sets its own at start-up.
    struct Card {
        std::string title;
        std::string message;
        // The art painter of the picture in the middle; without one, or
        // before it is registered, the card has no picture.
        std::string pictureArt;
        // The line that says how to close the card, asked for each frame it
        // shows (the device in use may change); without one, the keys'.
        std::function<const char*()> closeHint;
    };
    static void setCard(Card card);
    static const Card& card();

    static void show();
    static void hide();
    static bool visible();

    // Reads "Submit", "Cancel" and the pointer on the close button. The input
    // of the frame in which the ad came up belongs to the screen below it.
    static void update();
    static void draw(Painter& painter);

    // The close button, in canvas pixels.
    static Rect closeButtonRect();
    // Hidden, with nothing pending and an empty card (tests).
    static void reset();
};

}  // namespace engine
