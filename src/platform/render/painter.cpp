/*
 * Turns shapes into triangles and passes them to the backend through drawTriangles; text goes to
 * drawText instead. Points are transformed by the top of a transform stack as they are emitted, so
 * a backend receives canvas coordinates. The primitives share one scratch buffer: each clears it,
 * fills it with emit() and draws it before returning. Round shapes choose their segment count from
 * their size on the canvas, not from their size in local units.
 */
#include "platform/render/painter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Rough glyph width of DejaVu Sans relative to its size, for backends that
// cannot measure text.
constexpr float kApproxGlyphWidth = 0.55f;

// Turns a negative size into the same area with a positive one: x = 10, w = -4 becomes x = 6, w =
// 4. The rounded shapes need this before they limit the radius by half the shorter side.
Rect normalized(Rect r) {
    if (r.w < 0.0f) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0.0f) {
        r.y += r.h;
        r.h = -r.h;
    }
    return r;
}

Vec2 leftNormal(Vec2 d) {
    return {-d.y, d.x};
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char ch : s) {
        // Bytes of the form 10xxxxxx continue a character and are skipped, so a two-byte letter
        // counts once.
        if ((ch & 0xC0u) != 0x80u) {
            ++n;
        }
    }
    return n;
}

// The outline of a rounded rectangle, corner by corner, each corner an arc of
// `perCorner` + 1 points (so two outlines with the same count pair up point by point).
void roundedOutline(Rect r, float radius, int perCorner, std::vector<Vec2>& out) {
    out.clear();
    // The centres follow the angle: corner 0 sweeps 0 to 90 degrees from the maximum x and y,
    // corner 1 sweeps 90 to 180, and so on. The radius must already fit the rectangle, and
    // perCorner must be at least 1 because it is a divisor.
    const Vec2 centers[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius},
                             {r.x + r.w - radius, r.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= perCorner; ++i) {
            float angle = (static_cast<float>(corner) +
                           static_cast<float>(i) / static_cast<float>(perCorner)) *
                          0.5f * kPi;
            out.push_back(centers[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
}

}  // namespace

// --- Affine ---

Affine Affine::operator*(const Affine& o) const {
    // The right-hand transform acts first. translate({10, 0}) * scale({2, 2}) takes x = 1 to 2 and
    // then to 12.
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine Affine::translate(Vec2 t) {
    Affine r;
    r.tx = t.x;
    r.ty = t.y;
    return r;
}

Affine Affine::rotate(float degrees) {
    float rad = degrees * kDegToRad;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    Affine r;
    r.a = cs;
    r.b = sn;
    r.c = -sn;
    r.d = cs;
    return r;
}

Affine Affine::scale(Vec2 s) {
    Affine r;
    r.a = s.x;
    r.d = s.y;
    return r;
}

float Affine::uniformScale() const {
    // The mean length of the two transformed axes: rotation and mirroring leave it unchanged, and
    // a scale of 2 by 4 gives 3. It is exact only when both axes scale alike.
    return 0.5f * (std::hypot(a, b) + std::hypot(c, d));
}

// --- Painter state ---

Painter::Painter() : stack_{Affine{}}, alphaStack_{1.0f} {}

void Painter::push(const Affine& t) {
    // The new transform is nested inside the current one, and the stack stores the finished
    // product, so emit() needs only the top entry.
    stack_.push_back(current() * t);
}

void Painter::pop() {
    // The base transform stays, so an unbalanced pop cannot empty the stack.
    if (stack_.size() > 1) {
        stack_.pop_back();
    }
}

void Painter::pushAlpha(float a) {
    // Nested fades multiply: 0.5 inside 0.5 gives 0.25. Clamping keeps an inner fade from making
    // things more opaque than the outer one allows.
    alphaStack_.push_back(alpha() * clamp01(a));
}

void Painter::popAlpha() {
    if (alphaStack_.size() > 1) {
        alphaStack_.pop_back();
    }
}

int Painter::circleSegments(float radiusPx) {
    constexpr int kMin = 8;
    constexpr int kMax = 96;
    radiusPx = std::fabs(radiusPx);
    // Written as a negation so that NaN also takes the minimum instead of reaching the integer
    // conversion below.
    if (!(radiusPx > 1.0f)) {
        return kMin;
    }
    // Enough segments that the chord strays at most a third of a pixel from the circle.
    float step = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.33f / radiusPx));
    // A radius of 100 pixels gives a step of about 0.1625 radians and so 39 segments, which the
    // next line rounds up to 40.
    int n = static_cast<int>(std::ceil(2.0f * kPi / step));
    n = (n + 3) / 4 * 4;  // a multiple of four keeps the circle symmetric
    return std::clamp(n, kMin, kMax);
}

Color Painter::faded(Color c) const {
    return c.withAlpha(c.a * alpha());
}

void Painter::emit(Vec2 p0, Vec2 p1, Vec2 p2, Rgba8 c0, Rgba8 c1, Rgba8 c2) {
    // Appends only; the calling primitive clears the buffer beforehand and draws it afterwards.
    const Affine& t = current();
    scratch_.push_back({t.apply(p0), c0});
    scratch_.push_back({t.apply(p1), c1});
    scratch_.push_back({t.apply(p2), c2});
}

// --- primitives ---

void Painter::fillRect(Rect r, Color c) {
    gradientRect(r, c, c);
}

void Painter::gradientRect(Rect r, Color c0, Color c1) {
    if (r.w == 0.0f || r.h == 0.0f) {
        return;
    }
    scratch_.clear();
    Vec2 tl{r.x, r.y};
    Vec2 tr{r.x + r.w, r.y};
    Vec2 br{r.x + r.w, r.y + r.h};
    Vec2 bl{r.x, r.y + r.h};
    // c0 belongs to the edge at r.y, whichever way y points. Under the camera's transform, which
    // flips y, that edge is the lower one on the canvas.
    const Rgba8 top = ink(c0);
    const Rgba8 bottom = ink(c1);
    emit(tl, tr, br, top, top, bottom);
    emit(tl, br, bl, top, bottom, bottom);
    drawTriangles(scratch_);
}

void Painter::fillRoundedRect(Rect r, float radius, Color c) {
    r = normalized(r);
    // Half the shorter side is the largest radius at which opposite corners do not overlap; at
    // that limit the short ends become half circles.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(r.w, r.h));
    if (radius <= 0.0f) {
        fillRect(r, c);
        return;
    }
    if (r.w == 0.0f || r.h == 0.0f) {
        return;
    }
    // A quarter of the full circle's segments per corner, at the scale it will be drawn.
    int perCorner = std::max(2, circleSegments(radius * current().uniformScale()) / 4);
    roundedOutline(r, radius, perCorner, outline_);
    // The outline has its own buffer because fillPolygon clears the scratch buffer before it reads
    // the points.
    fillPolygon(outline_, c);
}

void Painter::strokeRoundedRect(Rect r, float radius, float width, Color c) {
    r = normalized(r);
    if (width <= 0.0f) {
        return;
    }
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(r.w, r.h));
    float half = 0.5f * width;
    Rect outerRect{r.x - half, r.y - half, r.w + width, r.h + width};
    // The stroke is centred on the edge, half of it inwards. If it is wider than the rectangle,
    // the inner size stops at 0 and the hole collapses onto the centre instead of turning inside
    // out.
    float innerW = std::max(0.0f, r.w - width);
    float innerH = std::max(0.0f, r.h - width);
    Rect innerRect{r.center().x - innerW * 0.5f, r.center().y - innerH * 0.5f, innerW, innerH};
    float outerRadius = radius + half;
    // The inner corner loses half the width: radius 10 with width 6 gives 13 outside and 7 inside.
    // A stroke at least twice as wide as the radius has sharp inner corners, whose points
    // coincide.
    float innerRadius = std::clamp(radius - half, 0.0f, 0.5f * std::min(innerW, innerH));
    // Both outlines take their count from the larger outer radius. They must share it, since the
    // loop below joins them by index.
    int perCorner = std::max(1, circleSegments(outerRadius * current().uniformScale()) / 4);
    if (radius <= 0.0f) {
        // Square corners stay square on both sides of the stroke.
        outerRadius = 0.0f;
        perCorner = 1;
    }
    std::vector<Vec2>& outer = outline_;
    std::vector<Vec2>& inner = innerOutline_;
    roundedOutline(outerRect, outerRadius, perCorner, outer);
    roundedOutline(innerRect, innerRadius, perCorner, inner);
    scratch_.clear();
    const Rgba8 k = ink(c);
    for (std::size_t i = 0; i < outer.size(); ++i) {
        // Wrapping to point 0 closes the band between the last corner and the first.
        std::size_t j = (i + 1) % outer.size();
        emit(outer[i], outer[j], inner[j], k, k, k);
        emit(outer[i], inner[j], inner[i], k, k, k);
    }
    drawTriangles(scratch_);
}

