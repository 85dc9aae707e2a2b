// Pictures kept from frame to frame by the SDL painter: laid down from their
// tiles they look as painting them does, opaque ones hide what lies behind
// them, and what is drawn goes out in few calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace engine {
namespace {

// How far two pictures are apart: the share of pixels whose channels differ
// by more than `tolerance`, and the largest difference.
struct Difference {
    double share = 0.0;
    int largest = 0;
};

Difference compare(const PixelImage& a, const PixelImage& b, int tolerance) {
    Difference d;
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        int worst = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int ca = static_cast<int>((a.pixels[i] >> shift) & 0xFFu);
            const int cb = static_cast<int>((b.pixels[i] >> shift) & 0xFFu);
            worst = std::max(worst, std::abs(ca - cb));
        }
        d.largest = std::max(d.largest, worst);
        off += worst > tolerance ? 1 : 0;
    }
    d.share = static_cast<double>(off) / static_cast<double>(a.pixels.size());
    return d;
}

// A picture with opaque and translucent parts and a bit of text.
void paintBadge(Painter& p, Vec2 at) {
    p.fillRoundedRect({at.x, at.y, 300, 180}, 30, Color::hex(0x5a3c8c));
    p.strokeRoundedRect({at.x, at.y, 300, 180}, 30, 4, Color::hex(0xffffff, 0.8f));
    p.fillCircle({at.x + 220, at.y + 60}, 50, Color::hex(0xffe066, 0.6f));
    p.radialGradient({at.x + 80, at.y + 120}, 60, Color::hex(0xff80c0, 0.9f),
                     Color::hex(0xff80c0, 0.0f));
    p.text("7", {at.x + 150, at.y + 90}, 40, Color::white(), TextAlign::Center, true);
}

class KeptPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        kept_ = make();
        painted_ = make();
    }
    static std::unique_ptr<OffscreenCanvas> make() {
        auto made = OffscreenCanvas::create();
        EXPECT_NE(made.canvas, nullptr) << made.error;
        return std::move(made.canvas);
    }
    // Lays the badge at `at` as a kept picture (painting it when it is not kept).
    static bool keep(Painter& p, Vec2 at) {
        const auto source = KeptPicture::PaintedBy([](Painter& q) { paintBadge(q, {0, 0}); });
        static const char kBadge = 0;
        KeptPicture picture;
        picture.key.source = &kBadge;
        picture.area = {0, 0, 300, 180};
        picture.shift = at;
        picture.source = &source;
        if (p.drawKept(picture)) {
            return true;
        }
        paintBadge(p, at);
        return false;
    }
    // One frame of both canvases: a background, then the badge at `at`.
    bool frame(Vec2 at) {
        bool laid = false;
        for (OffscreenCanvas* c : {kept_.get(), painted_.get()}) {
            Painter& p = c->painter();
            p.beginFrame();
            p.clear(Color::hex(0x8fd3ff));
            p.gradientRect({0, 400, 1280, 320}, Color::hex(0x6fbf5f), Color::hex(0x3f7f2f));
            if (c == kept_.get()) {
                laid = keep(p, at);
            } else {
                paintBadge(p, at);
            }
            c->flush();
        }
        return laid;
    }

    std::unique_ptr<OffscreenCanvas> kept_;
    std::unique_ptr<OffscreenCanvas> painted_;
};

TEST_F(KeptPictures, AreKeptFromTheSecondFrameThatAsksAndMadeOnce) {
    EXPECT_FALSE(frame({100, 100})) << "the first frame paints it";
    EXPECT_EQ(kept_->frameStats().tilesMade, 0);
    EXPECT_TRUE(frame({100, 100}));
    EXPECT_GT(kept_->frameStats().tilesMade, 0);
    EXPECT_GT(kept_->frameStats().keptTiles, 0);
    EXPECT_TRUE(frame({400, 300}));
    EXPECT_EQ(kept_->frameStats().tilesMade, 0) << "laid elsewhere, made once";
}

