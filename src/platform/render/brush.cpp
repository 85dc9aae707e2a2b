/*
 * Draws tinted shapes through a painter, from plain rectangles to shaded balls, boxes and stars.
 * Simple shapes use the painter's own calls, while fan and mesh transform the points themselves
 * and submit finished vertices. Composite shapes are stacked from these primitives back to front,
 * outline first, and pass their colours on untinted, since the primitives apply ink and a second
 * tint would darken them. Outline widths and segment counts are worked out from the painter's
 * current transform, so that has to be set before a shape is drawn.
 */
#include "platform/render/brush.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/camera.hpp"

namespace engine {

namespace {

Vec2 polar(float degrees, float radius) {
    float rad = degrees * kDegToRad;
    return {std::cos(rad) * radius, std::sin(rad) * radius};
}

constexpr float kTwoPi = 6.28318530717958647692f;

// Working space for building triangles, kept from call to call so that
// drawing allocates nothing once warm.
struct Scratch {
    std::vector<Vec2> points;
    std::vector<PainterVertex> vertices;
};

// The two lists serve different stages: ring and arc build their corners in points and hand them
// to mesh, which fills vertices. Giving mesh a span of vertices would clear its own input.
Scratch& scratch() {
    static thread_local Scratch s;
    return s;
}

// Directions round a circle in `n` steps, made once per step count.
const std::vector<Vec2>& unitCircle(int n) {
    constexpr int kMost = 96;
    static thread_local std::array<std::vector<Vec2>, kMost + 1> tables;
    // Keeps the index within the table array, and 3 is the fewest directions that enclose an area.
    // A table is not changed once filled, so the returned reference stays good for the life of the
    // thread.
    n = std::clamp(n, 3, kMost);
    std::vector<Vec2>& t = tables[static_cast<std::size_t>(n)];
    if (t.empty()) {
        for (int i = 0; i < n; ++i) {
            float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
            t.push_back({std::cos(angle), std::sin(angle)});
        }
    }
    return t;
}

// Keeps the part of a convex polygon on one side of a vertical line.
std::size_t clipX(const Vec2* in, std::size_t n, float x, bool keepRight, Vec2* out) {
    // Walks the edges, keeping each corner on the wanted side and adding a point where an edge
    // crosses the line. A convex polygon crosses it at most twice, so out needs room for n + 1
    // points. It must not be the same array as in.
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = in[i];
        Vec2 b = in[(i + 1) % n];
        bool aIn = keepRight ? a.x >= x : a.x <= x;
        bool bIn = keepRight ? b.x >= x : b.x <= x;
        if (aIn) {
            out[m++] = a;
        }
        if (aIn != bIn) {
            // The ends lie on different sides, so b.x - a.x is not zero. An edge from (0, 0) to
            // (4, 2) cut at x = 1 gives t = 0.25 and the point (1, 0.5).
            float t = (x - a.x) / (b.x - a.x);
            out[m++] = {x, a.y + (b.y - a.y) * t};
        }
    }
    return m;
}

Rect grown(Rect r, float by) {
    return {r.x - by, r.y - by, r.w + 2.0f * by, r.h + 2.0f * by};
}

}  // namespace

Color Brush::ink(Color c) const {
    // The painter's own alpha is not part of this; fan and mesh multiply it in themselves when
    // they build vertices.
    return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a};
}

float Brush::pixelsPerUnit() const {
    return painter_.current().uniformScale();
}

float Brush::px(float pixels) const {
    float ppu = pixelsPerUnit();
    // Turns screen pixels into local units: at 50 pixels per unit, 2 pixels are 0.04 units. A
    // transform squeezed to almost nothing gives 0 instead of a huge width.
    return ppu > 1e-6f ? pixels / ppu : 0.0f;
}

