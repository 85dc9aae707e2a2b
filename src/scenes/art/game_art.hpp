// The game's art, drawn by our own code: a painter for every art name the
// scenes use (world sprites and interface icons), all in one candy-coloured
// style.
#pragma once

#include <span>
#include <string_view>

#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/render/painter.hpp"

namespace velmora {

struct GameArtOptions {
    // Hint zones are invisible in the game; a debug view may outline them.
    bool showHintZones = false;
};

// Defines every name of gameArtNames() in engine::ArtRegistry.
void registerGameArt(const GameArtOptions& options = {});

// The art of world sprites (sized in world units).
std::span<const std::string_view> worldArtNames();
// The art of interface sprites (sized in canvas pixels).
std::span<const std::string_view> interfaceArtNames();

// Paints a registered art into a rectangle of the canvas (canvas pixels, y
// down), as if it were a sprite of `size` drawn there: for contact sheets,
// previews and tileset images. Does nothing for an unknown name.
void paintArtInRect(engine::Painter& painter, std::string_view name, engine::Rect canvasRect,
                    engine::Vec2 size, const engine::GameObject& object, double time,
                    double gameTime);

}  // namespace velmora