// Wherever it lands, even between pixels, it looks as painting it does:
// edges move by half a pixel at most, translucent colours by a level or two.
TEST_F(KeptPictures, LookAsPaintingThemDoes) {
    frame({0, 0});
    for (Vec2 at : {Vec2{100, 100}, Vec2{500.4f, 90.6f}, Vec2{1100, 500}, Vec2{-120, 600}}) {
        ASSERT_TRUE(frame(at));
        const Difference d = compare(kept_->pixels(), painted_->pixels(), 24);
        EXPECT_LT(d.share, 0.004) << at.x << "," << at.y;
        EXPECT_LE(compare(kept_->pixels(), painted_->pixels(), 4).share, 0.01);
    }
}

// A frame queued just as the last one is not drawn again: the software
// renderer's output still shows it. A change of anything drawn, of a text
// or of the output draws the frame whole again.
TEST_F(KeptPictures, AFrameQueuedAsTheLastIsNotDrawnAgain) {
    struct Step {
        const char* what;
        Vec2 badge;
        const char* label;
        bool unchanged;
    };
    const Step steps[] = {
        {.what = "first", .badge = {100, 100}, .label = "1", .unchanged = false},
        {.what = "kept from now on", .badge = {100, 100}, .label = "1", .unchanged = false},
        {.what = "the same", .badge = {100, 100}, .label = "1", .unchanged = true},
        {.what = "the same again", .badge = {100, 100}, .label = "1", .unchanged = true},
        {.what = "moved", .badge = {300, 120}, .label = "1", .unchanged = false},
        {.what = "moved, the same", .badge = {300, 120}, .label = "1", .unchanged = true},
        {.what = "another text", .badge = {300, 120}, .label = "2", .unchanged = false},
        {.what = "another text, the same", .badge = {300, 120}, .label = "2", .unchanged = true},
    };
    for (const Step& step : steps) {
        for (OffscreenCanvas* c : {kept_.get(), painted_.get()}) {
            Painter& p = c->painter();
            p.beginFrame();
            p.clear(Color::hex(0x8fd3ff));
            if (c == kept_.get()) {
                keep(p, step.badge);
            } else {
                paintBadge(p, step.badge);
            }
            p.text(step.label, {900, 500}, 60, Color::white());
            c->flush();
        }
        EXPECT_EQ(kept_->frameStats().unchanged, step.unchanged) << step.what;
        EXPECT_EQ(kept_->frameStats().drawCalls == 0, step.unchanged) << step.what;
        EXPECT_LT(compare(kept_->pixels(), painted_->pixels(), 24).share, 0.004) << step.what;
    }
}

TEST_F(KeptPictures, ATurnedFrameIsPaintedInstead) {
    Painter& p = kept_->painter();
    frame({100, 100});
    p.push(Affine::rotate(10.0f));
    EXPECT_FALSE(keep(p, {100, 100}));
    p.pop();
}

// An opaque picture over the whole canvas leaves nothing of the clearing and
// of the pictures behind it to be drawn.
TEST_F(KeptPictures, OpaqueTilesHideWhatIsBehindThem) {
    static const char kBack = 0;
    static const char kFront = 0;
    auto lay = [](Painter& p, const char& tag, Color c) {
        const auto source = KeptPicture::PaintedBy([c](Painter& q) {
            q.gradientRect({0, 0, 1280, 720}, c, Color::mix(c, Color::black(), 0.5f));
        });
        KeptPicture picture;
        picture.key.source = &tag;
        picture.area = {0, 0, 1280, 720};
        picture.source = &source;
        return p.drawKept(picture);
    };
    Painter& p = kept_->painter();
    // The first frame paints them, the second keeps them.
    for (int i = 0; i < 2; ++i) {
        p.beginFrame();
        p.clear(Color::white());
        lay(p, kBack, Color::hex(0xff0000));
        lay(p, kFront, Color::hex(0x0000ff));
        kept_->flush();
    }
    const FrameStats& s = kept_->frameStats();
    EXPECT_GT(s.hiddenTiles, 0);
    EXPECT_LE(s.overdraw(), 1.01) << "each pixel drawn once";
    const PixelImage img = kept_->pixels();
    EXPECT_EQ(img.at(640, 2) & 0xFFFF00u, 0u) << "the front picture, not the red one";
    EXPECT_GT(img.at(640, 2) & 0xFFu, 0xF0u);
}