float Brush::outlineFor(float shapeSize) const {
    // Takes 7% of the shape's size, held between 1.5 and 3.5 pixels on screen. At 50 pixels per
    // unit that range is 0.03 to 0.07 units, so a shape of size 2 wants 0.14 and gets 0.07, and
    // one of size 0.2 wants 0.014 and gets 0.03.
    float wanted = std::fabs(shapeSize) * 0.07f;
    float thinnest = px(1.5f);
    float thickest = px(3.5f);
    return std::clamp(wanted, std::min(thinnest, thickest), std::max(thinnest, thickest));
}

int Brush::segmentsFor(float radius) const {
    // Counts by the radius on screen, so a shape gets its smoothness from its drawn size and not
    // from its local units.
    return Painter::circleSegments(std::fabs(radius) * pixelsPerUnit());
}

Rect Brush::visibleRect() const {
    const Affine& t = painter_.current();
    float det = t.a * t.d - t.b * t.c;
    if (std::fabs(det) < 1e-12f) {
        // A flattened transform has no inverse. The huge rectangle makes a caller that culls
        // against it keep its shapes.
        return {-1e9f, -1e9f, 2e9f, 2e9f};
    }
    constexpr float kW = Camera::kCanvasWidth;
    constexpr float kH = Camera::kCanvasHeight;
    // A little margin, for shapes that reach in from beyond the edge.
    constexpr float kM = 0.1f;
    const std::array<Vec2, 4> corners{Vec2{-kM * kW, -kM * kH}, Vec2{(1.0f + kM) * kW, -kM * kH},
                                      Vec2{(1.0f + kM) * kW, (1.0f + kM) * kH},
                                      Vec2{-kM * kW, (1.0f + kM) * kH}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 p : corners) {
        float dx = p.x - t.tx;
        float dy = p.y - t.ty;
        // Applies the inverse of the current transform to a canvas corner. With a = d = 2, b = c =
        // 0 and tx = 10, canvas x 30 comes back as (2 x 20) / 4 = 10.
        Vec2 local{(t.d * dx - t.c * dy) / det, (-t.b * dx + t.a * dy) / det};
        minX = std::min(minX, local.x);
        minY = std::min(minY, local.y);
        maxX = std::max(maxX, local.x);
        maxY = std::max(maxY, local.y);
    }
    // This is the box around the four corners, so under a rotation it covers more than the canvas
    // shows.
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- tinted primitives ---

void Brush::rect(Rect r, Color c) {
    painter_.fillRect(r, ink(c));
}

void Brush::gradient(Rect r, Color bottom, Color top) {
    painter_.gradientRect(r, ink(bottom), ink(top));
}

void Brush::roundRect(Rect r, float radius, Color c) {
    painter_.fillRoundedRect(r, radius, ink(c));
}

void Brush::strokeRoundRect(Rect r, float radius, float width, Color c) {
    painter_.strokeRoundedRect(r, radius, width, ink(c));
}

// Round shapes are made here rather than by the painter's own circles, so
// that the last edge of a fan meets the first exactly: translucent shapes
// (glows, auras, blush) would otherwise show a hairline where they close.
void Brush::fan(Vec2 center, Vec2 radii, Color inner, Color outer) {
    if (radii.x == 0.0f || radii.y == 0.0f) {
        return;
    }
    // The larger radius sets the step count, so the long side of a flat ellipse stays smooth.
    const std::vector<Vec2>& dirs =
        unitCircle(segmentsFor(std::max(std::fabs(radii.x), std::fabs(radii.y))));
    const Affine& t = painter_.current();
    float fade = painter_.alpha();
    Color innerInk = ink(inner);
    Color outerInk = ink(outer);
    // These vertices are submitted finished, so the painter's fade has to be in the colour before
    // it is packed into bytes.
    innerInk.a *= fade;
    outerInk.a *= fade;
    const Rgba8 in = Rgba8::of(innerInk);
    const Rgba8 out = Rgba8::of(outerInk);
    Vec2 mid = t.apply(center);
    std::size_t n = dirs.size();
    std::vector<PainterVertex>& v = scratch().vertices;
    v.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d0 = dirs[i];
        // The wrap makes the last triangle reuse direction 0 itself, not a nearly equal cosine and
        // sine of the full turn.
        Vec2 d1 = dirs[(i + 1) % n];
        v.push_back({mid, in});
        v.push_back({t.apply(center + Vec2{d0.x * radii.x, d0.y * radii.y}), out});
        v.push_back({t.apply(center + Vec2{d1.x * radii.x, d1.y * radii.y}), out});
    }
    painter_.drawTriangles(v);
}

