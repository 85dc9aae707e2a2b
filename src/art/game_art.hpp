// The game's art, drawn by our own code: a painter for every art name the
// scenes use (world sprites and interface icons), all in one candy-coloured
// style.
//
// What the painters read from the drawn object:
// - "player": the animator's "ground", "vSpeed", "slide", "dead" and
//   "dead_blesk_status"; without an animator it runs.
// - springs: the count of the animator's trigger "Jump" (the coil squashes
//   and bounces back for half a second after it changes); "cannon": "run"
//   (recoil and flash); "bombChain": "Active" (fuse lit, blinking from then
//   on); "movingStar": "Active" (a flare); "enemy": "Puk" (swells, fades
//   out, then draws nothing). A firing is noticed when the painter sees the
//   count change, so one that happened before the object was first drawn
//   does not play.
// - "background0": its renderer's material().mainTextureOffset.x, one unit
//   of offset being one width of the picture.
// - "roller": its transform's rotation, to keep its highlight still while it turns.
// - "effectStars", "effectHitGround": play once over half a second of game
//   time from when the object is first drawn, again each time it comes back
//   after not being drawn for a moment or is drawn at a new place.
// Idle motion (bobbing, blinking, twinkling) follows real time; the run
// cycle and the spinning of projectiles follow game time. "ground" and
// "groundTop" depend on nothing but their size (one cell per world unit) and
// never draw outside it, so they tile and can be drawn into a tileset image.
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
