/*
 * Draws small scenes through SceneRenderer into a painter that logs its calls, then checks what
 * was drawn, in which order and where. The fixture opens a scene with one camera at the world
 * origin; tests add sprites, whose art notes its name, canvas origin and size instead of drawing
 * shapes, and then call draw(). World drawing therefore shows in the fixture's lists, while
 * clears, layers, text and triangles show in the painter's log. These records grow over repeated
 * draws, so a test that draws twice clears what it checks again.
 */
#include "platform/render/scene_renderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/screen_blur.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/trail_renderer.hpp"

namespace engine {
namespace {

// Writes down the order of what the scene renderer asks for: clears,
// layers, triangles (with their colour) and art calls (through the fixture).
class RecordingPainter : public Painter {
  public:
    // Vertices from successive batches run together, while the log gets one entry per batch
    // whatever its size.
    void drawTriangles(std::span<const PainterVertex> v) override {
        vertices.insert(vertices.end(), v.begin(), v.end());
        log.push_back("triangles");
    }
    void drawText(std::string_view s, Vec2, float, Color, TextAlign, bool) override {
        log.push_back("text " + std::string(s));
    }
    void beginLayer() override { log.push_back("beginLayer"); }
    void endLayer(float strength) override {
        log.push_back("endLayer");
        blurStrength = strength;
    }
    void clear(Color c) override {
        log.push_back("clear");
        clearColor = c;
    }

    std::vector<std::string> log;
    std::vector<PainterVertex> vertices;
    Color clearColor;
    // Negative until a layer ends, so an unused layer cannot pass for one with zero blur.
    float blurStrength = -1.0f;
};

constexpr float kEps = 1e-3f;

class SceneRendererTest : public ::testing::Test {
  protected:
    // The camera sits at x = 0, y = 0, so the world origin lands on the canvas centre (640,360),
    // which the expected positions below start from.
    void SetUp() override {
        engine_ = &Engine::instance();
        scene_ = &engine_->scenes().openNow("render", 0, [this](Scene& s) {
            GameObject& cam = s.createObject("Main Camera");
            cam.transform().setPosition({0, 0, -10});
            camera_ = &cam.addComponent<Camera>();
            camera_->backgroundColor = Color::hex(0x123456);
        });
    }

    // A sprite whose art writes its name (and where its origin lands) when drawn.
    SpriteRenderer& sprite(const std::string& name, Vec2 pos, int order = 0, Vec2 size = {1, 1}) {
        GameObject& o = scene_->createObject(name);
        o.transform().setPosition(pos);
        auto& r = o.addComponent<SpriteRenderer>(name, size);
        r.sortingOrder = order;
        // Art is looked up by name, so sprites in one test need different names to be told apart
        // in the drawn list.
        ArtRegistry::define(name, [this, name](Painter& p, const ArtContext& ctx) {
            drawn.push_back(name);
            // Passing the local origin through the current transform tells where the renderer
            // placed the object on the canvas.
            origins.push_back(p.current().apply({0, 0}));
            contexts.push_back(ctx.size);
        });
        return r;
    }

    void draw() {
        // A new renderer for each draw carries nothing over from the last one; its sprite count is
        // copied out before it goes away.
        SceneRenderer renderer(painter);
        for (auto& o : overlays) {
            renderer.addOverlay(o);
        }
        renderer.draw(*scene_);
        lastCount = renderer.lastSpriteCount();
    }