void Brush::circle(Vec2 center, float radius, Color c) {
    fan(center, {radius, radius}, c, c);
}

void Brush::ring(Vec2 center, float radius, float width, Color c) {
    if (width <= 0.0f || radius <= 0.0f) {
        return;
    }
    // The width is shared equally between both sides of the radius: radius 1 and width 0.2 cover
    // 0.9 to 1.1. When the width is more than twice the radius the hole closes at 0 instead of
    // turning inside out.
    float inner = std::max(0.0f, radius - width * 0.5f);
    float outer = radius + width * 0.5f;
    const std::vector<Vec2>& dirs = unitCircle(segmentsFor(outer));
    std::size_t n = dirs.size();
    std::vector<Vec2>& strip = scratch().points;
    strip.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d0 = dirs[i];
        Vec2 d1 = dirs[(i + 1) % n];
        // Each step is a four-cornered piece cut into two triangles along the diagonal from d0
        // inside to d1 outside.
        strip.insert(strip.end(), {center + d0 * inner, center + d0 * outer, center + d1 * outer,
                                   center + d0 * inner, center + d1 * outer, center + d1 * inner});
    }
    mesh(strip, c);
}

void Brush::ellipse(Vec2 center, Vec2 radii, Color c) {
    fan(center, radii, c, c);
}

void Brush::radial(Vec2 center, float radius, Color inner, Color outer) {
    fan(center, {radius, radius}, inner, outer);
}

void Brush::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    painter_.fillTriangle(a, b, c, ink(color));
}

void Brush::polygon(std::span<const Vec2> convex, Color c) {
    painter_.fillPolygon(convex, ink(c));
}

void Brush::line(Vec2 from, Vec2 to, float width, Color c) {
    painter_.line(from, to, width, ink(c));
}

void Brush::polyline(std::span<const Vec2> points, float width, Color c) {
    painter_.polyline(points, width, ink(c));
}

void Brush::text(std::string_view s, Vec2 anchor, float size, Color c) {
    painter_.text(s, anchor, size, ink(c), TextAlign::Center, true);
}

void Brush::mesh(std::span<const Vec2> triangles, Color c) {
    // Rounds down to whole triangles, so 8 points draw two and the last two points are ignored.
    std::size_t n = triangles.size() / 3 * 3;
    if (n == 0) {
        return;
    }
    const Affine& t = painter_.current();
    Color inked = ink(c);
    inked.a *= painter_.alpha();
    const Rgba8 k = Rgba8::of(inked);
    std::vector<PainterVertex>& v = scratch().vertices;
    v.clear();
    for (std::size_t i = 0; i < n; ++i) {
        v.push_back({t.apply(triangles[i]), k});
    }
    painter_.drawTriangles(v);
}

// --- composite shapes ---

void Brush::ball(Vec2 center, float radius, const Shade& shade) {
    ballEllipse(center, {radius, radius}, shade);
}

void Brush::ballEllipse(Vec2 center, Vec2 radii, const Shade& shade) {
    // Mirrored radii are made positive first, so that adding the outline width enlarges the shape
    // and the light stays at the upper left.
    radii = {std::fabs(radii.x), std::fabs(radii.y)};
    float ow = outlineFor(std::min(radii.x, radii.y) * 2.0f);
    ellipse(center, radii + Vec2{ow, ow}, style_.outline);
    ellipse(center, radii, shade.dark);
    // The lit body sits up and to the left, leaving a shadowed rim at the bottom right.
    ellipse(center + Vec2{-0.05f * radii.x, 0.08f * radii.y}, radii * 0.88f, shade.base);
    Vec2 spot = center + Vec2{-0.36f * radii.x, 0.4f * radii.y};
    // The glow fades to the same colour at zero alpha, so it melts into the body without a visible
    // rim. The small highlight goes on last, over it.
    radial(spot, 0.42f * std::min(radii.x, radii.y), shade.light, shade.light.withAlpha(0.0f));
    ellipse(spot + Vec2{0.02f * radii.x, 0.05f * radii.y}, {0.15f * radii.x, 0.1f * radii.y},
            style_.highlight);
}

