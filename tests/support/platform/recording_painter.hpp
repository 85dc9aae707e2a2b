// A painter that keeps what it was asked to draw: every triangle vertex and
// every text, so a test can look at what a primitive, a widget or a piece of
// art made.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/painter.hpp"

namespace engine::testing {

struct TextCall {
    std::string text;
    Vec2 anchor;
    float size;
    Color color;
    TextAlign align;
};

class RecordingPainter : public Painter {
  public:
    void drawTriangles(std::span<const PainterVertex> v) override;
    void drawText(std::string_view s, Vec2 anchor, float size, Color c, TextAlign align,
                  bool) override;

    void clearRecords();
    std::size_t triangles() const { return vertices.size() / 3; }
    // The lowest and highest canvas y of what was drawn.
    float minY() const;
    float maxY() const;
    // A fingerprint of the drawing: positions and colours, rounded.
    std::size_t signature() const;

    // Texts without the black shadows drawn under them.
    std::vector<TextCall> mainTexts() const;
    const TextCall* findText(std::string_view s) const;
    // Every vertex drawn in this colour (alpha included), as the backend gets it (in bytes).
    std::size_t verticesIn(Color c) const;
    static bool sameColor(Color a, Color b);

    std::vector<PainterVertex> vertices;
    std::vector<TextCall> texts;
    // How many batches of triangles were handed over.
    int calls = 0;
};

}  // namespace engine::testing
