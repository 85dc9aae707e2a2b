// The game's icon: the hero on a sky, for the places that show the game
// without running it (a browser's "Add to home screen", a launcher). The
// hero stays inside the circle a maskable icon keeps (four fifths of the
// side across), so a round or rounded mask loses none of it.
#pragma once

#include "platform/render/painter.hpp"

namespace velmora {

// The side of the square the icon is drawn in, in canvas pixels: the art
// comes out at the size it has in a 1280x720 frame. Scale the canvas to
// make a picture of another size.
inline constexpr float kAppIconSide = 1280.0f;

// The sky's colours at the top and at the bottom of the icon.
inline constexpr engine::Color kAppIconSkyTop = engine::Color::hex(0x7fd3ff);
inline constexpr engine::Color kAppIconSkyBottom = engine::Color::hex(0xffd9ec);

// Paints the icon into the square (0, 0)-(kAppIconSide, kAppIconSide), y
// down. The game's art must be registered (registerGameArt); false, having
// drawn nothing, when the hero's painter is not.
bool paintAppIcon(engine::Painter& painter);

}  // namespace velmora