void Brush::box(Rect r, float radius, const Shade& shade) {
    if (r.w <= 0.0f || r.h <= 0.0f) {
        return;
    }
    float ow = outlineFor(std::min(r.w, r.h));
    roundRect(grown(r, ow), radius + ow, style_.outline);
    roundRect(r, radius, shade.dark);
    // The base colour starts 16% up, leaving the dark layer visible as a shadow along the bottom.
    // For a height of 10 it covers 1.6 to 10, and the light stripe below covers 6.4 to 8.1.
    float shadow = r.h * 0.16f;
    roundRect({r.x, r.y + shadow, r.w, r.h - shadow}, radius, shade.base);
    // The inset keeps the stripe away from the rounded corners. A box of width 1 with radius 1 has
    // an inset of 0.7 and a stripe of -0.4, which is skipped.
    float inset = std::max(radius * 0.7f, r.w * 0.06f);
    Rect stripe{r.x + inset, r.y + r.h * 0.64f, r.w - 2.0f * inset, r.h * 0.17f};
    if (stripe.w > 0.0f) {
        roundRect(stripe, stripe.h * 0.5f, shade.light.withAlpha(0.85f));
    }
}

void Brush::stick(Vec2 from, Vec2 to, float width, Color fill) {
    // Three times the width stands in for the shape's size, so the outline aims at 21% of the
    // width before the pixel limits apply.
    float ow = outlineFor(width * 3.0f);
    float half = width * 0.5f;
    // The whole outline, line and round ends, comes before any fill; drawn piece by piece, an
    // end's outline would cut across the filled line.
    line(from, to, width + 2.0f * ow, style_.outline);
    circle(from, half + ow, style_.outline);
    circle(to, half + ow, style_.outline);
    line(from, to, width, fill);
    circle(from, half, fill);
    circle(to, half, fill);
}

void Brush::arc(Vec2 center, float radius, float from, float to, float width, Color c) {
    float span = to - from;
    // Clamped as a float first: an odd span must not overflow the conversion.
    float wanted = std::ceil(std::fabs(span) / 360.0f * static_cast<float>(segmentsFor(radius)));
    // Steps follow the share of the full circle: 90 degrees of a 40-step circle takes 10. The
    // result stays between 2 and 48, and a NaN fails the comparison and gets 2.
    int n = wanted >= 2.0f ? static_cast<int>(std::min(wanted, 48.0f)) : 2;
    float inner = std::max(0.0f, radius - width * 0.5f);
    float outer = radius + width * 0.5f;
    std::vector<Vec2>& strip = scratch().points;
    strip.clear();
    for (int i = 0; i < n; ++i) {
        // The span keeps its sign here, so an arc whose end is below its start runs the other way
        // round.
        float a0 = from + span * static_cast<float>(i) / static_cast<float>(n);
        float a1 = from + span * static_cast<float>(i + 1) / static_cast<float>(n);
        Vec2 i0 = center + polar(a0, inner);
        Vec2 o0 = center + polar(a0, outer);
        Vec2 i1 = center + polar(a1, inner);
        Vec2 o1 = center + polar(a1, outer);
        strip.insert(strip.end(), {i0, o0, o1, i0, o1, i1});
    }
    mesh(strip, c);
}

