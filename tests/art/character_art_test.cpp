// The runner's looks follow the animation parameters the character
// controller writes, and what it sees them do from frame to frame; its
// figure is large on screen, stands on the circle's bottom and wears
// colours that no candy, creature or hazard wears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art/palette.hpp"
#include "art_fixture.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/trail_renderer.hpp"

namespace velmora::art_test {
namespace {

struct Look {
    const char* name;
    bool ground = false;
    float vSpeed;
    bool slide = false;
    bool dead = false;
    bool blesk = false;
};

// Tests pick rows by index, 0 for running and 5 for lightning, so new rows belong at the end.
const Look kLooks[] = {
    Look{.name = "run", .ground = true, .vSpeed = 0.0f},
    Look{.name = "rising", .vSpeed = 6.0f},
    Look{.name = "falling", .vSpeed = -6.0f},
    Look{.name = "slide", .ground = true, .vSpeed = 0.0f, .slide = true},
    Look{.name = "dead", .vSpeed = -3.0f, .dead = true},
    Look{.name = "lightning", .vSpeed = 0.0f, .blesk = true},
};

class PlayerArtTest : public ArtTest {
  protected:
    // Both times are fixed at 1.0, so two signatures can differ only through the object and its
    // parameters, not through the moment of drawing.
    std::size_t drawn(const engine::GameObject& player) {
        RecordingPainter painter;
        paint(painter, "player", player, {1.2f, 1.2f}, 1.0, 1.0);
        EXPECT_GT(painter.triangles(), 0u);
        return painter.signature();
    }
    // Makes a new object on each call, so nothing drawn earlier for the same look can bear on this
    // one.
    std::size_t drawnAs(const Look& look) {
        engine::GameObject& player = make(std::string("Player-") + look.name);
        auto& anim = player.addComponent<engine::Animator>();
        anim.setBool("ground", look.ground);
        anim.setFloat("vSpeed", look.vSpeed);
        anim.setBool("slide", look.slide);
        anim.setBool("dead", look.dead);
        anim.setBool("dead_blesk_status", look.blesk);
        return drawn(player);
    }
};

TEST_F(PlayerArtTest, EveryStateHasItsOwnLook) {
    std::map<std::size_t, std::string> seen;
    for (const Look& look : kLooks) {
        // When the signature is already there, emplace keeps the old entry and returns it, which
        // lets the message name both looks that coincide.
        auto [it, fresh] = seen.emplace(drawnAs(look), look.name);
        EXPECT_TRUE(fresh) << look.name << " looks the same as " << it->second;
    }
}

TEST_F(PlayerArtTest, WithoutAnAnimatorItRuns) {
    // The bare object has no Animator at all, so the painter has to fall back to the grounded,
    // unhurried look of row 0.
    EXPECT_EQ(drawn(make("Bare")), drawnAs(kLooks[0]));
}

TEST_F(PlayerArtTest, TheLightningLookWinsOverTheOthers) {
    // The controller sets "dead_blesk_status" and leaves the rest as it was.
    Look charredWhileSliding{
        .name = "charred slide", .ground = true, .vSpeed = 0.0f, .slide = true, .blesk = true};
    // Row 5 has ground and slide off while this look has them on, so equal signatures mean the
    // painter ignores both once the lightning flag is set.
    EXPECT_EQ(drawnAs(charredWhileSliding), drawnAs(kLooks[5]));
}

// A runner drawn frame after frame with these parameters, as the game does.
struct Frame {
    bool ground;
    float vSpeed;
    double gameTime;
};

// Adds history to the single drawings above: the same object is painted several times, and earlier
// frames may change how the last one looks.
class PlayerMotionTest : public PlayerArtTest {
  protected:
    // The look of the last frame, after the earlier ones were drawn.
    std::size_t afterFrames(std::initializer_list<Frame> frames, bool trail = false) {
        // The counter gives each sequence its own object, so the launches and landings of one
        // sequence cannot leak into the next.
        engine::GameObject& player = make("Mover" + std::to_string(++made));
        auto& anim = player.addComponent<engine::Animator>();
        if (trail) {
            player.addComponent<engine::TrailRenderer>().time = 1.0f;
        }
        std::size_t look = 0;
        for (const Frame& f : frames) {
            anim.setBool("ground", f.ground);
            anim.setFloat("vSpeed", f.vSpeed);
            // A new painter for each frame keeps the records apart; the signature returned covers
            // the last frame alone, not the sum of them.
            RecordingPainter painter;
            paint(painter, "player", player, {1.6f, 1.6f}, 1.0, f.gameTime);
            look = painter.signature();
        }
        return look;
    }
    int made = 0;
};

TEST_F(PlayerMotionTest, TheAirJumpSpringsAndBoostsLookLikeThemselves) {
    // Each against what the runner looked like without it, at the same moment.
    const std::size_t rising = afterFrames({{false, 8.2f, 0.9}, {false, 8.0f, 1.0}});
    // Ends on the same speed and time as the rising sequence, so only the earlier frame can make
    // the difference: 1 to 8 in the air is a kick, 8.2 to 8 is not.
    const std::size_t flipping = afterFrames({{false, 1.0f, 0.9}, {false, 8.0f, 1.0}});
    EXPECT_NE(flipping, rising) << "a kick up in mid-air is the air jump";
    const std::size_t jumped = afterFrames({{true, 0.0f, 0.9}, {false, 8.0f, 1.0}});
    // Both launches leave the ground between 0.9 and 1.0; the speed reached, 17 against 8, is what
    // tells a spring from a jump.
    const std::size_t sprung = afterFrames({{true, 0.0f, 0.9}, {false, 17.0f, 1.0}});
    EXPECT_EQ(jumped, afterFrames({{false, 8.0f, 1.0}})) << "a jump from the ground only rises";
    EXPECT_NE(sprung, afterFrames({{false, 17.0f, 1.0}})) << "a spring throws the runner";
    const std::size_t running = afterFrames({{true, 0.0f, 1.0}});
    EXPECT_NE(afterFrames({{true, 0.0f, 1.0}}, true), running) << "a boost shows on the ground";
}

TEST_F(PlayerMotionTest, TheSomersaultEndsAndTheLandingForgetsTheLaunch) {
    // A single falling frame has no launch behind it, so it serves as the look to return to once
    // the flip begun at 1.0 has run out by 2.0.
    const std::size_t falling = afterFrames({{false, -3.0f, 2.0}});
    EXPECT_EQ(afterFrames({{false, 1.0f, 0.9}, {false, 8.0f, 1.0}, {false, -3.0f, 2.0}}), falling)
        << "the flip is over a second later";
    // The longer sequence below ends with these same two frames. If the spring's launch at 17
    // outlived the landing at 2.0, the last frames would differ.
    const std::size_t jumped = afterFrames({{true, 0.0f, 2.0}, {false, 8.0f, 3.0}});
    EXPECT_EQ(afterFrames(
                  {{true, 0.0f, 0.9}, {false, 17.0f, 1.0}, {true, 0.0f, 2.0}, {false, 8.0f, 3.0}}),
              jumped)
        << "after a landing, the next launch is judged afresh";
}

TEST_F(PlayerArtTest, StandsAboutFortyEightPixelsTallOnTheCirclesBottom) {
    // As the level draws it: a circle of radius 0.5 at 40 pixels a unit (720 p).
    constexpr float kRadius = 0.5f;
    // The art's square is sized from the circle's radius, so the figure's height on screen follows
    // kPlayerArtPerRadius.
    const float side = kPlayerArtPerRadius * kRadius;
    RecordingPainter painter;
    paint(painter, "player", make("Tall"), {side, side});
    // The extremes start far outside the canvas, so the first vertex replaces both. With no
    // vertices, top minus bottom stays hugely negative and the height check fails.
    float top = -1e9f;
    float bottom = 1e9f;
    for (const auto& v : painter.vertices) {
        // Canvas y runs down and the object sits at 360, so this gives the height above its centre
        // in pixels. The circle's bottom is then at -0.5 * 40 = -20, and the feet may lie from -22
        // to -18.
        top = std::max(top, 360.0f - v.position.y);
        bottom = std::min(bottom, 360.0f - v.position.y);
    }
    EXPECT_GE(top - bottom, 48.0f) << "pixels tall";
    EXPECT_NEAR(bottom, -kRadius * kLevelPixelsPerUnit, 2.0f) << "the feet on the circle's bottom";
}

// Packs a colour into one integer, alpha in the top byte, so it can be a set or map key: opaque
// red becomes 0xffff0000. Clamping keeps a component above 1 from spilling into its neighbour's
// byte.
std::uint32_t key(engine::Color c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

TEST_F(PlayerArtTest, WearsColoursNothingElseWears) {
    auto coloursOf = [this](const std::string& art) {
        RecordingPainter painter;
        paint(painter, art, make(art), typicalSize(art), 0.5, 0.5);
        std::map<std::uint32_t, std::size_t> count;
        // Use is counted in vertices, not in area covered, so a small shape with many vertices
        // outweighs a large plain one.
        for (const auto& v : painter.vertices) {
            ++count[key(v.color())];
        }
        return count;
    };
    // The hero's body colours: the ones it uses most, the outline and the
    // white everyone shares left aside.
    const std::set<std::uint32_t> shared{key(palette::kOutline), key(palette::kWhite),
                                         key(palette::kInk), key(palette::kHighlight)};
    std::vector<std::pair<std::size_t, std::uint32_t>> byUse;
    for (const auto& [colour, n] : coloursOf("player")) {
        if (!shared.contains(colour)) {
            byUse.emplace_back(n, colour);
        }
    }
    // Sorting through reverse iterators puts the largest count first; equal counts are ordered by
    // the larger colour value, which keeps the choice the same on every run.
    std::sort(byUse.rbegin(), byUse.rend());
    // The loop below reads the first three entries, so the test has to stop here if there are
    // fewer.
    ASSERT_GE(byUse.size(), 3u);
    for (const char* other :
         {"candy", "magnet", "shield", "enemy", "enemyTeren", "fly", "roller", "cannon",
          "cannonball", "stone", "spider", "bombChain", "bombSmall", "laser", "movingStar",
          "spring", "springBack", "platform", "platform2"}) {
        const auto theirs = coloursOf(other);
        for (std::size_t i = 0; i < 3; ++i) {
            // Only an exact match counts, alpha included; a shade one step away in one channel
            // passes.
            EXPECT_FALSE(theirs.contains(byUse[i].second))
                << other << " wears the hero's colour " << std::hex << byUse[i].second;
        }
    }
}

TEST_F(PlayerArtTest, RunningMovesWithGameTime) {
    engine::GameObject& player = make("Runner");
    std::set<std::size_t> frames;
    for (int i = 0; i < 4; ++i) {
        RecordingPainter painter;
        // Only game time moves, through 1.0, 1.07, 1.14 and 1.21, while the other clock stays at
        // 1.0. The set reaches four entries only if no two of these frames are alike.
        paint(painter, "player", player, {1.2f, 1.2f}, 1.0, 1.0 + 0.07 * i);
        frames.insert(painter.signature());
    }
    EXPECT_EQ(frames.size(), 4u);
}

}  // namespace
}  // namespace velmora::art_test