TEST_F(KeptPictures, ConsecutiveShapesGoOutInOneCall) {
    Painter& p = kept_->painter();
    p.beginFrame();
    for (int i = 0; i < 50; ++i) {
        p.fillCircle({20.0f * static_cast<float>(i), 100}, 8, Color::hex(0xff0000, 0.5f));
    }
    kept_->flush();
    EXPECT_EQ(kept_->frameStats().gpuDrawCalls, 1);
    EXPECT_EQ(kept_->frameStats().triangles,
              50 * static_cast<std::int64_t>(Painter::circleSegments(8)));
}

// Shapes with text queued between them go out together when the text does
// not overlap the later one, which can then be drawn before it; otherwise
// the text keeps them apart, so that it stays under the shape drawn after it.
TEST_F(KeptPictures, ShapesJoinAcrossWhatTheyDoNotOverlap) {
    struct Case {
        const char* name;
        Rect second;
        std::int64_t calls;
    };
    const Case cases[] = {
        {.name = "beside the text", .second = {200, 0, 10, 10}, .calls = 2},
        {.name = "over the text", .second = {45, 45, 10, 10}, .calls = 3},
    };
    for (const Case& c : cases) {
        Painter& p = kept_->painter();
        p.beginFrame();
        p.fillRect({0, 0, 10, 10}, Color::white());
        p.text("x", {50, 50}, 20, Color::white());
        p.fillRect(c.second, Color::hex(0xff0000));
        kept_->flush();
        EXPECT_EQ(kept_->frameStats().gpuDrawCalls, c.calls) << c.name;
        const PixelImage img = kept_->pixels();
        const int x = static_cast<int>(c.second.x + 5);
        const int y = static_cast<int>(c.second.y + 5);
        EXPECT_EQ(img.at(x, y) & 0xFFFFFFu, 0xFF0000u)
            << c.name << ": the shape queued last lies over what was queued before it";
    }
}

// --- a scrolling layer through the scene renderer ---

// A picture of `width` units holding two shapes, repeated along the sprite
// and slid by the texture offset, as the background layers are drawn.
void paintStripe(Painter& p, const ArtContext& ctx) {
    const auto* r = ctx.object.getComponent<SpriteRenderer>();
    const float repeats = r->material().mainTextureScale.x;
    const float width = ctx.size.x / repeats;
    const float offset = r->material().mainTextureOffset.x;
    const float shift = (offset - std::floor(offset)) * width;
    const float left = -ctx.size.x * 0.5f;
    p.fillRect(Rect::centered({0, 0}, ctx.size), Color::hex(0xb0e0ff));
    for (int k = -1; k <= static_cast<int>(repeats) + 1; ++k) {
        const float x = left - shift + width * static_cast<float>(k);
        p.fillCircle({x + 0.3f * width, 0}, 0.2f * width, Color::hex(0xff6090));
        p.fillRect({x + 0.6f * width, -1.0f, 0.45f * width, 2.0f}, Color::hex(0x40a040, 0.7f));
    }
}