void Painter::fillCircle(Vec2 center, float radius, Color c) {
    fillEllipse(center, {radius, radius}, c);
}

void Painter::fillEllipse(Vec2 center, Vec2 radii, Color c) {
    // Only zero is turned away. A negative radius mirrors the ring and gives the same ellipse,
    // which is why the segment count uses absolute values.
    if (radii.x == 0.0f || radii.y == 0.0f) {
        return;
    }
    // The longer radius sets the count, so a flat ellipse is still smooth along its wide side.
    int n =
        circleSegments(std::max(std::fabs(radii.x), std::fabs(radii.y)) * current().uniformScale());
    scratch_.clear();
    const Rgba8 k = ink(c);
    Vec2 prev = center + Vec2{radii.x, 0.0f};
    for (int i = 1; i <= n; ++i) {
        // The last point is the first one again, exactly: no hairline where the ring closes.
        float angle = i == n ? 0.0f : 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        Vec2 next = center + Vec2{std::cos(angle) * radii.x, std::sin(angle) * radii.y};
        emit(center, prev, next, k, k, k);
        prev = next;
    }
    drawTriangles(scratch_);
}

void Painter::radialGradient(Vec2 center, float radius, Color inner, Color outer) {
    if (radius == 0.0f) {
        return;
    }
    int n = circleSegments(std::fabs(radius) * current().uniformScale());
    scratch_.clear();
    const Rgba8 in = ink(inner);
    const Rgba8 out = ink(outer);
    Vec2 prev = center + Vec2{radius, 0.0f};
    for (int i = 1; i <= n; ++i) {
        // The last point is the first one again, exactly: no hairline where the ring closes.
        float angle = i == n ? 0.0f : 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        Vec2 next = center + Vec2{std::cos(angle), std::sin(angle)} * radius;
        // The inner colour sits on the shared centre and the outer one on the rim, and the
        // backend's blending across each triangle makes the gradient.
        emit(center, prev, next, in, out, out);
        prev = next;
    }
    drawTriangles(scratch_);
}

