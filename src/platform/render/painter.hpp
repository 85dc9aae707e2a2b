// Drawing in 2D through a stack of affine transforms. Every primitive is
// turned into coloured triangles in canvas pixels (the 1280x720 reference
// canvas, origin top left, y down); a backend draws the triangles and text.
// Art code draws an object in its own frame (world units, y up) and lets the
// transform stack map it to the canvas.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/frame_stats.hpp"
#include "platform/render/kept_picture.hpp"
#include "platform/render/rect.hpp"
#include "platform/render/rgba8.hpp"

namespace engine {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;  // this after o
    static Affine translate(Vec2 t);
    static Affine rotate(float degrees);
    static Affine scale(Vec2 s);
    // The mean length the transform gives a unit vector (for line widths and text sizes).
    float uniformScale() const;
};

enum class TextAlign { Left, Center, Right };

struct PainterVertex {
    Vec2 position;  // canvas pixels
    Rgba8 rgba;     // alpha already applied

    Color color() const { return rgba.color(); }
};

class Painter {
  public:
    Painter();
    virtual ~Painter() = default;

    // --- state ---
    void push(const Affine& t);  // later primitives go through t, then the current transform
    void pop();
    const Affine& current() const { return stack_.back(); }
    void pushAlpha(float alpha);  // multiplies the alpha of everything drawn until popAlpha
    void popAlpha();
    float alpha() const { return alphaStack_.back(); }

    // --- primitives, in the current coordinates ---
    void fillRect(Rect r, Color c);
    void fillRoundedRect(Rect r, float radius, Color c);
    void strokeRoundedRect(Rect r, float radius, float width, Color c);
    // Colour `c0` along the edge at y = r.y, `c1` along the edge at y = r.y + r.h.
    void gradientRect(Rect r, Color c0, Color c1);
    void fillCircle(Vec2 center, float radius, Color c);
    void strokeCircle(Vec2 center, float radius, float width, Color c);
    void fillEllipse(Vec2 center, Vec2 radii, Color c);
    // Centre colour fading to the edge colour.
    void radialGradient(Vec2 center, float radius, Color inner, Color outer);
    void fillTriangle(Vec2 p0, Vec2 p1, Vec2 p2, Color c);
    void fillPolygon(std::span<const Vec2> convexPoints, Color c);
    void line(Vec2 from, Vec2 to, float width, Color c);
    void polyline(std::span<const Vec2> points, float width, Color c);
    // Text anchored at `anchor` (its vertical centre), `sizePx` tall in the
    // current coordinates. Text is never mirrored or rotated.
    void text(std::string_view s, Vec2 anchor, float sizePx, Color c,
              TextAlign align = TextAlign::Center, bool bold = false);
    // Width and height of the text in canvas pixels at that size.
    virtual Vec2 measureText(std::string_view s, float sizePx, bool bold = false);

    // --- pictures kept from frame to frame ---
    // True for a backend that can keep pictures (in textures) between frames.
    virtual bool keepsPictures() const { return false; }
    // Lays down the picture: its source paints it the first time, and the
    // backend keeps it under its key and the current scale from then on. The
    // current transform must not turn it. False when it was not laid down
    // (it turns, or there is no room for it): the caller then paints it itself.
    virtual bool drawKept(const KeptPicture& picture) {
        (void)picture;
        return false;
    }

    // --- the frame ---
    // Before the first drawing of a frame.
    virtual void beginFrame() {}
    // What is drawn from here to the end of the frame is the interface over
    // the world (the frame profiler tells its cost apart).
    virtual void beginInterface() {}
    // True when what was drawn of the frame so far would show a hole, where
    // a kept picture's tile hidden for a while gave its place back and now
    // shows: it is made again when next asked for, so the caller drops what
    // it drew (discardQueued) and draws it again.
    virtual bool needsRedraw() { return false; }
    virtual void discardQueued() {}
    // Hands everything drawn so far to the graphics library.
    virtual void flush() {}

    // --- backend ---
    // Triangles in canvas pixels, three vertices each, alpha already applied.
    virtual void drawTriangles(std::span<const PainterVertex> vertices) = 0;
    // Text with its vertical centre at `anchor` in canvas pixels.
    virtual void drawText(std::string_view s, Vec2 anchor, float sizePx, Color c, TextAlign align,
                          bool bold) = 0;
    // The world layer can be drawn to an offscreen picture and laid down
    // blurred (the pause menu's backdrop). Backends without it draw directly.
    virtual void beginLayer() {}
    virtual void endLayer(float blurStrength) { (void)blurStrength; }
    virtual void clear(Color c) { (void)c; }

    // Segments used for a full circle of this radius in canvas pixels.
    static int circleSegments(float radiusPx);

  private:
    void emit(Vec2 p0, Vec2 p1, Vec2 p2, Rgba8 c0, Rgba8 c1, Rgba8 c2);
    Color faded(Color c) const;
    // The colour as drawn: faded by the alpha, in bytes.
    Rgba8 ink(Color c) const { return Rgba8::of(faded(c)); }

    std::vector<Affine> stack_;
    std::vector<float> alphaStack_;
    // Kept from call to call, so that drawing allocates nothing once warm.
    std::vector<PainterVertex> scratch_;
    std::vector<Vec2> outline_;
    std::vector<Vec2> innerOutline_;
};

// Draws nothing; counts what it was asked to draw (headless runs, tests).
class NullPainter : public Painter {
  public:
    void drawTriangles(std::span<const PainterVertex> vertices) override {
        triangleCount += vertices.size() / 3;
    }
    void drawText(std::string_view, Vec2, float, Color, TextAlign, bool) override { ++textCount; }
    std::size_t triangleCount = 0;
    std::size_t textCount = 0;
};

}  // namespace engine
