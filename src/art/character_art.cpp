// The runner: a round bubblegum creature with big eyes and a mint sprout.
// Its look follows the animation parameters the character controller
// writes: "ground" (the run cycle), "vSpeed" (rising or falling pose in the
// air), "slide" (squashed low), "dead" (x-eyes, tumbling) and
// "dead_blesk_status" (charred by lightning, with sparks).
#include <array>
#include <cmath>

#include "art/anim_state.hpp"
#include "art/art_themes.hpp"
#include "platform/render/art_registry.hpp"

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

// The order of the checks is the priority. The lightning status comes before plain death, so it
// wins when both are set, and a slide counts only on the ground. A missing "ground" is taken as
// true, and without any parameters the figure runs.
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
    if (!anim.getBool("ground", true)) {
        return airPose(anim.getFloat("vSpeed"));
    }
    if (anim.getBool("slide")) {
        return slidePose();
    }
    return runPose(ctx.gameTime);
}

// Shared by body and feet, so both are scorched alike.
pal::Shade bodyShade(const Pose& pose) {
    if (!pose.charred) {
        return pal::kBubblegum;
    }
    // Scorched but still itself: the pink shows through the soot.
    const pal::Shade& c = pal::kCharcoal;
    return {Color::mix(pal::kBubblegum.base, c.base, 0.6f),
            Color::mix(pal::kBubblegum.light, c.light, 0.55f),
            Color::mix(pal::kBubblegum.dark, c.dark, 0.7f)};
}

void drawFoot(Brush& b, Vec2 at, const pal::Shade& shade) {
    Vec2 radii{0.1f, 0.065f};
    // The outline is a larger ellipse beneath, here and in the sprout and the eyes, so it must be
    // painted first.
    float ow = b.outlineFor(0.13f);
    b.ellipse(at, radii + Vec2{ow, ow}, pal::kOutline);
    b.ellipse(at, radii, shade.dark);
    b.ellipse(at + Vec2{-0.01f, 0.015f}, radii * 0.7f, shade.base);
}

void drawSprout(Brush& b, bool charred) {
    // The root lies 0.02 inside the ball. The ball is painted after the sprout and hides where the
    // leaves meet.
    Vec2 stem{-0.02f, kBodyRadius - 0.02f};
    const pal::Shade& leaf = charred ? pal::kWood : pal::kMint;
    for (float side : {-1.0f, 1.0f}) {
        Brush::Frame f(b, Affine::translate(stem) * Affine::rotate(side * 38.0f));
        Vec2 c{0.0f, 0.09f};
        float ow = b.outlineFor(0.1f);
        b.ellipse(c, Vec2{0.05f + ow, 0.09f + ow}, pal::kOutline);
        b.ellipse(c, {0.05f, 0.09f}, leaf.base);
        b.ellipse(c + Vec2{-0.012f, 0.02f}, {0.018f, 0.045f}, leaf.light);
    }
}

void drawEye(Brush& b, Vec2 at, Eyes eyes, bool blink) {
    Vec2 radii{0.085f, 0.115f};
    float ow = b.outlineFor(0.17f);
    // Crossed and blinking eyes replace the whole eye and return early; the other looks share the
    // white and the pupil below.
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
    // Dazed eyes get a tiny centred pupil and no glint, which makes the stare empty; the others
    // look slightly ahead and down.
    float pupil = eyes == Eyes::Dazed ? 0.022f : 0.048f;
    Vec2 look = eyes == Eyes::Dazed ? Vec2{0.0f, 0.0f} : Vec2{0.022f, -0.01f};
    b.circle(at + look, pupil, pal::kInk);
    if (eyes != Eyes::Dazed) {
        b.circle(at + look + Vec2{-0.016f, 0.022f}, 0.017f, pal::kWhite);
    }
    // The lid is painted over the finished eye, from a quarter of the way above its middle to past
    // its outline. Its colour is the plain pink, which fits because the charred pose never narrows
    // its eyes.
    if (eyes == Eyes::Narrow) {
        // A determined lid across the top of the eye.
        b.rect({at.x - radii.x - ow, at.y + radii.y * 0.25f, 2.0f * (radii.x + ow),
                radii.y * 0.9f + ow},
               pal::kBubblegum.dark);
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
    drawSprout(b, pose.charred);
    b.ball({0.0f, 0.0f}, kBodyRadius, shade);
    if (pose.charred) {
        b.ellipse({-0.16f, 0.12f}, {0.08f, 0.06f}, pal::kCharcoal.dark.withAlpha(0.5f));
        b.ellipse({0.2f, -0.2f}, {0.07f, 0.05f}, pal::kCharcoal.dark.withAlpha(0.5f));
        b.ellipse({-0.1f, -0.2f}, {0.05f, 0.035f}, pal::kCharcoal.dark.withAlpha(0.4f));
    }
    // A lighter belly on the front.
    if (!pose.charred) {
        b.ellipse({0.08f, -0.13f}, {0.17f, 0.14f}, pal::kPink.light.withAlpha(0.55f));
        b.ellipse({0.02f, -0.06f}, {0.045f, 0.028f}, pal::kBlush);
        b.ellipse({0.28f, -0.05f}, {0.035f, 0.026f}, pal::kBlush);
    }
    // A blink lasts 0.035 of a 3.7 cycle, about 0.13, and the shift of 2 puts the first at 1.7
    // rather than at time zero. Both eyes get the same value and close together.
    bool blink =
        pose.eyes != Eyes::Cross && pose.eyes != Eyes::Dazed && cycle(time + 2.0, 3.7) < 0.035f;
    drawEye(b, {0.05f, 0.08f}, pose.eyes, blink);
    drawEye(b, {0.23f, 0.09f}, pose.eyes, blink);
    drawMouth(b, pose.mouth);
}

void paintPlayer(engine::Painter& painter, const engine::ArtContext& ctx) {
    // Sizes that can't be drawn are turned away before anything is scaled by them.
    if (!drawable(ctx.size)) {
        return;
    }
    Brush b(painter, ctx.tint, palette::kBrushStyle);
    AnimState anim(ctx.object);
    Pose pose = poseFor(anim, ctx);
    // Scaling by the shorter side keeps the figure round in a picture that isn't square.
    float s = minSide(ctx.size);
    Brush::Frame unit(b, Affine::scale({s, s}) * Affine::rotate(pose.spin));
    pal::Shade feet = bodyShade(pose);
    if (pose.speedLines) {
        drawSpeedLines(b, ctx.time);
    }
    drawFoot(b, pose.backFoot, feet);
    {
        // The squash acts along the body's own axes, then the tilt, then the move. The braces end
        // this frame before the front foot is painted, so the foot isn't bent along with the body;
        // the back foot lies behind the body and the front one over it.
        Brush::Frame body(b, Affine::translate(pose.body) * Affine::rotate(pose.tilt) *
                                 Affine::scale(pose.squash));
        drawBody(b, pose, ctx.time);
    }
    drawFoot(b, pose.frontFoot, feet);
    if (pose.charred) {
        drawSparks(b, ctx.time);
    }
}

}  // namespace

void defineCharacterArt() {
    // paintPlayer is registered under the name "player", and it works out the pose afresh on each
    // call.
    engine::ArtRegistry::define("player", paintPlayer);
}

}  // namespace velmora::art
