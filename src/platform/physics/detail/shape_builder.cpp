/*
 * Turns a collider's local outline into a Box2D shape in the frame of the body that will hold it.
 * Each point goes from local space to the world and from there into the body frame; polygons are
 * then welded, wrapped in a convex hull and checked for area, since Box2D asserts on degenerate
 * input. A shape that fails gives null instead.
 */
#include "platform/physics/detail/shape_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
// Box2D welds corners closer than this and asserts when fewer than 3 remain.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Below this area Box2D's centroid computation asserts.
constexpr float kMinArea = 1e-6f;

bool finite(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Positive when o, a, b turn left: (0,0), (1,0), (1,1) gives 1. Zero means they lie on one line.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

// Andrew's monotone chain, counter-clockwise, collinear points dropped.
int convexHull(std::array<b2Vec2, ColliderShape::kMaxPoints>& pts, int n,
               std::array<b2Vec2, 2 * ColliderShape::kMaxPoints>& hull) {
    // Insertion sort by x, then y: at most 8 points.
    for (int i = 1; i < n; ++i) {
        b2Vec2 p = pts[i];
        int j = i - 1;
        for (; j >= 0 && (pts[j].x > p.x || (pts[j].x == p.x && pts[j].y > p.y)); --j) {
            pts[j + 1] = pts[j];
        }
        pts[j + 1] = p;
    }
    int k = 0;
    for (int i = 0; i < n; ++i) {
        // Drops the last corner while it makes a right turn or none, which leaves the lower edge
        // of the hull.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = pts[i];
    }
    // Walks back for the upper edge; the bound `lower` keeps it from removing corners of the
    // finished lower one.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = pts[i];
    }
    // The walk ends on its starting point, so the last entry is a repeat: a square leaves k at 5
    // and has 4 corners.
    return std::max(k - 1, 0);
}
}  // namespace

bool ShapeBuilder::makeConvex(const b2Vec2* points, int count, b2PolygonShape& out) {
    if (count < 3 || count > ColliderShape::kMaxPoints) {
        return false;
    }
    std::array<b2Vec2, ColliderShape::kMaxPoints> welded{};
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (!finite(points[i])) {
            return false;
        }
        bool unique = std::none_of(welded.begin(), welded.begin() + n, [&](b2Vec2 w) {
            return b2DistanceSquared(w, points[i]) < kWeldDistance * kWeldDistance;
        });
        if (unique) {
            welded[n++] = points[i];
        }
    }
    if (n < 3) {
        return false;
    }
    std::array<b2Vec2, 2 * ColliderShape::kMaxPoints> hull{};
    int m = convexHull(welded, n, hull);
    if (m < 3) {
        return false;
    }
    float area2 = 0.0f;
    for (int i = 1; i + 1 < m; ++i) {
        // Sums a fan of triangles from the first corner, each counted at twice its area: a unit
        // square gives 1 + 1 = 2, halved below.
        area2 += cross(hull[0], hull[i], hull[i + 1]);
    }
    if (0.5f * area2 <= kMinArea) {
        return false;
    }
    out.Set(hull.data(), m);
    return true;
}

const b2Shape* ShapeBuilder::build(const ColliderShape& shape, const Transform& transform,
                                   const b2Transform& bodyFrame) {
    auto toBody = [&](Vec2 local) {
        Vec3 w = transform.transformPoint(Vec3{local});
        return b2MulT(bodyFrame, b2Vec2(w.x, w.y));
    };
    if (shape.kind == ColliderShape::Kind::Circle) {
        Vec3 s = transform.lossyScale();
        // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 at scale (2,
        // -3) gives 1.5.
        float r = shape.radius * std::max(std::fabs(s.x), std::fabs(s.y));
        b2Vec2 c = toBody(shape.center);
        // Written as a negation so that a NaN radius is refused as well.
        if (!(r > 0.0f) || !std::isfinite(r) || !finite(c)) {
            return nullptr;
        }
        circle_.m_p = c;
        circle_.m_radius = r;
        return &circle_;
    }
    std::array<b2Vec2, ColliderShape::kMaxPoints> pts{};
    int n = std::clamp(shape.pointCount, 0, ColliderShape::kMaxPoints);
    for (int i = 0; i < n; ++i) {
        pts[static_cast<std::size_t>(i)] = toBody(shape.points[static_cast<std::size_t>(i)]);
    }
    // The result points into this builder, and the next build of the same kind overwrites it.
    return makeConvex(pts.data(), n, polygon_) ? &polygon_ : nullptr;
}

}  // namespace engine
