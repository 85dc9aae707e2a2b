// The background layers follow the player's progress at fixed ratios,
// recomputed from scratch every physics step.
#include "world/scroll_back_ground.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.hpp"
#include "world_fixture.hpp"

namespace velmora {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

class ScrollBackGroundTest : public testing::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        open([&](Scene& s) {
            GameObject& root = s.createObject("Background");
            scroll = &root.addComponent<ScrollBackGround>();
            GameObject& far = s.createObject("background0", &root);
            scroll->background0 = &far.addComponent<engine::Renderer>();
            // The nearer layers start off their scroll position, one of them
            // under a parent that sits elsewhere (as under a moving camera).
            GameObject& holder = s.createObject("holder");
            holder.transform().setPosition({100.0f, 4.0f, 0.0f});
            layers[0] = &s.createObject("background1", &root);
            layers[1] = &s.createObject("background2", &holder);
            layers[2] = &s.createObject("background3", &root);
            for (int i = 0; i < 3; ++i) {
                layers[i]->transform().setPosition(kStart[i]);
            }
            scroll->background1 = layers[0];
            scroll->background2 = layers[1];
            scroll->background3 = layers[2];
        });
    }
    float textureOffsetX() const { return scroll->background0->material().mainTextureOffset.x; }
    float textureOffsetY() const { return scroll->background0->material().mainTextureOffset.y; }

    static constexpr Vec3 kStart[3] = {
        {7.0f, 3.0f, 1.0f}, {-2.0f, 5.0f, 2.0f}, {9.0f, -1.0f, 3.0f}};
    ScrollBackGround* scroll = nullptr;
    GameObject* layers[3] = {};
};

class ScrollRatioTest : public ScrollBackGroundTest, public ::testing::WithParamInterface<float> {};

TEST_P(ScrollRatioTest, EachLayerSitsAtItsRatioOfTheProgress) {
    const float offset = GetParam();
    scroll->Offset = offset;
    // Many steps at one progress: the layers stay put, nothing accumulates.
    runFor(1.0f);

    EXPECT_FLOAT_EQ(textureOffsetX(), 0.02f * offset);
    EXPECT_EQ(textureOffsetY(), 0.0f);
    const float ratios[3] = {0.04f, 2.0f, 4.0f};
    for (int i = 0; i < 3; ++i) {
        const Vec3 at = layers[i]->transform().position();
        // A layer under a parent goes through the parent's frame: a rounding step.
        EXPECT_NEAR(at.x, ratios[i] * offset, 2e-5f * std::max(1.0f, 100.0f + std::fabs(at.x)))
            << "background" << i + 1;
        // Only x is driven; the layer keeps its own world height and depth.
        EXPECT_NEAR(at.y, kStart[i].y, 1e-5f) << "background" << i + 1;
        EXPECT_NEAR(at.z, kStart[i].z, 1e-5f) << "background" << i + 1;
    }
    EXPECT_FLOAT_EQ(scroll->backgroundOffset3, 4.0f * offset);
}

INSTANTIATE_TEST_SUITE_P(Progress, ScrollRatioTest,
                         ::testing::Values(0.0f, 0.01f, 1.0f, 37.5f, 2500.0f, -3.0f));

TEST_F(ScrollBackGroundTest, FollowsTheProgressAsItChangesWithTheLevelsOwnSpeeds) {
    scroll->backgroundSpeed0 = 0.5f;
    scroll->backgroundSpeed2 = -1.0f;
    for (float offset : {10.0f, 4.0f, 12.0f}) {
        scroll->Offset = offset;
        frames(2);  // at least one physics step
        EXPECT_FLOAT_EQ(textureOffsetX(), 0.5f * offset);
        EXPECT_FLOAT_EQ(layers[0]->transform().position().x, 0.04f * offset);
        EXPECT_NEAR(layers[1]->transform().position().x, -offset, 1e-4f);
        EXPECT_FLOAT_EQ(layers[2]->transform().position().x, 4.0f * offset);
    }
}

TEST_F(ScrollBackGroundTest, SkipsLayersTheLevelLeftOut) {
    scroll->background0 = nullptr;
    scroll->background2 = nullptr;
    scroll->Offset = 5.0f;
    frames(2);
    EXPECT_FLOAT_EQ(layers[0]->transform().position().x, 0.2f);
    EXPECT_EQ(layers[1]->transform().position(), kStart[1]);
    EXPECT_FLOAT_EQ(layers[2]->transform().position().x, 20.0f);
}

}  // namespace
}  // namespace velmora
