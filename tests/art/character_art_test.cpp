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
    bool ground;
    float vSpeed;
    bool slide;
    bool dead;
    bool blesk;
};

const Look kLooks[] = {
    {"run", true, 0.0f, false, false, false},       {"rising", false, 6.0f, false, false, false},
    {"falling", false, -6.0f, false, false, false}, {"slide", true, 0.0f, true, false, false},
    {"dead", false, -3.0f, false, true, false},     {"lightning", false, 0.0f, false, false, true},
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
    Look charredWhileSliding{"charred slide", true, 0.0f, true, false, true};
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
