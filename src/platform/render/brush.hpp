// A vector drawing kit for art drawn in code: the painter's primitives with a
// tint applied, and composite shapes built from them (outlined shaded balls,
// outlined boxes, stars, glows, sparkles). The outline and highlight colours
// come from the style the art hands in, so every shape drawn with one style
// gets the same outline, the same highlight and the same shading.
#pragma once

#include <span>
#include <string_view>

#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/painter.hpp"

namespace engine {

class Brush {
  public:
    // A colour with its lit and shadowed sides, for simple shading.
    struct Shade {
        Color base;
        Color light;
        Color dark;
    };
    // What every composite shape shares: the line drawn around it and the
    // gleam on its lit side.
    struct Style {
        Color outline;
        Color highlight;
    };

    Brush(Painter& painter, Color tint, const Style& style)
        : painter_(painter), tint_(tint), style_(style) {}

    Painter& painter() const { return painter_; }
    // The colour as it is drawn: multiplied by the tint.
    Color ink(Color c) const;
    // Canvas pixels per unit of the current coordinates.
    float pixelsPerUnit() const;
    // A length of `pixels` canvas pixels in the current coordinates.
    float px(float pixels) const;
    // The outline width for a shape of this size: relative, but never thinner
    // than a pixel and a half so that small sprites keep their edge.
    float outlineFor(float shapeSize) const;
    // Segments for a hand-made round shape of this radius in current units.
    int segmentsFor(float radius) const;
    // The part of the current coordinates that can reach the canvas, with a
    // generous margin; painters of long repeating layers draw only that.
    Rect visibleRect() const;

    // Later shapes go through `t` until the frame ends.
    class Frame {
      public:
        Frame(Brush& brush, const Affine& t) : painter_(brush.painter()) { painter_.push(t); }
        ~Frame() { painter_.pop(); }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

      private:
        Painter& painter_;
    };
    // Later shapes are faded by `alpha` until the fade ends.
    class Fade {
      public:
        Fade(Brush& brush, float alpha) : painter_(brush.painter()) { painter_.pushAlpha(alpha); }
        ~Fade() { painter_.popAlpha(); }
        Fade(const Fade&) = delete;
        Fade& operator=(const Fade&) = delete;

      private:
        Painter& painter_;
    };

    // --- tinted primitives ---
    void rect(Rect r, Color c);
    void gradient(Rect r, Color bottom, Color top);
    void roundRect(Rect r, float radius, Color c);
    void strokeRoundRect(Rect r, float radius, float width, Color c);
    void circle(Vec2 center, float radius, Color c);
    void ring(Vec2 center, float radius, float width, Color c);
    void ellipse(Vec2 center, Vec2 radii, Color c);
    void radial(Vec2 center, float radius, Color inner, Color outer);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    void polygon(std::span<const Vec2> convex, Color c);
    void line(Vec2 from, Vec2 to, float width, Color c);
    void polyline(std::span<const Vec2> points, float width, Color c);
    void text(std::string_view s, Vec2 anchor, float size, Color c);
    // Triangles, three points each, in one colour, handed to the backend in one batch.
    void mesh(std::span<const Vec2> triangles, Color c);

    // --- composite shapes ---
    // A shaded ball: outline, shadowed rim at the bottom right, lit body, highlight.
    void ball(Vec2 center, float radius, const Shade& shade);
    void ballEllipse(Vec2 center, Vec2 radii, const Shade& shade);
    // An outlined rounded box with a lit top band and a highlight stripe.
    void box(Rect r, float radius, const Shade& shade);
    // A line with round ends, outlined.
    void stick(Vec2 from, Vec2 to, float width, Color fill);
    // A thick arc from `from` to `to` degrees (counter-clockwise), as one strip
    // of shared edges so that no seams show through at the joints.
    void arc(Vec2 center, float radius, float from, float to, float width, Color c);
    // The same arc drawn over a wider one in the outline colour, with round ends.
    void outlinedArc(Vec2 center, float radius, float from, float to, float width, Color fill);
    // A polyline drawn twice: wider in the outline colour, then in `fill`.
    void outlinedPolyline(std::span<const Vec2> points, float width, Color fill);
    // A star of `points` points; `rotation` in degrees, 0 = a point straight up.
    void star(Vec2 center, float outer, float inner, int points, float rotation, Color c);
    // An outlined star with a lighter centre.
    void shinyStar(Vec2 center, float outer, int points, float rotation, const Shade& shade);
    // A soft glow fading to nothing at `radius`.
    void glow(Vec2 center, float radius, Color c);
    // A four-pointed twinkle.
    void sparkle(Vec2 center, float radius, Color c);
    // A soft round shape drawn coarser than a circle, for big background shapes.
    void blob(Vec2 center, float radius, Color c);
    // The upper half of an ellipse standing on `base`: a hill, a bush, a dome.
    void dome(Vec2 base, Vec2 radii, Color c);
    // Slanted stripes across `r`, `period` apart and `width` wide, leaning
    // `slant` across per unit up; cut off at the left and right edges of `r`.
    void stripes(Rect r, float period, float width, float slant, Color c);
    // A closed convex blob with its outline.
    void outlinedPolygon(std::span<const Vec2> convex, Color fill);

  private:
    void fan(Vec2 center, Vec2 radii, Color inner, Color outer);

    Painter& painter_;
    Color tint_;
    Style style_;
};

}  // namespace engine
