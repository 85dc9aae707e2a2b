// Shared by the art tests: a fresh engine with the game's art registered, a
// scene to make the drawn objects in, the recording painter, and helpers that
// draw one art as the renderer does.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art/game_art.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/painter.hpp"
#include "support/platform/recording_painter.hpp"

namespace velmora::art_test {

// Canvas pixels per world unit under the level camera (720 px for 18 units).
inline constexpr float kLevelPixelsPerUnit = 40.0f;

using engine::testing::RecordingPainter;

class ArtTest : public ::testing::Test {
  protected:
    void SetUp() override;

    engine::GameObject& make(const std::string& name);
    // Draws `art` on `object` in its own frame at `pixelsPerUnit`, centred on
    // the canvas, y up, as the level renderer does.
    void paint(engine::Painter& painter, std::string_view art, const engine::GameObject& object,
               engine::Vec2 size, double time = 0.0, double gameTime = 0.0,
               float pixelsPerUnit = kLevelPixelsPerUnit);

    engine::Scene* scene_ = nullptr;
};

// Every art name the game's scenes and interface use.
std::vector<std::string> allArtNames();
// A typical size for the art: world units for world art, pixels for icons.
engine::Vec2 typicalSize(std::string_view art);
// Canvas pixels per unit the art is drawn at: the level camera's for world
// art, 1 for interface icons.
float typicalScale(std::string_view art);

}  // namespace velmora::art_test
