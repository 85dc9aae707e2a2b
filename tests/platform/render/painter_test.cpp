/*
 * Checks the geometry and colours a Painter hands to its backend, without rendering anything. The
 * tests push transforms or alpha, draw a shape, then read back the vertices, texts and call count
 * that the recording painter kept. Pushes have to come before the drawing they affect, because
 * recorded vertices already hold transformed positions and faded colours. Records pile up within a
 * test, and the painter tests each use a fresh recorder. The last two tests cover the camera's
 * mapping and the art lookup, which rest on shared engine and registry state and so reset it
 * first.
 */
#include "platform/render/painter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/camera.hpp"
#include "support/platform/recording_painter.hpp"

namespace engine {
namespace {

using testing::RecordingPainter;

constexpr float kEps = 1e-3f;

// Compares by component with a tolerance, since rotations and scales in float seldom give exact
// values.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
}

// Each primitive, drawn once at scale 1 under a 50% alpha: how many
// triangles it makes and that every vertex carries the faded colour.
struct PrimitiveCase {
    const char* name;
    // Gets the colour as an argument, so the test knows which one to expect, faded, on the
    // vertices.
    std::function<void(Painter&, Color)> draw;
    std::size_t triangles;  // 0: at least one
};

// GoogleTest finds this through the type's namespace and prints the case's name on failure,
// instead of the raw bytes of the struct.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

// An alpha other than 1 tells multiplying from replacing: under a pushed 0.5 the vertices must
// carry 0.8 * 0.5 = 0.4, not 0.5.
const Color kRed{1.0f, 0.0f, 0.0f, 0.8f};

class PainterPrimitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PainterPrimitive, MakesTrianglesInOneBatchWithAlphaApplied) {
    const PrimitiveCase& pc = GetParam();
    RecordingPainter p;
    p.pushAlpha(0.5f);
    pc.draw(p, kRed);
    // The vertices form a plain triangle list, three to a triangle with none shared, so a
    // remainder would mean a broken triangle.
    ASSERT_EQ(p.vertices.size() % 3, 0u);
    if (pc.triangles == 0) {
        EXPECT_GT(p.triangles(), 0u);
    } else {
        EXPECT_EQ(p.triangles(), pc.triangles);
    }
    // However many triangles a shape needs, it must reach the backend as one call; a shape sent in
    // pieces would fail here.
    EXPECT_EQ(p.calls, 1);
    for (const PainterVertex& v : p.vertices) {
        EXPECT_EQ(v.rgba, Rgba8::of(kRed.withAlpha(0.4f))) << pc.name;
    }
}

// Has to stand above the cases that read it, because namespace-scope objects in one source file
// are initialised in the order they are defined.
const int kSeg20 = Painter::circleSegments(20.0f);