    Engine* engine_ = nullptr;
    Scene* scene_ = nullptr;
    Camera* camera_ = nullptr;
    RecordingPainter painter;
    std::vector<SceneRenderer::Overlay> overlays;
    std::vector<std::string> drawn;
    std::vector<Vec2> origins;
    std::vector<Vec2> contexts;
    std::size_t lastCount = 0;
};

TEST_F(SceneRendererTest, DrawsBySortingOrderThenSceneOrder) {
    sprite("front", {0, 0}, 5);
    sprite("backA", {1, 0}, -1);
    sprite("middle", {2, 0}, 0);
    sprite("backB", {3, 0}, -1);
    draw();
    // The two sprites at order -1 keep the order they were created in, so ties are stable and do
    // not flicker.
    EXPECT_EQ(drawn, (std::vector<std::string>{"backA", "backB", "middle", "front"}));
    ASSERT_FALSE(painter.log.empty());
    // The background has to come first or it would cover the world.
    EXPECT_EQ(painter.log.front(), "clear");
    EXPECT_EQ(painter.clearColor, Color::hex(0x123456));
}

// The camera sees x in [-16, 16] and y in [-9, 9].
struct CullCase {
    const char* name;
    Vec2 position;
    Vec2 size;
    Vec3 parentScale;
    float rotation;
    bool visible;
};

// Joins the scene fixture with the table's parameter, so each row gets its own scene and camera.
class SceneRendererCulling : public SceneRendererTest,
                             public ::testing::WithParamInterface<CullCase> {};

TEST_P(SceneRendererCulling, LeavesOutWhatTheCameraCannotSee) {
    const CullCase& c = GetParam();
    GameObject& parent = scene_->createObject("parent");
    parent.transform().setLocalScale(c.parentScale);
    SpriteRenderer& s = sprite("thing", c.position, 0, c.size);
    s.gameObject().setParent(&parent, true);
    s.transform().setRotation(c.rotation);
    draw();
    // The art call and the renderer's own count must agree: a culled sprite is neither drawn nor
    // counted.
    EXPECT_EQ(drawn.size(), c.visible ? 1u : 0u) << c.name;
    EXPECT_EQ(lastCount, c.visible ? 1u : 0u);
}

void PrintTo(const CullCase& c, std::ostream* os) {
    *os << c.name;
}

// Half the final width decides. At x 16.4 a unit sprite starts at 15.9 and shows; at 16.6 it
// starts at 16.1 and does not. Width 9 at x 20 reaches 15.5. A parent scale of 8 brings the edge
// from 18.5 to 15, and -8 must do the same, so the extent needs the scale's absolute value. The
// turned sprite at y 9.9 would end at 9.85 if its rotation were ignored, but a quarter turn stands
// its length of 4 upright and brings it down to 7.9.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneRendererCulling,
    ::testing::Values(CullCase{"centre", {0, 0}, {1, 1}, {1, 1, 1}, 0, true},
                      CullCase{"far right", {20, 0}, {1, 1}, {1, 1, 1}, 0, false},
                      CullCase{"far below", {0, -12}, {1, 1}, {1, 1, 1}, 0, false},
                      CullCase{"edge overlaps", {16.4f, 0}, {1, 1}, {1, 1, 1}, 0, true},
                      CullCase{"just beyond", {16.6f, 0}, {1, 1}, {1, 1, 1}, 0, false},
                      CullCase{"wide sprite reaches in", {20, 0}, {9, 1}, {1, 1, 1}, 0, true},
                      CullCase{"scaled by parent", {19, 0}, {1, 1}, {8, 1, 1}, 0, true},
                      CullCase{"mirrored scale", {19, 0}, {1, 1}, {-8, 1, 1}, 0, true},
                      CullCase{"turned reaches in", {0, 9.9f}, {4, 0.1f}, {1, 1, 1}, 90, true}),
    [](const auto& info) {
        // Only spaces are replaced here, so a new row's name must hold nothing but letters,
        // digits, underscores and spaces, or GoogleTest rejects it.
        std::string n = info.param.name;
        for (char& ch : n) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return n;
    });

TEST_F(SceneRendererTest, SkipsInactiveObjectsAndDisabledRenderers) {
    sprite("shown", {0, 0});
    sprite("disabled", {0, 0}).setEnabled(false);
    sprite("inactive", {0, 0}).gameObject().setActive(false);
    GameObject& hiddenParent = scene_->createObject("hidden parent");
    // This sprite's own object stays active; it is hidden through its parent alone.
    sprite("under inactive", {0, 0}).gameObject().setParent(&hiddenParent);
    hiddenParent.setActive(false);
    draw();
    EXPECT_EQ(drawn, std::vector<std::string>{"shown"});
}

TEST_F(SceneRendererTest, ArtDrawsInTheObjectsFrame) {
    SpriteRenderer& s = sprite("turned", {2, 1}, 0, {3, 2});
    s.transform().setRotation(90);
    s.transform().setLocalScale({2, 2, 1});
    s.flipX = true;
    // Takes the place of the art the helper defined, in order to record a second local point: one
    // point shows the position, two also show rotation, scale and mirroring.
    ArtRegistry::define("turned", [this](Painter& p, const ArtContext& ctx) {
        origins.push_back(p.current().apply({0, 0}));
        origins.push_back(p.current().apply({1, 0}));
        contexts.push_back(ctx.size);
    });
    draw();
    // Stops here if the art did not run exactly once, since the lines below index into the list.
    ASSERT_EQ(origins.size(), 2u);
    float ppu = camera_->pixelsPerUnit();
    // Local (1,0) is mirrored and scaled to (-2,0), turned 90 degrees to
    // (0,-2): world (2,-1), two units below the origin at world (2,1).
    Vec2 origin{640 + 2 * ppu, 360 - 1 * ppu};
    EXPECT_NEAR(origins[0].x, origin.x, kEps);
    EXPECT_NEAR(origins[0].y, origin.y, kEps);
    EXPECT_NEAR(origins[1].x, origin.x, kEps);
    EXPECT_NEAR(origins[1].y, origin.y + 2 * ppu, kEps);  // world y - 2 is canvas y + 2 ppu
    // The art is told the sprite's own size, not 6 by 4: the object's scale is already in the
    // transform and would otherwise count twice.
    EXPECT_EQ(contexts[0], (Vec2{3, 2}));
}

TEST_F(SceneRendererTest, MissingArtDrawsATintedRectOfItsSize) {
    GameObject& o = scene_->createObject("unknown");
    o.transform().setPosition({1, 1});
    o.addComponent<SpriteRenderer>("no such art", Vec2{2, 4}, Color::hex(0xff8800));
    draw();
    // A sprite without art still counts as drawn.
    EXPECT_EQ(lastCount, 1u);
    // Six vertices are the two triangles of one rect.
    ASSERT_EQ(painter.vertices.size(), 6u);
    float ppu = camera_->pixelsPerUnit();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const PainterVertex& v : painter.vertices) {
        EXPECT_EQ(v.rgba, Rgba8::of(Color::hex(0xff8800)));
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // A size of 2 by 4 centred on (1,1) covers x from 0 to 2 and y from -1 to 3. The y axis flips
    // on the canvas, so the world top, 3, becomes the smallest y.
    EXPECT_NEAR(minX, 640 + 0 * ppu, kEps);
    EXPECT_NEAR(maxX, 640 + 2 * ppu, kEps);
    EXPECT_NEAR(minY, 360 - 3 * ppu, kEps);
    EXPECT_NEAR(maxY, 360 + 1 * ppu, kEps);
}

TEST_F(SceneRendererTest, BlurWrapsTheWorldInALayerAndOverlaysStaySharp) {
    sprite("world", {0, 0});
    overlays.push_back([](Painter& p, Scene&) { p.text("menu", {640, 360}, 20, Color::white()); });
    GameObject& blurObject = scene_->createObject("Blur");
    auto& blur = blurObject.addComponent<ScreenBlur>();
    blur.strength = 2.0f;
    blur.passes = 3;

    blur.setEnabled(false);
    draw();
    // The sprite's art leaves no entry in this log, so only the clear and the overlay appear. A
    // disabled blur must not open a layer at all.
    EXPECT_EQ(painter.log, (std::vector<std::string>{"clear", "text menu"}));

    painter.log.clear();
    blur.setEnabled(true);
    draw();
    // The clear belongs inside the layer so that the background is blurred with the world, and the
    // menu comes after endLayer to stay sharp.
    EXPECT_EQ(painter.log,
              (std::vector<std::string>{"beginLayer", "clear", "endLayer", "text menu"}));
    // Three box passes of radius 2 spread like a gaussian of sigma sqrt(3 * 2 * 3 / 3).
    EXPECT_NEAR(painter.blurStrength, std::sqrt(6.0f), kEps);
}

TEST_F(SceneRendererTest, WithoutACameraOnlyTheOverlaysDraw) {
    camera_->gameObject().setActive(false);
    sprite("world", {0, 0});
    overlays.push_back([](Painter& p, Scene&) { p.fillRect({0, 0, 10, 10}, Color::white()); });
    draw();
    EXPECT_TRUE(drawn.empty());
    // With no camera to supply a background the canvas is still cleared, to black, so no earlier
    // frame shows behind the overlays.
    EXPECT_EQ(painter.clearColor, Color::black());
    EXPECT_EQ(painter.log, (std::vector<std::string>{"clear", "triangles"}));
}

TEST_F(SceneRendererTest, TrailFadesTowardsItsOldestPoint) {
    GameObject& runner = scene_->createObject("runner");
    auto& trail = runner.addComponent<TrailRenderer>();
    trail.time = 1.0f;
    trail.color = Color::white();
    for (int i = 0; i < 30; ++i) {
        // Moves before each frame so that every step gives the trail a new place to record,
        // running left to right: the leftmost point is the oldest.
        runner.transform().setPosition({static_cast<float>(i) * 0.1f, 0});
        engine_->runHeadlessFrames(1);
    }
    ASSERT_GE(trail.points().size(), 3u);
    draw();
    ASSERT_FALSE(painter.vertices.empty());
    // Older (further left) parts of the ribbon are fainter.
    const PainterVertex* leftmost = &painter.vertices.front();
    const PainterVertex* rightmost = &painter.vertices.front();
    for (const PainterVertex& v : painter.vertices) {
        if (v.position.x < leftmost->position.x) {
            leftmost = &v;
        }
        if (v.position.x > rightmost->position.x) {
            rightmost = &v;
        }
    }
    EXPECT_LT(leftmost->rgba.a, rightmost->rgba.a);

    painter.vertices.clear();
    // No frame runs after this change, so drawing itself must leave out points older than the new
    // limit.
    trail.time = 0.0f;
    draw();
    EXPECT_TRUE(painter.vertices.empty());
}

TEST_F(SceneRendererTest, ParticlesShowAsCirclesWhileTheirSystemShows) {
    GameObject& fx = scene_->createObject("fx");
    auto& ps = fx.addComponent<ParticleSystem>("dust", Color::hex(0xffffff));
    // Leaves emit() as the only source, so exactly three particles exist.
    ps.rate = 0;
    ps.emit(3);
    ASSERT_EQ(ps.particles().size(), 3u);
    draw();
    std::size_t triangles = painter.vertices.size() / 3;
    // A circle has at least 8 segments, one triangle each, so three particles make 24 or more. The
    // exact number depends on their size on the canvas.
    EXPECT_GE(triangles, 3u * 8u);

    painter.vertices.clear();
    // Turns off the drawing alone: the object stays active and no frame runs in between.
    ps.rendererEnabled = false;
    draw();
    EXPECT_TRUE(painter.vertices.empty());
}

}  // namespace
}  // namespace engine
