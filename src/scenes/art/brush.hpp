// The game painters' drawing kit: the painter's primitives with the art's
// tint applied, and the few composite shapes the whole game is drawn from
// (outlined shaded balls, outlined boxes, stars, glows, sparkles). Keeping
// them in one place keeps the look consistent: every shape gets the same
// dark outline, the same highlight and the same shading.
#pragma once

#include <span>
#include <string_view>

#include "platform/engine/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/painter.hpp"
#include "scenes/art/palette.hpp"

namespace velmora {

class Brush {
  public:
    Brush(engine::Painter& painter, engine::Color tint) : painter_(painter), tint_(tint) {}

    engine::Painter& painter() const { return painter_; }
    // The colour as it is drawn: multiplied by the tint.
    engine::Color ink(engine::Color c) const;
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
    engine::Rect visibleRect() const;

    // Later shapes go through `t` until the frame ends.
    class Frame {
      public:
        Frame(Brush& brush, const engine::Affine& t) : painter_(brush.painter()) {
            painter_.push(t);
        }
        ~Frame() { painter_.pop(); }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

      private:
        engine::Painter& painter_;
    };
    // Later shapes are faded by `alpha` until the fade ends.
    class Fade {
      public:
        Fade(Brush& brush, float alpha) : painter_(brush.painter()) { painter_.pushAlpha(alpha); }
        ~Fade() { painter_.popAlpha(); }
        Fade(const Fade&) = delete;
        Fade& operator=(const Fade&) = delete;

      private:
        engine::Painter& painter_;
    };

    // --- tinted primitives ---
    void rect(engine::Rect r, engine::Color c);
    void gradient(engine::Rect r, engine::Color bottom, engine::Color top);
    void roundRect(engine::Rect r, float radius, engine::Color c);
    void strokeRoundRect(engine::Rect r, float radius, float width, engine::Color c);
    void circle(engine::Vec2 center, float radius, engine::Color c);
    void ring(engine::Vec2 center, float radius, float width, engine::Color c);
    void ellipse(engine::Vec2 center, engine::Vec2 radii, engine::Color c);
    void radial(engine::Vec2 center, float radius, engine::Color inner, engine::Color outer);
    void triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color);
    void polygon(std::span<const engine::Vec2> convex, engine::Color c);
    void line(engine::Vec2 from, engine::Vec2 to, float width, engine::Color c);
    void polyline(std::span<const engine::Vec2> points, float width, engine::Color c);
    void text(std::string_view s, engine::Vec2 anchor, float size, engine::Color c);
    // Triangles, three points each, in one colour, handed to the backend in one batch.
    void mesh(std::span<const engine::Vec2> triangles, engine::Color c);

    // --- composite shapes ---
    // A shaded ball: outline, shadowed rim at the bottom right, lit body, highlight.
    void ball(engine::Vec2 center, float radius, const palette::Shade& shade);
    void ballEllipse(engine::Vec2 center, engine::Vec2 radii, const palette::Shade& shade);
    // An outlined rounded box with a lit top band and a highlight stripe.
    void box(engine::Rect r, float radius, const palette::Shade& shade);
    // A line with round ends, outlined.
    void stick(engine::Vec2 from, engine::Vec2 to, float width, engine::Color fill);
    // A thick arc from `from` to `to` degrees (counter-clockwise), as one strip
    // of shared edges so that no seams show through at the joints.
    void arc(engine::Vec2 center, float radius, float from, float to, float width, engine::Color c);
    // The same arc drawn over a wider one in the outline colour, with round ends.
    void outlinedArc(engine::Vec2 center, float radius, float from, float to, float width,
                     engine::Color fill);
    // A polyline drawn twice: wider in the outline colour, then in `fill`.
    void outlinedPolyline(std::span<const engine::Vec2> points, float width, engine::Color fill);
    // A star of `points` points; `rotation` in degrees, 0 = a point straight up.
    void star(engine::Vec2 center, float outer, float inner, int points, float rotation,
              engine::Color c);
    // An outlined star with a lighter centre.
    void shinyStar(engine::Vec2 center, float outer, int points, float rotation,
                   const palette::Shade& shade);
    // A soft glow fading to nothing at `radius`.
    void glow(engine::Vec2 center, float radius, engine::Color c);
    // A four-pointed twinkle.
    void sparkle(engine::Vec2 center, float radius, engine::Color c);
    // A soft round shape drawn coarser than a circle, for big background shapes.
    void blob(engine::Vec2 center, float radius, engine::Color c);
    // The upper half of an ellipse standing on `base`: a hill, a bush, a dome.
    void dome(engine::Vec2 base, engine::Vec2 radii, engine::Color c);
    // Slanted stripes across `r`, `period` apart and `width` wide, leaning
    // `slant` across per unit up; cut off at the left and right edges of `r`.
    void stripes(engine::Rect r, float period, float width, float slant, engine::Color c);
    // A closed convex blob with its outline.
    void outlinedPolygon(std::span<const engine::Vec2> convex, engine::Color fill);

  private:
    void fan(engine::Vec2 center, engine::Vec2 radii, engine::Color inner, engine::Color outer);

    engine::Painter& painter_;
    engine::Color tint_;
};

}  // namespace velmora