INSTANTIATE_TEST_SUITE_P(
    All, PainterPrimitive,
    ::testing::Values(PrimitiveCase{"rect",
                                    [](Painter& p, Color c) {
                                        p.fillRect({0, 0, 10, 5}, c);
                                    },
                                    2},
                      PrimitiveCase{"triangle",
                                    [](Painter& p, Color c) {
                                        p.fillTriangle({0, 0}, {1, 0}, {0, 1}, c);
                                    },
                                    1},
                      PrimitiveCase{
                          "polygon",
                          [](Painter& p, Color c) {
                              // A convex outline of n points splits into n - 2 triangles, so these
                              // 5 points give 3.
                              const Vec2 pts[5] = {{0, 0}, {2, 0}, {3, 1}, {1, 3}, {-1, 1}};
                              p.fillPolygon(pts, c);
                          },
                          3},
                      PrimitiveCase{"circle",
                                    [](Painter& p, Color c) {
                                        p.fillCircle({5, 5}, 20, c);
                                    },
                                    static_cast<std::size_t>(kSeg20)},
                      PrimitiveCase{"ellipse",
                                    [](Painter& p, Color c) {
                                        // The count expected is that of radius 20, the larger of
                                        // the two, so the long side of a flat ellipse stays as
                                        // smooth as a circle's.
                                        p.fillEllipse({5, 5}, {20, 4}, c);
                                    },
                                    static_cast<std::size_t>(kSeg20)},
                      PrimitiveCase{"ring",
                                    [](Painter& p, Color c) {
                                        // Radius 19 with width 2 puts the outer edge at 19 + 1 =
                                        // 20, hence the segment count for 20. Each segment is a
                                        // band between the inner and outer edge, which takes two
                                        // triangles.
                                        p.strokeCircle({0, 0}, 19, 2, c);
                                    },
                                    static_cast<std::size_t>(2 * kSeg20)},
                      PrimitiveCase{"line",
                                    [](Painter& p, Color c) {
                                        p.line({0, 0}, {10, 0}, 2, c);
                                    },
                                    2},
                      PrimitiveCase{"polyline with one bevel",
                                    [](Painter& p, Color c) {
                                        // Two segments of two triangles each, plus one triangle
                                        // that fills the wedge at the corner (10, 0), make 5.
                                        const Vec2 pts[3] = {{0, 0}, {10, 0}, {10, 10}};
                                        p.polyline(pts, 2, c);
                                    },
                                    5},
                      PrimitiveCase{"rounded rect",
                                    [](Painter& p, Color c) {
                                        p.fillRoundedRect({0, 0, 100, 50}, 10, c);
                                    },
                                    0},
                      PrimitiveCase{"rounded stroke",
                                    [](Painter& p, Color c) {
                                        p.strokeRoundedRect({0, 0, 100, 50}, 10, 3, c);
                                    },
                                    0}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so "rounded rect"
        // becomes "rounded_rect". The names must still differ from one another after the
        // replacement.
        std::string n = info.param.name;
        for (char& ch : n) {
            // The cast matters because std::isalnum is undefined for negative values, which a
            // plain char can hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

// Shapes without area: no width, no radius, a line with equal ends, no points, two points for a
// polygon, a ring of zero width and an empty text. Not even an empty batch may reach the backend.
TEST(Painter, DegenerateShapesDrawNothing) {
    RecordingPainter p;
    p.fillRect({0, 0, 0, 10}, kRed);
    p.fillCircle({0, 0}, 0, kRed);
    p.line({1, 1}, {1, 1}, 2, kRed);
    p.polyline({}, 2, kRed);
    const Vec2 two[2] = {{0, 0}, {1, 1}};
    p.fillPolygon(two, kRed);
    p.strokeCircle({0, 0}, 5, 0, kRed);
    p.text("", {0, 0}, 20, kRed);
    EXPECT_EQ(p.calls, 0);
    EXPECT_TRUE(p.texts.empty());
}

TEST(Painter, TransformsComposeInnermostFirst) {
    RecordingPainter p;
    p.push(Affine::translate({100, 50}));
    // The transform pushed last acts first: (10, 5) is scaled to (20, -10), then moved to (120,
    // 40). The other order would give (220, -110). The negative y scale turns the shape over, so
    // the test compares extremes rather than particular corners.
    p.push(Affine::scale({2, -2}));
    p.fillRect({0, 0, 10, 5}, kRed);
    ASSERT_EQ(p.triangles(), 2u);
    // The rect's corners (0,0) and (10,5) land at (100,50) and (120,40).
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const PainterVertex& v : p.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR(minX, 100, kEps);
    EXPECT_NEAR(maxX, 120, kEps);
    EXPECT_NEAR(minY, 40, kEps);
    EXPECT_NEAR(maxY, 50, kEps);
    p.pop();
    p.pop();
    p.pop();  // one too many: the base transform stays
    expectNear(p.current().apply({3, 4}), {3, 4});
}

TEST(Painter, AffineProductAppliesRightOperandFirst) {
    Affine a = Affine::translate({5, 0});
    Affine r = Affine::rotate(90);
    // The right operand turns (1, 0) to (0, 1) and the left one moves it to (5, 1). Swapped, the
    // point moves to (6, 0) first and then turns to (0, 6). Angles are in degrees, and a positive
    // one takes +x towards +y.
    expectNear((a * r).apply({1, 0}), {5, 1});
    expectNear((r * a).apply({1, 0}), {0, 6});
    // The uniform scale is the mean of the two axis lengths, (2 + 4) / 2 = 3. The next check shows
    // that neither a rotation nor a mirrored axis changes it, so sizes derived from it stay
    // positive.
    EXPECT_NEAR((Affine::scale({2, 4})).uniformScale(), 3.0f, kEps);
    EXPECT_NEAR((Affine::rotate(33) * Affine::scale({-3, 3})).uniformScale(), 3.0f, kEps);
}

TEST(Painter, AlphaStackMultipliesAndRestores) {
    RecordingPainter p;
    p.pushAlpha(0.5f);
    p.pushAlpha(0.5f);
    EXPECT_NEAR(p.alpha(), 0.25f, kEps);
    p.popAlpha();
    EXPECT_NEAR(p.alpha(), 0.5f, kEps);
    p.popAlpha();
    // One pop more than there were pushes: the base alpha of 1 must stay in place.
    p.popAlpha();
    EXPECT_NEAR(p.alpha(), 1.0f, kEps);
}

// The shapes are drawn (the loops below would pass over nothing) and every
// vertex takes the colour of its edge, or of the centre.
TEST(Painter, GradientsColourTheirVertices) {
    RecordingPainter p;
    Color top = Color::hex(0xff0000);
    Color bottom = Color::hex(0x0000ff);
    p.gradientRect({0, 10, 4, 20}, top, bottom);
    ASSERT_EQ(p.triangles(), 2u) << "the rectangle is drawn";
    // The two triangles share a diagonal, so one has two top corners and the other has one: three
    // vertices in each colour.
    EXPECT_EQ(p.verticesIn(top), 3u);
    EXPECT_EQ(p.verticesIn(bottom), 3u);
    for (const PainterVertex& v : p.vertices) {
        EXPECT_TRUE(v.position.y == 10 || v.position.y == 30) << v.position.y;
        // The rectangle runs from y = 10 to 30, so its middle at 20 tells the top edge from the
        // bottom one.
        EXPECT_EQ(v.rgba, Rgba8::of(v.position.y < 20 ? top : bottom)) << v.position.y;
    }
    // The recorder keeps adding to its list; without this the six vertices of the rectangle would
    // be counted into the disc.
    p.vertices.clear();
    p.radialGradient({0, 0}, 10, top, bottom);
    const auto segments = static_cast<std::size_t>(Painter::circleSegments(10));
    ASSERT_EQ(p.triangles(), segments) << "the disc is drawn, a triangle per segment";
    EXPECT_EQ(p.verticesIn(top), segments) << "each triangle has the centre";
    for (const PainterVertex& v : p.vertices) {
        bool atCenter = v.position.length() < kEps;
        EXPECT_EQ(v.rgba, Rgba8::of(atCenter ? top : bottom));
        if (!atCenter) {
            EXPECT_NEAR(v.position.length(), 10, kEps);
        }
    }
}

// Smoothness must follow the size on the canvas: radius 5 under a scale of 10 needs the segments
// of radius 50, or enlarged circles would show their corners.
TEST(Painter, CircleSegmentsFollowTheTransformedRadius) {
    RecordingPainter p;
    p.push(Affine::scale({10, 10}));
    p.fillCircle({0, 0}, 5, kRed);
    EXPECT_EQ(p.triangles(), static_cast<std::size_t>(Painter::circleSegments(50)));
    for (const PainterVertex& v : p.vertices) {
        EXPECT_LE(v.position.length(), 50 + kEps);
    }
    int previous = 0;
    // The radii must be listed in rising order, as each count is compared with the one before. The
    // extremes, 0 and a million, check that the count stays within 8 to 96.
    for (float r : {0.0f, 1.0f, 4.0f, 20.0f, 100.0f, 1000.0f, 1e6f}) {
        int n = Painter::circleSegments(r);
        EXPECT_GE(n, previous);
        EXPECT_GE(n, 8);
        EXPECT_LE(n, 96);
        previous = n;
    }
}

TEST(Painter, LineWidthIsInCurrentCoordinates) {
    RecordingPainter p;
    p.push(Affine::scale({3, 3}));
    p.line({0, 0}, {10, 0}, 2, kRed);
    ASSERT_EQ(p.triangles(), 2u) << "the line is drawn, as a band of two triangles";
    float left = 1e9f;
    float right = -1e9f;
    int above = 0;
    for (const PainterVertex& v : p.vertices) {
        // Half of the width 2, times the scale 3, puts both edges 3 away from the line.
        EXPECT_NEAR(std::fabs(v.position.y), 3.0f, kEps);
        // Adds 1 for a vertex above the line. Of the six vertices three must be above, so the band
        // is not shifted to one side.
        above += v.position.y > 0.0f;
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
    }
    EXPECT_EQ(above, 3) << "as wide on either side of the line";
    EXPECT_NEAR(left, 0.0f, kEps);
    EXPECT_NEAR(right, 30.0f, kEps) << "as long as the scaled line";
}

TEST(Painter, TextAnchorAndSizeGoThroughTheTransform) {
    RecordingPainter p;
    p.push(Affine::translate({640, 360}) * Affine::scale({2, -2}));
    p.pushAlpha(0.5f);
    p.text("Hello", {10, 5}, 12, Color::white());
    ASSERT_EQ(p.texts.size(), 1u);
    // (10, 5) becomes (10 * 2 + 640, 5 * -2 + 360) = (660, 350). The size doubles from 12 to 24
    // and stays positive although y is flipped.
    expectNear(p.texts[0].anchor, {660, 350});
    EXPECT_NEAR(p.texts[0].size, 24, kEps);
    EXPECT_NEAR(p.texts[0].color.a, 0.5f, kEps);
    Vec2 wide = p.measureText("abcd", 20);
    Vec2 narrow = p.measureText("ab", 20);
    EXPECT_GT(wide.x, narrow.x);
    // Measuring answers in current coordinates: the height is the 20 asked for, not 40, though a
    // scale of 2 is still pushed.
    EXPECT_NEAR(wide.y, 20, kEps);
}

TEST(Camera, MapsWorldToCanvasAroundItsObject) {
    Engine& e = Engine::reset();
    Scene& scene = e.scenes().openNow("cam", 0, [](Scene& s) {
        GameObject& cam = s.createObject("Camera");
        cam.transform().setPosition({10, 5, -10});
        cam.addComponent<Camera>();
    });
    Camera* cam = Camera::main(scene);
    ASSERT_NE(cam, nullptr);
    expectNear(cam->worldToCanvasPoint({10, 5}), {640, 360});
    // Half the view is 9 units on 360 pixels, so 40 pixels per unit. World y points up and canvas
    // y down, so 9 units above the camera is row 0.
    expectNear(cam->worldToCanvasPoint({10, 14}), {640, 0});
    expectNear(cam->worldToCanvasPoint({10 + 16, 5 - 9}), {1280, 720});
    // The rectangle starts at its lowest world corner: 10 - 16 = -6 and 5 - 9 = -4, with the
    // camera in the middle of 32 by 18 units.
    Rect view = cam->visibleWorldRect();
    EXPECT_NEAR(view.x, -6, kEps);
    EXPECT_NEAR(view.y, -4, kEps);
    EXPECT_NEAR(view.w, 32, kEps);
    EXPECT_NEAR(view.h, 18, kEps);
    // A disabled camera must not be picked as the main one, so callers have to be ready for null
    // even when the scene holds a camera.
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
}

TEST(ArtRegistry, FindsDefinedPaintersByName) {
    ArtRegistry::clear();
    EXPECT_EQ(ArtRegistry::find("candy"), nullptr);
    int calls = 0;
    ArtRegistry::define("candy", [&calls](Painter&, const ArtContext&) { ++calls; });
    const ArtPainter* art = ArtRegistry::find("candy");
    ASSERT_NE(art, nullptr);
    // Names match whole; the beginning of a defined name finds nothing.
    EXPECT_EQ(ArtRegistry::find("cand"), nullptr);
    ArtRegistry::clear();
    EXPECT_EQ(ArtRegistry::find("candy"), nullptr);
}

}  // namespace
}  // namespace engine