void Brush::outlinedArc(Vec2 center, float radius, float from, float to, float width, Color fill) {
    float ow = outlineFor(width * 3.0f);
    Vec2 start = center + polar(from, radius);
    Vec2 end = center + polar(to, radius);
    // The ends are rounded with circles at the centre line, in the same order as in stick: all of
    // the outline, then all of the fill.
    arc(center, radius, from, to, width + 2.0f * ow, style_.outline);
    circle(start, width * 0.5f + ow, style_.outline);
    circle(end, width * 0.5f + ow, style_.outline);
    arc(center, radius, from, to, width, fill);
    circle(start, width * 0.5f, fill);
    circle(end, width * 0.5f, fill);
}

void Brush::outlinedPolyline(std::span<const Vec2> points, float width, Color fill) {
    float ow = outlineFor(width * 3.0f);
    polyline(points, width + 2.0f * ow, style_.outline);
    polyline(points, width, fill);
}

void Brush::star(Vec2 center, float outer, float inner, int points, float rotation, Color c) {
    if (points < 2) {
        return;
    }
    // Matches the array below, which holds six corners for each of 32 points.
    points = std::min(points, 32);
    float step = 360.0f / static_cast<float>(points);
    std::array<Vec2, 32 * 6> tris{};
    std::size_t n = 0;
    for (int i = 0; i < points; ++i) {
        // At rotation 0 the first tip points straight up. Five points give a step of 72, so that
        // tip is at 90 degrees with its valleys at 54 and 126, each shared with the neighbouring
        // tip.
        float tip = 90.0f + rotation + step * static_cast<float>(i);
        Vec2 p = center + polar(tip, outer);
        Vec2 left = center + polar(tip + step * 0.5f, inner);
        Vec2 right = center + polar(tip - step * 0.5f, inner);
        for (Vec2 v : {center, right, p, center, p, left}) {
            tris[n++] = v;
        }
    }
    // A star is not convex, so it goes to mesh as triangles from the centre and not to polygon.
    mesh(std::span<const Vec2>(tris.data(), n), c);
}

void Brush::shinyStar(Vec2 center, float outer, int points, float rotation, const Shade& shade) {
    float inner = outer * 0.5f;
    float ow = outlineFor(outer * 1.6f);
    // The tips are pushed out further than the valleys, because along a slanted edge the border is
    // thinner than the distance its tip has moved.
    star(center, outer + ow * 1.7f, inner + ow, points, rotation, style_.outline);
    star(center, outer, inner, points, rotation, shade.dark);
    star(center + Vec2{-0.03f * outer, 0.05f * outer}, outer * 0.86f, inner * 0.86f, points,
         rotation, shade.base);
    star(center + Vec2{-0.08f * outer, 0.12f * outer}, outer * 0.42f, inner * 0.4f, points,
         rotation, shade.light);
}

void Brush::glow(Vec2 center, float radius, Color c) {
    radial(center, radius, c, c.withAlpha(0.0f));
}

void Brush::sparkle(Vec2 center, float radius, Color c) {
    float w = radius * 0.24f;
    // The four-pointed shape is not convex as a whole, so it is made of two crossed diamonds that
    // are. With radius 1 each is 2 long and 0.48 wide.
    std::array<Vec2, 4> upright{center + Vec2{0, radius}, center + Vec2{w, 0},
                                center + Vec2{0, -radius}, center + Vec2{-w, 0}};
    std::array<Vec2, 4> flat{center + Vec2{radius, 0}, center + Vec2{0, -w},
                             center + Vec2{-radius, 0}, center + Vec2{0, w}};
    polygon(upright, c);
    polygon(flat, c);
}

void Brush::blob(Vec2 center, float radius, Color c) {
    // Uses three quarters of a circle's steps, so 20 become 15. The upper limit of 24 is also the
    // size of the array below.
    int n = std::clamp(segmentsFor(radius) * 3 / 4, 12, 24);
    std::array<Vec2, 24> ring{};
    for (int i = 0; i < n; ++i) {
        ring[i] = center + polar(360.0f * static_cast<float>(i) / static_cast<float>(n), radius);
    }
    polygon(std::span<const Vec2>(ring.data(), static_cast<std::size_t>(n)), c);
}

