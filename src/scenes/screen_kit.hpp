// Shared pieces of the menu screens: the palette, the scenery behind the
// panels, and buttons in the game's style.
#pragma once

#include <string>

#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"
#include "platform/ui/button.hpp"

namespace engine {
class GameObject;
class Label;
class Scene;
}  // namespace engine

namespace velmora::screen {

namespace colors {
inline constexpr engine::Color kPanel = engine::Color::hex(0x4a2c6f, 0.88f);
inline constexpr engine::Color kPanelOutline = engine::Color::hex(0xffffff, 0.65f);
inline constexpr engine::Color kButton = engine::Color::hex(0xff7eb6);
inline constexpr engine::Color kButtonAlt = engine::Color::hex(0x7ed6c8);
inline constexpr engine::Color kButtonQuiet = engine::Color::hex(0xb39ddb);
inline constexpr engine::Color kTitle = engine::Color::hex(0xfff3b0);
inline constexpr engine::Color kText = engine::Color::hex(0xffffff);
inline constexpr engine::Color kMarkUnlit = engine::Color::hex(0x5e4a7a);
inline constexpr engine::Color kCover = engine::Color::hex(0x1b1029);
}  // namespace colors

// A camera over the candy hills, the layered background and the scene's tune.
void addScenery(engine::Scene& scene, const std::string& tune);

// A rounded panel with an outline, centred at `position` under `parent`.
engine::GameObject& makeScreenPanel(engine::GameObject& parent, std::string name,
                                    engine::Vec2 position, engine::Vec2 size);

engine::Label& makeTitle(engine::GameObject& parent, std::string text, engine::Vec2 position,
                         float fontSize = 54.0f);

// A candy-coloured button with a caption.
engine::Button& makeScreenButton(engine::GameObject& parent, std::string name,
                                 engine::Vec2 position, engine::Vec2 size, std::string caption,
                                 engine::Color color, engine::Button::Action onClick);

// How far apart (canvas pixels) the middles of neighbouring buttons must lie
// so that each keeps a fingertip's room: `drawn` apart as the screen is drawn
// for a mouse, more on a small touch screen, whose layout spreads them.
float buttonPitch(float drawn);

// Shows `show` and hides `hide` (the menu's panel switches).
void switchPanels(engine::GameObject& hide, engine::GameObject& show);

}  // namespace velmora::screen
