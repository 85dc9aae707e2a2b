#include "platform/render/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/screen_blur.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/trail_renderer.hpp"

namespace engine {

namespace {

Color tinted(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// The world rectangle a sprite may cover: its size under the object's scale,
// widened to the diagonal when it is turned.
Rect spriteBounds(const SpriteRenderer& sprite) {
    const Transform& t = sprite.transform();
    Vec3 scale = t.lossyScale();
    Vec2 extent{std::fabs(sprite.size.x * scale.x), std::fabs(sprite.size.y * scale.y)};
    if (std::fmod(std::fabs(t.rotation()), 360.0f) > 1e-3f) {
        float diagonal = extent.length();
        extent = {diagonal, diagonal};
    }
    return Rect::centered(t.position().xy(), extent);
}

Affine objectFrame(const Transform& t, bool flipX) {
    Vec3 scale = t.lossyScale();
    Vec2 s{flipX ? -scale.x : scale.x, scale.y};
    return Affine::translate(t.position().xy()) * Affine::rotate(t.rotation()) * Affine::scale(s);
}

// The spread (about a gaussian's sigma) of `passes` box blurs of `radius` pixels.
float blurSpread(const ScreenBlur& blur) {
    float r = std::max(0.0f, blur.strength);
    int passes = std::max(1, blur.passes);
    return std::sqrt(static_cast<float>(passes) * r * (r + 1.0f) / 3.0f);
}

const ScreenBlur* activeBlur(const Scene& scene) {
    for (const ScreenBlur* blur : scene.listed<ScreenBlur>()) {
        if (!blur->destroyed() && !blur->gameObject().destroyed()) {
            return blur;
        }
    }
    return nullptr;
}

// Still to be drawn this frame: listed, and neither it nor its object is on the way out.
bool staying(const Component& c) {
    return !c.destroyed() && !c.gameObject().destroyed();
}

// The key of a kept picture of the art: the painter, the sprite's size and
// tint, and the pose it is in.
KeptPicture::Key keyOf(const ArtEntry& art, Vec2 size, Color tint, float repeats,
                       const ArtPose& pose = {}) {
    KeptPicture::Key key;
    key.source = &art;
    key.values = {size.x, size.y, tint.r, tint.g, tint.b, tint.a, repeats};
    std::copy(pose.values.begin(), pose.values.end(), key.values.begin() + 7);
    return key;
}
static_assert(7 + ArtPose::kValues <= std::tuple_size_v<decltype(KeptPicture::Key::values)>,
              "a kept picture's key has room for the size, the tint and a pose");

// A still picture: the sprite's rectangle, kept once (a pose at a time).
bool keepStill(Painter& painter, const ArtEntry& art, const ArtContext& ctx,
               const ArtPose& pose = {}) {
    const auto paint = KeptPicture::PaintedBy([&](Painter& p) { art.paint(p, ctx); });
    KeptPicture picture;
    picture.key = keyOf(art, ctx.size, ctx.tint, 1.0f, pose);
    const Vec2 size{std::fabs(ctx.size.x), std::fabs(ctx.size.y)};
    picture.area = Rect::centered({0.0f, 0.0f}, {size.x, size.y * (1.0f + 2.0f * art.reach)});
    picture.source = &paint;
    return painter.drawKept(picture);
}

// The sprite's x range that the canvas shows, in its own frame.
std::pair<float, float> seenX(const Painter& painter) {
    const Affine& t = painter.current();
    const float a = (0.0f - t.tx) / t.a;
    const float b = (Camera::kCanvasWidth - t.tx) / t.a;
    return {std::min(a, b), std::max(a, b)};
}

// A scrolling picture: one picture of the repeating ones, kept once and laid
// down as many times as it shows, slid by the texture offset. It is taken
// from a repeat in the middle of the sprite, where the shapes that reach
// over from both neighbours are there; the painter draws the picture at
// offset 0 for it.
bool keepScrolling(Painter& painter, const ArtEntry& art, const ArtContext& ctx,
                   Material& material) {
    constexpr int kMostCopies = 64;
    float repeats = material.mainTextureScale.x;
    if (!std::isfinite(repeats) || repeats <= 0.0f) {
        repeats = 1.0f;
    }
    repeats = std::clamp(repeats, 1e-3f, 1e4f);
    float offset = material.mainTextureOffset.x;
    if (!std::isfinite(offset)) {
        offset = 0.0f;
    }
    const Vec2 size{std::fabs(ctx.size.x), std::fabs(ctx.size.y)};
    const float left = -size.x * 0.5f;
    const float right = size.x * 0.5f;
    const float width = size.x / repeats;
    const float shift = (offset - std::floor(offset)) * width;
    const float middle = repeats >= 3.0f ? std::floor(repeats * 0.5f) : 0.0f;
    auto [seenLeft, seenRight] = seenX(painter);
    const float from = std::max(left, seenLeft);
    const float to = std::min(right, seenRight);
    if (!(from < to)) {
        return true;
    }
    const float first = std::max(0.0f, std::floor((from - left + shift) / width));
    const float last = std::floor((to - left + shift) / width);
    if (!(last - first < static_cast<float>(kMostCopies))) {
        return false;
    }
    const auto paint = KeptPicture::PaintedBy([&](Painter& p) {
        const Vec2 kept = material.mainTextureOffset;
        material.mainTextureOffset = {0.0f, kept.y};
        art.paint(p, ctx);
        material.mainTextureOffset = kept;
    });
    KeptPicture picture;
    picture.key = keyOf(art, size, ctx.tint, repeats);
    const float below = size.y * (0.5f + art.reach);
    picture.area = {left + middle * width, -below, width, 2.0f * below};
    picture.source = &paint;
    for (float k = first; k <= last; ++k) {
        const float copyLeft = left + k * width - shift;
        const float x0 = std::max(from, copyLeft);
        const float x1 = std::min(to, copyLeft + width);
        if (!(x0 < x1)) {
            continue;
        }
        picture.shift = {(k - middle) * width - shift, 0.0f};
        picture.shown = {x0, -1e9f, x1 - x0, 2e9f};
        if (!painter.drawKept(picture)) {
            return false;
        }
    }
    return true;
}

// Art that does not change goes down as kept pictures when the painter can
// keep them and the sprite is not turned; false when it was not laid down.
bool drawKeptArt(Painter& painter, const ArtEntry& art, const ArtContext& ctx, Material& material) {
    const Affine& t = painter.current();
    if (art.caching == ArtCaching::Animated || !painter.keepsPictures() || t.b != 0.0f ||
        t.c != 0.0f) {
        return false;
    }
    if (art.caching == ArtCaching::Static) {
        return keepStill(painter, art, ctx);
    }
    if (art.caching == ArtCaching::Posed) {
        ArtPose pose;
        return art.pose(ctx, pose) && keepStill(painter, art, ctx, pose);
    }
    return keepScrolling(painter, art, ctx, material);
}

void drawSprite(Painter& painter, SpriteRenderer& sprite, double realTime, double gameTime) {
    Color tint = tinted(sprite.color, sprite.material().color);
    painter.push(objectFrame(sprite.transform(), sprite.flipX));
    if (const ArtEntry* art = sprite.artEntry()) {
        const ArtContext ctx{sprite.gameObject(), sprite.size, tint, realTime, gameTime};
        if (!drawKeptArt(painter, *art, ctx, sprite.material())) {
            art->paint(painter, ctx);
        }
    } else {
        // Unknown art still shows where the object is.
        painter.fillRect(Rect::centered({0.0f, 0.0f}, sprite.size), tint);
    }
    painter.pop();
}

// A ribbon through the trail's points, narrowing and fading towards the oldest.
void drawTrail(Painter& painter, const TrailRenderer& trail) {
    if (trail.time <= 0.0f || trail.width <= 0.0f) {
        return;
    }
    static thread_local std::vector<Vec2> centres;
    static thread_local std::vector<float> life;  // 1 at the head, 0 when about to vanish
    centres.clear();
    life.clear();
    for (const TrailRenderer::Point& p : trail.points()) {
        centres.push_back(p.position);
        life.push_back(clamp01(1.0f - trail.age(p) / trail.time));
    }
    Vec2 head = trail.transform().position().xy();
    if (centres.empty() || distance(centres.back(), head) > 1e-4f) {
        centres.push_back(head);
        life.push_back(1.0f);
    }
    if (centres.size() < 2) {
        return;
    }
    auto edgeOffset = [&](std::size_t i) {
        Vec2 prev = centres[i > 0 ? i - 1 : i];
        Vec2 next = centres[i + 1 < centres.size() ? i + 1 : i];
        Vec2 d = next - prev;
        float len = d.length();
        if (len <= 0.0f) {
            return Vec2{};
        }
        return Vec2{-d.y / len, d.x / len} * (0.5f * trail.width * life[i]);
    };
    Vec2 offset0 = edgeOffset(0);
    for (std::size_t i = 0; i + 1 < centres.size(); ++i) {
        Vec2 offset1 = edgeOffset(i + 1);
        const Vec2 quad[4] = {centres[i] + offset0, centres[i + 1] + offset1,
                              centres[i + 1] - offset1, centres[i] - offset0};
        float alpha = 0.5f * (life[i] + life[i + 1]);
        painter.fillPolygon(quad, trail.color.withAlpha(trail.color.a * alpha));
        offset0 = offset1;
    }
}

void drawParticles(Painter& painter, const ParticleSystem& system) {
    for (const ParticleSystem::Particle& p : system.particles()) {
        float fade = p.lifetime > 0.0f ? clamp01(1.0f - p.age / p.lifetime) : 0.0f;
        if (fade <= 0.0f) {
            continue;
        }
        painter.fillCircle(p.position, 0.5f * p.size,
                           system.color.withAlpha(system.color.a * fade));
    }
}

}  // namespace

void SceneRenderer::draw(Scene& scene) {
    Camera* camera = Camera::main(scene);
    Color background = camera != nullptr ? camera->backgroundColor.withAlpha(1.0f) : Color::black();
    const ScreenBlur* blur = camera != nullptr ? activeBlur(scene) : nullptr;
    painter_.beginFrame();
    if (blur != nullptr) {
        painter_.beginLayer();
    }
    painter_.clear(background);
    lastSpriteCount_ = 0;
    if (camera != nullptr) {
        drawWorld(scene);
        // Tiles hidden for a while that show again are made as it is drawn again.
        if (painter_.needsRedraw()) {
            painter_.discardQueued();
            painter_.clear(background);
            lastSpriteCount_ = 0;
            drawWorld(scene);
            painter_.needsRedraw();
        }
    }
    if (blur != nullptr) {
        painter_.endLayer(blurSpread(*blur));
    }
    painter_.beginInterface();
    for (const Overlay& overlay : overlays_) {
        overlay(painter_, scene);
    }
    painter_.flush();
}

void SceneRenderer::drawWorld(Scene& scene) {
    Camera* camera = Camera::main(scene);
    Rect view = camera->visibleWorldRect();
    double realTime = Time::realtimeSinceStartup();
    double gameTime = Time::time();

    // What the camera sees, culled before it is sorted; the lists are the
    // scene's, in scene order, so their places break ties of sorting order.
    items_.clear();
    const ListedComponents<Renderer> renderers = scene.listed<Renderer>();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        if (!staying(*r)) {
            continue;
        }
        if (r->kind() == Renderer::Kind::Sprite &&
            !overlaps(spriteBounds(static_cast<const SpriteRenderer&>(*r)), view)) {
            continue;
        }
        if (r->kind() != Renderer::Kind::Plain) {
            items_.push_back({r->sortingOrder, i, r});
        }
    }
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.sceneOrder < b.sceneOrder;
    });

    painter_.push(camera->worldToCanvas());
    for (const DrawItem& item : items_) {
        if (item.renderer->kind() == Renderer::Kind::Sprite) {
            drawSprite(painter_, static_cast<SpriteRenderer&>(*item.renderer), realTime, gameTime);
            ++lastSpriteCount_;
        } else {
            drawTrail(painter_, static_cast<const TrailRenderer&>(*item.renderer));
        }
    }
    // Effects show above the things they come from.
    for (const ParticleSystem* ps : scene.listed<ParticleSystem>()) {
        if (staying(*ps) && ps->rendererEnabled) {
            drawParticles(painter_, *ps);
        }
    }
    painter_.pop();
}

}  // namespace engine