void Painter::strokeCircle(Vec2 center, float radius, float width, Color c) {
    if (width <= 0.0f || radius <= 0.0f) {
        return;
    }
    float outerR = radius + 0.5f * width;
    // A stroke wider than the diameter fills the middle: radius 3 with width 8 gives an outer
    // radius of 7 and an inner one of 0, a full disc.
    float innerR = std::max(0.0f, radius - 0.5f * width);
    int n = circleSegments(outerR * current().uniformScale());
    scratch_.clear();
    const Rgba8 k = ink(c);
    for (int i = 0; i < n; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        float a1 =
            i + 1 == n ? 0.0f : 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
        Vec2 d0{std::cos(a0), std::sin(a0)};
        Vec2 d1{std::cos(a1), std::sin(a1)};
        emit(center + d0 * outerR, center + d1 * outerR, center + d1 * innerR, k, k, k);
        emit(center + d0 * outerR, center + d1 * innerR, center + d0 * innerR, k, k, k);
    }
    drawTriangles(scratch_);
}

void Painter::fillTriangle(Vec2 p0, Vec2 p1, Vec2 p2, Color c) {
    scratch_.clear();
    const Rgba8 k = ink(c);
    emit(p0, p1, p2, k, k, k);
    drawTriangles(scratch_);
}

