// The runner's looks follow the animation parameters the character
// controller writes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "art_fixture.hpp"
#include "platform/anim/animator.hpp"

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
    std::size_t drawn(const engine::GameObject& player) {
        RecordingPainter painter;
        paint(painter, "player", player, {1.2f, 1.2f}, 1.0, 1.0);
        EXPECT_GT(painter.triangles(), 0u);
        return painter.signature();
    }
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
        auto [it, fresh] = seen.emplace(drawnAs(look), look.name);
        EXPECT_TRUE(fresh) << look.name << " looks the same as " << it->second;
    }
}

TEST_F(PlayerArtTest, WithoutAnAnimatorItRuns) {
    EXPECT_EQ(drawn(make("Bare")), drawnAs(kLooks[0]));
}

TEST_F(PlayerArtTest, TheLightningLookWinsOverTheOthers) {
    // The controller sets "dead_blesk_status" and leaves the rest as it was.
    Look charredWhileSliding{
        .name = "charred slide", .ground = true, .vSpeed = 0.0f, .slide = true, .blesk = true};
    EXPECT_EQ(drawnAs(charredWhileSliding), drawnAs(kLooks[5]));
}

TEST_F(PlayerArtTest, RunningMovesWithGameTime) {
    engine::GameObject& player = make("Runner");
    std::set<std::size_t> frames;
    for (int i = 0; i < 4; ++i) {
        RecordingPainter painter;
        paint(painter, "player", player, {1.2f, 1.2f}, 1.0, 1.0 + 0.07 * i);
        frames.insert(painter.signature());
    }
    EXPECT_EQ(frames.size(), 4u);
}

}  // namespace
}  // namespace velmora::art_test