void Brush::dome(Vec2 base, Vec2 radii, Color c) {
    radii = {std::fabs(radii.x), std::fabs(radii.y)};
    // Half a circle needs half the steps. Both ends of the arc are stored, so n steps make n + 1
    // points, and the limit of 24 fits the array of 25.
    int n = std::clamp(segmentsFor(std::max(radii.x, radii.y)) / 2, 4, 24);
    std::array<Vec2, 25> arc{};
    for (int i = 0; i <= n; ++i) {
        float angle = 180.0f * static_cast<float>(i) / static_cast<float>(n);
        Vec2 d = polar(angle, 1.0f);
        arc[i] = base + Vec2{d.x * radii.x, d.y * radii.y};
    }
    // The polygon closes from the last point back to the first, which draws the flat edge through
    // base.
    polygon(std::span<const Vec2>(arc.data(), static_cast<std::size_t>(n) + 1), c);
}

void Brush::stripes(Rect r, float period, float width, float slant, Color c) {
    if (r.w <= 0.0f || r.h <= 0.0f || period <= 0.0f || width <= 0.0f) {
        return;
    }
    // How far a band's top is shifted sideways from its bottom; a negative slant leans it to the
    // left.
    float lean = slant * r.h;
    // Begins where a band's rightmost corner just touches the left edge, and ends where its
    // leftmost corner reaches the right one. For x 0, w 10, h 4, slant 0.5 and width 1 the lean is
    // 2 and the range is -3 to 10; a period of 2 then gives 7 bands, the last at 9.
    float start = r.x - std::max(0.0f, lean) - width;
    float end = r.x + r.w - std::min(0.0f, lean);
    int count = static_cast<int>((end - start) / period) + 1;
    // Bounds the work when the period is tiny against the rectangle.
    count = std::min(count, 256);
    for (int k = 0; k < count; ++k) {
        float x0 = start + period * static_cast<float>(k);
        std::array<Vec2, 4> band{Vec2{x0, r.y}, Vec2{x0 + width, r.y},
                                 Vec2{x0 + width + lean, r.y + r.h}, Vec2{x0 + lean, r.y + r.h}};
        std::array<Vec2, 8> half{};
        std::array<Vec2, 12> cut{};
        // Only the sides need cutting, since the bands already end at the rectangle's bottom and
        // top. Four corners become at most five after the first cut and six after the second,
        // within both arrays.
        std::size_t n = clipX(band.data(), band.size(), r.x, true, half.data());
        n = clipX(half.data(), n, r.x + r.w, false, cut.data());
        // A band wholly outside leaves fewer than three points and draws nothing.
        if (n >= 3) {
            polygon(std::span<const Vec2>(cut.data(), n), c);
        }
    }
}

void Brush::outlinedPolygon(std::span<const Vec2> convex, Color fill) {
    if (convex.size() < 3) {
        return;
    }
    Vec2 mid;
    for (Vec2 p : convex) {
        mid += p;
    }
    // The average of the corners lies inside a convex shape, so moving away from it is moving
    // outwards.
    mid = mid / static_cast<float>(convex.size());
    float extent = 0.0f;
    for (Vec2 p : convex) {
        extent = std::max(extent, (p - mid).length());
    }
    // Twice the farthest corner's distance serves as the shape's size for the outline.
    float ow = outlineFor(extent * 2.0f);
    std::array<Vec2, 32> grownPoints{};
    std::size_t n = std::min(convex.size(), grownPoints.size());
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d = convex[i] - mid;
        float len = d.length();
        // Moves the corner out by the outline width along its own direction: (1, 1) around (0, 0)
        // with 0.1 goes to about (1.07, 1.07). A corner lying on the middle has no direction and
        // stays, which avoids dividing by zero.
        grownPoints[i] = len > 0.0f ? convex[i] + d / len * ow : convex[i];
    }
    polygon(std::span<const Vec2>(grownPoints.data(), n), style_.outline);
    polygon(convex, fill);
}

}  // namespace engine
