// The runner: a round turquoise creature with big eyes and a lemon star in
// its hair, ringed in white inside its dark outline so that it reads at a
// glance against any scenery and looks like no candy, creature or hazard.
// Its look follows the animation parameters the character controller
// writes: "ground" (the run cycle), "vSpeed" (rising or falling pose in the
// air), "slide" (squashed low), "dead" (x-eyes, tumbling) and
// "dead_blesk_status" (charred by lightning, with sparks); and what the
// painter sees them do from frame to frame: a kick upwards in mid-air is the
// air jump (a somersault), a launch faster than any jump is a spring or a
// stomp (stretched tall), and a fresh trail on the ground is a spring's
// boost (leaning into it).
//
// The figure is drawn for a sprite kPlayerArtPerRadius radii of the
// character's circle across, its feet on the circle's bottom: it stands
// taller than the circle, as large as a thumb-sized sprite should be.
#include <array>
#include <cmath>

#include "art/anim_state.hpp"
#include "art/art_themes.hpp"
#include "art/object_memory.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/trail_renderer.hpp"

namespace velmora::art {

namespace {

using engine::Affine;
using engine::Color;
using engine::Vec2;
namespace pal = velmora::palette;

enum class Eyes { Open, Wide, Narrow, Cross, Dazed };
enum class Mouth { Smile, Open, Grit, Wavy };

// Lengths are in units of the figure, whose size is the shorter side of the picture. The feet are
// placed in that frame directly, so body, squash and tilt don't move them; spin turns everything.
struct Pose {
    Vec2 body{0.0f, -0.01f};
    Vec2 squash{1.0f, 1.0f};
    float tilt = 0.0f;  // degrees, negative leans forward
    float spin = 0.0f;  // degrees, the whole figure tumbling
    Vec2 backFoot{-0.11f, -0.37f};
    Vec2 frontFoot{0.11f, -0.37f};
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    bool charred = false;
    bool speedLines = false;
};

constexpr float kBodyRadius = 0.34f;

// The hero's own colours: nothing else in the game is turquoise.
constexpr pal::Shade kHero{Color::hex(0x22c3c6), Color::hex(0x93f1ef), Color::hex(0x138a98)};
constexpr Color kBelly = Color::hex(0xc4faf4);

// Where the figure sits in the sprite: drawn in its own unit frame with the
// feet's bottom at kFeetBottom, it is scaled and lifted so that the feet
// rest on the circle's bottom (half the sprite over kPlayerArtPerRadius /
// 2 below the middle) and the star on its head stays inside the sprite.
constexpr float kFeetBottom = -0.51f;  // the feet's outline included
constexpr float kFigureScale = 0.81f;
constexpr float kCircleBottom = -1.0f / kPlayerArtPerRadius;
constexpr float kFigureLift = kCircleBottom - kFeetBottom * kFigureScale;

// Vertical speeds a painter tells launches apart by: a kick of more than
// this between two frames in the air is a launch; one that leaves faster
// than any jump (about 8 units a second) is a spring's or a stomp's.
constexpr float kLaunchKick = 2.5f;
constexpr float kSpringSpeed = 11.0f;
// How long the air jump's somersault takes, in game seconds.
constexpr double kFlipSeconds = 0.42;
// A trail this fresh on the ground is a boost ahead.
constexpr float kBoostTrail = 0.35f;

// What the painter remembers of a runner between frames.
struct Motion {
    bool seen = false;
    bool ground = true;
    float vSpeed = 0.0f;
    double flipFrom = -1e9;  // game time the last air jump began
    bool sprung = false;     // the current flight began at a spring or a stomp
};

ObjectMemory<Motion>& motions() {
    static ObjectMemory<Motion> memory;
    return memory;
}

Pose runPose(double gameTime) {
    Pose p;
    // One full stride, both feet, takes 0.3 of game time.
    float phase = cycle(gameTime, 0.3) * 2.0f * kPi;
    float s = std::sin(phase);
    float c = std::cos(phase);
    // The absolute sine gives two bounces per stride. The body is highest when the feet are
    // farthest apart and lowest as they pass, and there the squash is widest, 1.04 by 0.96.
    p.body = {0.0f, -0.01f + std::fabs(s) * 0.04f};
    p.squash = {1.0f + 0.04f * std::cos(2.0f * phase), 1.0f - 0.04f * std::cos(2.0f * phase)};
    p.tilt = -6.0f;
    // A foot lifts only while it swings forward: s rises while c is positive, so the front foot is
    // up then and flat on its way back. The back foot does the same half a stride later.
    p.frontFoot = {0.08f + 0.14f * s, -0.38f + 0.07f * std::max(0.0f, c)};
    p.backFoot = {-0.08f - 0.14f * s, -0.38f + 0.07f * std::max(0.0f, -c)};
    return p;
}

Pose airPose(float vSpeed) {
    Pose p;
    // A speed of exactly zero, the top of a jump, still counts as rising.
    if (vSpeed >= 0.0f) {
        p.squash = {0.92f, 1.09f};
        p.tilt = -10.0f;
        p.backFoot = {-0.14f, -0.36f};
        p.frontFoot = {0.08f, -0.4f};
        p.mouth = Mouth::Open;
        return p;
    }
    p.squash = {1.05f, 0.96f};
    p.tilt = 5.0f;
    p.backFoot = {-0.2f, -0.43f};
    p.frontFoot = {0.2f, -0.43f};
    p.eyes = Eyes::Wide;
    p.mouth = Mouth::Open;
    return p;
}

// The air jump: a forward somersault, tucked round.
Pose flipPose(float progress) {
    Pose p;
    p.spin = -360.0f * progress;
    p.squash = {1.06f, 0.94f};
    p.backFoot = {-0.08f, -0.32f};
    p.frontFoot = {0.12f, -0.3f};
    p.eyes = Eyes::Narrow;
    p.mouth = Mouth::Open;
    return p;
}

// Thrown high by a spring or a stomp: stretched tall, feet together, thrilled.
Pose launchedPose() {
    Pose p;
    p.squash = {0.82f, 1.2f};
    p.body = {0.0f, 0.04f};
    p.tilt = -4.0f;
    p.backFoot = {-0.05f, -0.44f};
    p.frontFoot = {0.06f, -0.45f};
    p.eyes = Eyes::Wide;
    p.mouth = Mouth::Open;
    p.speedLines = true;
    return p;
}

// Boosted along the ground by a spring: leaning hard into the run.
Pose boostPose(double gameTime) {
    Pose p = runPose(gameTime * 1.6);
    p.tilt = -18.0f;
    p.squash = {1.1f, 0.92f};
    p.eyes = Eyes::Narrow;
    p.mouth = Mouth::Grit;
    p.speedLines = true;
    return p;
}

Pose slidePose() {
    Pose p;
    p.squash = {1.28f, 0.66f};
    // Sets the flattened ball 0.05 above the lower edge at -0.5: the half height is 0.34 * 0.66 =
    // 0.224, which puts the centre near -0.226. Change the squash above and the 0.66 here
    // together.
    p.body = {0.0f, -0.5f + kBodyRadius * 0.66f + 0.05f};
    p.tilt = 8.0f;
    p.backFoot = {0.2f, -0.45f};
    p.frontFoot = {0.36f, -0.44f};
    p.eyes = Eyes::Narrow;
    p.mouth = Mouth::Grit;
    p.speedLines = true;
    return p;
}

Pose deadPose(double gameTime) {
    Pose p;
    // A full turn every 0.8, so the jump from -360 back to 0 can't be seen. The body sits at the
    // origin to tumble about its own middle.
    p.spin = -cycle(gameTime, 0.8) * 360.0f;
    p.body = {0.0f, 0.0f};
    p.backFoot = {-0.2f, -0.38f};
    p.frontFoot = {0.2f, -0.38f};
    p.eyes = Eyes::Cross;
    p.mouth = Mouth::Wavy;
    return p;
}

Pose blastedPose(double time) {
    Pose p;
    // A shiver of 0.015 to either side, ten times per unit of time.
    p.body.x = std::sin(static_cast<float>(cycle(time, 0.1)) * 2.0f * kPi) * 0.015f;
    p.squash = {1.04f, 0.97f};
    p.backFoot = {-0.16f, -0.42f};
    p.frontFoot = {0.16f, -0.42f};
    p.eyes = Eyes::Dazed;
    p.mouth = Mouth::Wavy;
    p.charred = true;
    return p;
}

// Takes in this frame's "ground" and "vSpeed": notes a launch in the air.
Motion& follow(const engine::ArtContext& ctx, bool ground, float vSpeed) {
    bool fresh = false;
    Motion& m = motions().recall(ctx.object, Motion{}, fresh);
    if (!ground && m.seen) {
        const bool kicked = vSpeed - m.vSpeed > kLaunchKick;
        const bool leftTheGround = m.ground && vSpeed > 0.0f;
        if (kicked || leftTheGround) {
            m.sprung = vSpeed > kSpringSpeed;
            if (kicked && !m.ground && !m.sprung) {
                m.flipFrom = ctx.gameTime;
            }
        }
    }
    if (ground) {
        m.sprung = false;
        m.flipFrom = -1e9;
    }
    m.seen = true;
    m.ground = ground;
    m.vSpeed = vSpeed;
    return m;
}

bool boosted(const engine::GameObject& object) {
    const auto* trail = object.getComponent<engine::TrailRenderer>();
    return trail != nullptr && trail->enabled() && trail->time > kBoostTrail;
}

Pose poseFor(const AnimState& anim, const engine::ArtContext& ctx) {
    if (!anim.present()) {
        return runPose(ctx.gameTime);
    }
    if (anim.getBool("dead_blesk_status")) {
        return blastedPose(ctx.time);
    }
    if (anim.getBool("dead")) {
        return deadPose(ctx.gameTime);
    }
    const bool ground = anim.getBool("ground", true);
    const float vSpeed = anim.getFloat("vSpeed");
    const Motion& m = follow(ctx, ground, vSpeed);
    if (!ground) {
        const double flipping = (ctx.gameTime - m.flipFrom) / kFlipSeconds;
        if (flipping >= 0.0 && flipping < 1.0) {
            return flipPose(static_cast<float>(flipping));
        }
        if (m.sprung && vSpeed > 0.0f) {
            return launchedPose();
        }
        return airPose(vSpeed);
    }
    if (anim.getBool("slide")) {
        return slidePose();
    }
    if (boosted(ctx.object)) {
        return boostPose(ctx.gameTime);
    }
    return runPose(ctx.gameTime);
}

pal::Shade bodyShade(const Pose& pose) {
    if (!pose.charred) {
        return kHero;
    }
    // Scorched but still itself: the turquoise shows through the soot.
    const pal::Shade& c = pal::kCharcoal;
    return {Color::mix(kHero.base, c.base, 0.6f), Color::mix(kHero.light, c.light, 0.55f),
            Color::mix(kHero.dark, c.dark, 0.7f)};
}

void drawFoot(Brush& b, Vec2 at, const pal::Shade& shade) {
    Vec2 radii{0.1f, 0.065f};
    float ow = b.outlineFor(0.13f);
    b.ellipse(at, radii + Vec2{2.6f * ow, 2.6f * ow}, pal::kOutline);
    b.ellipse(at, radii + Vec2{1.6f * ow, 1.6f * ow}, pal::kWhite);
    b.ellipse(at, radii + Vec2{ow, ow}, pal::kOutline);
    b.ellipse(at, radii, shade.dark);
    b.ellipse(at + Vec2{-0.01f, 0.015f}, radii * 0.7f, shade.base);
}

// A lemon star worn in the hair, a little tilted.
void drawStarClip(Brush& b, bool charred) {
    Vec2 at{-0.04f, kBodyRadius + 0.04f};
    const pal::Shade& star = charred ? pal::kWood : pal::kLemon;
    b.shinyStar(at, 0.13f, 5, 12.0f, star);
}

void drawEye(Brush& b, Vec2 at, Eyes eyes, bool blink) {
    Vec2 radii{0.085f, 0.115f};
    float ow = b.outlineFor(0.17f);
    if (eyes == Eyes::Cross) {
        float r = 0.06f;
        float w = 0.035f;
        b.line(at + Vec2{-r, -r}, at + Vec2{r, r}, w, pal::kInk);
        b.line(at + Vec2{-r, r}, at + Vec2{r, -r}, w, pal::kInk);
        return;
    }
    if (blink) {
        std::array<Vec2, 4> lid{at + Vec2{-0.07f, 0.0f}, at + Vec2{-0.03f, -0.025f},
                                at + Vec2{0.03f, -0.025f}, at + Vec2{0.07f, 0.0f}};
        b.polyline(lid, 0.03f, pal::kInk);
        return;
    }
    if (eyes == Eyes::Wide) {
        radii = radii * 1.15f;
    }
    b.ellipse(at, radii + Vec2{ow, ow}, pal::kOutline);
    b.ellipse(at, radii, pal::kWhite);
    float pupil = eyes == Eyes::Dazed ? 0.022f : 0.048f;
    Vec2 look = eyes == Eyes::Dazed ? Vec2{0.0f, 0.0f} : Vec2{0.022f, -0.01f};
    b.circle(at + look, pupil, pal::kInk);
    if (eyes != Eyes::Dazed) {
        b.circle(at + look + Vec2{-0.016f, 0.022f}, 0.017f, pal::kWhite);
    }
    if (eyes == Eyes::Narrow) {
        // A determined lid across the top of the eye.
        b.rect({at.x - radii.x - ow, at.y + radii.y * 0.25f, 2.0f * (radii.x + ow),
                radii.y * 0.9f + ow},
               kHero.dark);
        b.line(at + Vec2{-radii.x - ow, radii.y * 0.25f}, at + Vec2{radii.x + ow, radii.y * 0.25f},
               ow * 1.2f, pal::kOutline);
    }
}

void drawMouth(Brush& b, Mouth mouth) {
    Vec2 at{0.15f, -0.09f};
    switch (mouth) {
        case Mouth::Smile: {
            std::array<Vec2, 5> arc{};
            // Five points from 200 to 340 degrees, with the third at 270, the lowest, make the
            // curve of the smile.
            for (int i = 0; i < 5; ++i) {
                arc[i] = at + polar(200.0f + 35.0f * static_cast<float>(i), 0.06f);
            }
            b.polyline(arc, 0.026f, pal::kInk);
            return;
        }
        case Mouth::Open:
            b.ellipse(at + Vec2{0.0f, -0.01f}, {0.04f, 0.05f}, pal::kInk);
            b.ellipse(at + Vec2{0.0f, -0.035f}, {0.025f, 0.018f}, pal::kPink.base);
            return;
        case Mouth::Grit:
            b.roundRect({at.x - 0.055f, at.y - 0.03f, 0.11f, 0.05f}, 0.02f, pal::kInk);
            b.rect({at.x - 0.04f, at.y - 0.002f, 0.08f, 0.015f}, pal::kWhite);
            return;
        case Mouth::Wavy: {
            std::array<Vec2, 5> wave{};
            for (int i = 0; i < 5; ++i) {
                float x = -0.06f + 0.03f * static_cast<float>(i);
                wave[i] = at + Vec2{x, (i % 2 == 0) ? 0.0f : 0.02f};
            }
            b.polyline(wave, 0.022f, pal::kInk);
            return;
        }
    }
}

void drawSpeedLines(Brush& b, double time) {
    // Each line slides back by 0.12 and fades to nothing as drift nears 1, so its return to the
    // start goes unnoticed.
    float drift = cycle(time, 0.25);
    for (int i = 0; i < 3; ++i) {
        float y = -0.36f + 0.1f * static_cast<float>(i);
        float x0 = -0.38f - 0.12f * drift - 0.05f * static_cast<float>(i % 2);
        b.line({x0, y}, {x0 - 0.2f, y}, 0.03f, pal::kWhite.withAlpha(0.7f * (1.0f - drift)));
    }
}

void drawSparks(Brush& b, double time) {
    float flick = cycle(time, 0.18);
    const std::array<Vec2, 3> spots{Vec2{-0.36f, 0.28f}, Vec2{0.38f, 0.2f}, Vec2{0.05f, 0.46f}};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // flick splits into three steps, and in each a different spark is out: spot 0 in the
        // first, 2 in the second, 1 in the third. Two are lit at any time.
        bool on = (static_cast<int>(flick * 3.0f) + static_cast<int>(i)) % 3 != 0;
        if (!on) {
            continue;
        }
        Vec2 c = spots[i];
        std::array<Vec2, 4> bolt{c + Vec2{-0.05f, 0.07f}, c + Vec2{0.01f, 0.01f},
                                 c + Vec2{-0.02f, -0.01f}, c + Vec2{0.05f, -0.08f}};
        b.polyline(bolt, 0.045f, pal::kOutline);
        b.polyline(bolt, 0.022f, pal::kLemon.base);
    }
    // Smoke curling up from the head.
    float rise = cycle(time, 1.2);
    // The puff grows from 0.07 to 0.12 as it climbs and is fully clear at the end, which hides the
    // restart.
    b.circle({-0.05f, 0.38f + 0.12f * rise}, 0.07f + 0.05f * rise,
             pal::kSteel.light.withAlpha(0.6f * (1.0f - rise)));
}

void drawBody(Brush& b, const Pose& pose, double time) {
    pal::Shade shade = bodyShade(pose);
    // The white ring inside the dark outline, which nothing else in the game wears.
    float ow = b.outlineFor(kBodyRadius * 2.0f);
    b.circle({0.0f, 0.0f}, kBodyRadius + 2.6f * ow, pal::kOutline);
    b.circle({0.0f, 0.0f}, kBodyRadius + 1.6f * ow, pal::kWhite);
    b.ball({0.0f, 0.0f}, kBodyRadius, shade);
    if (pose.charred) {
        b.ellipse({-0.16f, 0.12f}, {0.08f, 0.06f}, pal::kCharcoal.dark.withAlpha(0.5f));
        b.ellipse({0.2f, -0.2f}, {0.07f, 0.05f}, pal::kCharcoal.dark.withAlpha(0.5f));
        b.ellipse({-0.1f, -0.2f}, {0.05f, 0.035f}, pal::kCharcoal.dark.withAlpha(0.4f));
    }
    // A lighter belly on the front.
    if (!pose.charred) {
        b.ellipse({0.08f, -0.13f}, {0.17f, 0.14f}, kBelly.withAlpha(0.6f));
        b.ellipse({0.02f, -0.06f}, {0.045f, 0.028f}, pal::kBlush);
        b.ellipse({0.28f, -0.05f}, {0.035f, 0.026f}, pal::kBlush);
    }
    bool blink =
        pose.eyes != Eyes::Cross && pose.eyes != Eyes::Dazed && cycle(time + 2.0, 3.7) < 0.035f;
    drawEye(b, {0.05f, 0.08f}, pose.eyes, blink);
    drawEye(b, {0.23f, 0.09f}, pose.eyes, blink);
    drawMouth(b, pose.mouth);
    drawStarClip(b, pose.charred);
}

// The figure's own frame in a sprite of `size`, for its pose.
Affine figureFrame(const Pose& pose, Vec2 size) {
    const float s = minSide(size);
    // A somersault turns about the middle of the body, not about the feet.
    const Vec2 middle{0.0f, kFigureLift};
    return Affine::scale({s, s}) * Affine::translate(middle) * Affine::rotate(pose.spin) *
           Affine::scale({kFigureScale, kFigureScale});
}

Affine bodyFrame(const Pose& pose) {
    return Affine::translate(pose.body) * Affine::rotate(pose.tilt) * Affine::scale(pose.squash);
}

void paintPlayer(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    AnimState anim(ctx.object);
    Pose pose = poseFor(anim, ctx);
    Brush::Frame unit(b, figureFrame(pose, ctx.size));
    pal::Shade feet = bodyShade(pose);
    if (pose.speedLines) {
        drawSpeedLines(b, ctx.time);
    }
    drawFoot(b, pose.backFoot, feet);
    {
        Brush::Frame body(b, bodyFrame(pose));
        drawBody(b, pose, ctx.time);
    }
    drawFoot(b, pose.frontFoot, feet);
    if (pose.charred) {
        drawSparks(b, ctx.time);
    }
}

// The ghost of the best run: the runner's figure in the same pose, as a
// pale silhouette with its eyes and star, a handful of shapes where the
// runner takes dozens, so that a see-through copy costs little to draw.
constexpr Color kGhostBody = Color::hex(0xe8f8ff);
constexpr Color kGhostEdge = Color::hex(0x5a8fb4);
constexpr Color kGhostEyes = Color::hex(0x24465f);

void paintGhost(engine::Painter& painter, const engine::ArtContext& ctx) {
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    AnimState anim(ctx.object);
    Pose pose = poseFor(anim, ctx);
    float s = minSide(ctx.size);
    Vec2 middle{0.0f, kFigureLift};
    Brush::Frame unit(b, Affine::scale({s, s}) * Affine::translate(middle) *
                             Affine::rotate(pose.spin) *
                             Affine::scale({kFigureScale, kFigureScale}));
    for (Vec2 foot : {pose.backFoot, pose.frontFoot}) {
        b.ellipse(foot, {0.12f, 0.085f}, kGhostEdge);
    }
    Brush::Frame body(
        b, Affine::translate(pose.body) * Affine::rotate(pose.tilt) * Affine::scale(pose.squash));
    b.circle({0.0f, 0.0f}, kBodyRadius + 0.03f, kGhostEdge);
    b.circle({0.0f, 0.0f}, kBodyRadius, kGhostBody);
    b.circle({0.05f, 0.08f}, 0.05f, kGhostEyes);
    b.circle({0.23f, 0.09f}, 0.05f, kGhostEyes);
    b.star({-0.04f, kBodyRadius + 0.04f}, 0.12f, 0.06f, 5, 12.0f, kGhostEdge);
}

}  // namespace

void defineCharacterArt() {
    engine::ArtRegistry::define("player", paintPlayer);
    engine::ArtRegistry::define("playerGhost", paintGhost);
}

}  // namespace velmora::art