class ScrollingLayer : public ::testing::Test {
  protected:
    void SetUp() override {
        ArtRegistry::define("stripe", paintStripe, ArtCaching::Scrolling);
        ArtRegistry::define("stripePainted", paintStripe);
        scene_ = &Engine::reset().scenes().openNow("layers", 0, [this](Scene& s) {
            s.createObject("Main Camera").addComponent<Camera>();
            kept_ = &layer(s, "stripe", 2.0f);
        });
    }
    void TearDown() override { ArtRegistry::clear(); }
    static SpriteRenderer& layer(Scene& s, const char* art, float y) {
        GameObject& o = s.createObject(art);
        o.transform().setPosition({0.4f, y});
        auto& sprite = o.addComponent<SpriteRenderer>(art, Vec2{120, 6});
        sprite.material().mainTextureScale = {10.0f, 1.0f};
        return sprite;
    }
    PixelImage draw(OffscreenCanvas& canvas, int frames) {
        SceneRenderer renderer(canvas.painter());
        keptTiles_ = 0;
        for (int i = 0; i < frames; ++i) {
            renderer.draw(*scene_);
            keptTiles_ += canvas.frameStats().keptTiles;
        }
        return canvas.pixels();
    }

    Scene* scene_ = nullptr;
    SpriteRenderer* kept_ = nullptr;
    // Laid down in the frames of the last draw.
    std::int64_t keptTiles_ = 0;
};

TEST_F(ScrollingLayer, SlidesAsPaintingItDoesAtAnyOffset) {
    auto kept = OffscreenCanvas::create();
    auto painted = OffscreenCanvas::create();
    ASSERT_TRUE(kept.canvas && painted.canvas);
    for (float offset : {0.0f, 0.3f, 0.77f, 5.5f, -2.25f}) {
        kept_->setMainTextureOffset({offset, 0.0f});
        const PixelImage fromTiles = draw(*kept.canvas, 2);
        EXPECT_GT(keptTiles_, 0) << offset;
        kept_->art = "stripePainted";
        const PixelImage fromShapes = draw(*painted.canvas, 1);
        kept_->art = "stripe";
        EXPECT_LT(compare(fromTiles, fromShapes, 24).share, 0.003) << "offset " << offset;
    }
}

// --- tiles hidden for a while, the budget, a new scale ---

// An opaque picture with some detail, so that its tiles are kept whole.
void paintWall(Painter& p, const ArtContext& ctx) {
    const Rect box = Rect::centered({0, 0}, ctx.size);
    p.gradientRect(box, Color::hex(0x6fbf5f), Color::hex(0x2f5f8f));
    for (int i = 0; i < 12; ++i) {
        p.fillCircle({box.x + box.w * (0.05f + 0.08f * static_cast<float>(i)), 0}, 0.3f,
                     Color::hex(0xffd070));
    }
}

class KeptScene : public ::testing::Test {
  protected:
    void SetUp() override {
        ArtRegistry::define("wall", paintWall, ArtCaching::Static);
        ArtRegistry::define("wallPainted", paintWall);
        scene_ = &Engine::reset().scenes().openNow("walls", 0, [this](Scene& s) {
            s.createObject("Main Camera").addComponent<Camera>();
            back_ = &sprite(s, "back", {20, 10}, 0);
            front_ = &sprite(s, "front", {26, 14}, 1);
        });
        auto kept = OffscreenCanvas::create();
        auto painted = OffscreenCanvas::create();
        ASSERT_TRUE(kept.canvas && painted.canvas);
        kept_ = std::move(kept.canvas);
        painted_ = std::move(painted.canvas);
        keptRenderer_ = std::make_unique<SceneRenderer>(kept_->painter());
        paintedRenderer_ = std::make_unique<SceneRenderer>(painted_->painter());
    }
    void TearDown() override { ArtRegistry::clear(); }
    static SpriteRenderer& sprite(Scene& s, const char* name, Vec2 size, int order) {
        auto& r = s.createObject(name).addComponent<SpriteRenderer>("wall", size);
        r.sortingOrder = order;
        return r;
    }
    // One frame of the kept canvas; what it made.
    std::int64_t frame() {
        keptRenderer_->draw(*scene_);
        return kept_->frameStats().tilesMade;
    }
    // The same scene painted shape by shape.
    PixelImage painted() {
        back_->art = front_->art = "wallPainted";
        paintedRenderer_->draw(*scene_);
        back_->art = front_->art = "wall";
        return painted_->pixels();
    }