void Painter::fillPolygon(std::span<const Vec2> points, Color c) {
    if (points.size() < 3) {
        return;
    }
    scratch_.clear();
    const Rgba8 k = ink(c);
    // Fans out from the first point, so n points give n - 2 triangles. This matches the outline
    // only if every other point can be seen from the first, as in a convex polygon.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        emit(points[0], points[i], points[i + 1], k, k, k);
    }
    drawTriangles(scratch_);
}

void Painter::line(Vec2 from, Vec2 to, float width, Color c) {
    Vec2 pts[2] = {from, to};
    polyline(pts, width, c);
}

void Painter::polyline(std::span<const Vec2> points, float width, Color c) {
    if (points.size() < 2 || width <= 0.0f) {
        return;
    }
    float half = 0.5f * width;
    scratch_.clear();
    const Rgba8 k = ink(c);
    Vec2 prevNormal;
    bool havePrev = false;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 d = points[i + 1] - points[i];
        float len = d.length();
        // A repeated point has no direction, and dividing by its length would give NaN. Skipping
        // it keeps the previous normal, so the joint is still bevelled at the next real segment.
        if (len <= 0.0f) {
            continue;
        }
        // Half the width, at right angles to the segment; adding and subtracting it gives the
        // quad's two long sides.
        Vec2 n = leftNormal(d / len) * half;
        Vec2 a = points[i];
        Vec2 b = points[i + 1];
        emit(a + n, b + n, b - n, k, k, k);
        emit(a + n, b - n, a - n, k, k, k);
        if (havePrev) {
            // A bevel on the outer side of the turn closes the gap between the two quads.
            float turn = cross(prevNormal, n);
            // Going along +x and then +y, the normals are (0, h) and (-h, 0) and the cross product
            // is h * h, above zero. The gap then lies on the side away from the normals, so they
            // are subtracted. A straight joint gives 0 and needs no bevel.
            if (turn > 0.0f) {
                emit(a, a - prevNormal, a - n, k, k, k);
            } else if (turn < 0.0f) {
                emit(a, a + prevNormal, a + n, k, k, k);
            }
        }
        prevNormal = n;
        havePrev = true;
    }
    // Nothing was emitted if all the points coincide.
    if (!scratch_.empty()) {
        drawTriangles(scratch_);
    }
}

void Painter::text(std::string_view s, Vec2 anchor, float sizePx, Color c, TextAlign align,
                   bool bold) {
    if (s.empty() || sizePx <= 0.0f) {
        return;
    }
    const Affine& t = current();
    // Only the anchor and the size are transformed; a rotation moves the anchor but is not passed
    // on to the backend.
    drawText(s, t.apply(anchor), sizePx * t.uniformScale(), faded(c), align, bold);
}

Vec2 Painter::measureText(std::string_view s, float sizePx, bool bold) {
    // An estimate in the caller's units, with no transform applied: four characters at size 20
    // give 4 * 20 * 0.55 = 44, or 48.4 in bold.
    float width = static_cast<float>(utf8Length(s)) * sizePx * kApproxGlyphWidth;
    if (bold) {
        width *= 1.1f;
    }
    return {width, sizePx};
}

}  // namespace engine