    Scene* scene_ = nullptr;
    SpriteRenderer* back_ = nullptr;
    SpriteRenderer* front_ = nullptr;
    std::unique_ptr<OffscreenCanvas> kept_;
    std::unique_ptr<OffscreenCanvas> painted_;
    std::unique_ptr<SceneRenderer> keptRenderer_;
    std::unique_ptr<SceneRenderer> paintedRenderer_;
};

// The picture behind an opaque one gives its tiles' places back after a
// while, and is made again in the very frame that shows it.
TEST_F(KeptScene, TilesHiddenForAWhileGoAndComeBackWhenTheyShow) {
    front_->color = Color::hex(0xd05050);
    std::int64_t madeWhileHidden = 0;
    for (int i = 0; i < 200; ++i) {
        const std::int64_t made = frame();
        if (i >= 100) {
            madeWhileHidden += made;
        }
    }
    EXPECT_EQ(madeWhileHidden, 0) << "tiles that stay hidden are not made again and again";
    // The front one steps aside: the back one shows at once, made again
    // (its tiles had given their places back).
    front_->transform().setPosition({0, 30});
    EXPECT_GT(frame(), 0);
    EXPECT_LT(compare(kept_->pixels(), painted(), 24).share, 0.004);
}

// However many pictures come and go, the textures keep to the budget and
// what is laid down is right.
TEST_F(KeptScene, KeptPicturesKeepToTheirBudget) {
    front_->transform().setPosition({0, 30});
    for (int i = 0; i < 60; ++i) {
        back_->size = {20.0f + 0.25f * static_cast<float>(i), 12.0f};
        for (int k = 0; k < 3; ++k) {
            frame();
            const FrameStats& s = kept_->frameStats();
            ASSERT_LE(s.keptBytes, s.keptBudgetBytes) << "picture " << i;
        }
    }
    EXPECT_LT(compare(kept_->pixels(), painted(), 24).share, 0.004);
}

// A new scale drops what was kept for the old one and sizes the budget for
// the new output; the pictures are made again at the new scale.
TEST(KeptPicturesScale, ANewScaleReleasesTheOldScalesPictures) {
    auto made = OffscreenCanvas::create(2560, 1440);
    ASSERT_TRUE(made.canvas) << made.error;
    OffscreenCanvas& canvas = *made.canvas;
    CanvasViewport small;
    canvas.setViewport(small);
    static const char kBadge = 0;
    const auto source = KeptPicture::PaintedBy([](Painter& q) { paintBadge(q, {0, 0}); });
    KeptPicture picture;
    picture.key.source = &kBadge;
    picture.area = {0, 0, 300, 180};
    picture.shift = {100, 100};
    picture.source = &source;
    auto lay = [&](bool badge) {
        Painter& p = canvas.painter();
        p.beginFrame();
        p.clear(Color::black());
        if (badge && !p.drawKept(picture)) {
            paintBadge(p, picture.shift);
        }
        canvas.flush();
        return canvas.frameStats();
    };
    lay(true);
    const FrameStats atOne = lay(true);
    EXPECT_GT(atOne.tilesMade, 0);
    EXPECT_GT(atOne.keptBytes, 0);
    canvas.setViewport(CanvasViewport::fit(2560, 1440));
    const FrameStats released = lay(false);
    EXPECT_EQ(released.keptBytes, 0) << "the old scale's pictures are gone";
    EXPECT_EQ(released.keptBudgetBytes, 4 * atOne.keptBudgetBytes);
    lay(true);
    const FrameStats atTwo = lay(true);
    EXPECT_GT(atTwo.tilesMade, atOne.tilesMade) << "made again, four times the pixels";
}

}  // namespace
}  // namespace engine
