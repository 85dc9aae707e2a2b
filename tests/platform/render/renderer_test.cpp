// Switching off the drawing of an object and everything shown under it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/particle_system.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scene_fixture.hpp"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::SpriteRenderer;

using DisableAllRenderersTest = render_test::SceneTest;

// The tree is Enemy with the children Body and Wings, Eye under Body and Feather under Wings. Only
// Wings is switched off itself, so Feather shows that the walk stops at an inactive object instead
// of testing each object's own flag.
TEST_F(DisableAllRenderersTest, SkipsWhatSitsUnderAnInactiveChild) {
    std::vector<SpriteRenderer*> on;   // expected off afterwards
    std::vector<SpriteRenderer*> off;  // expected untouched
    ParticleSystem* sparkle = nullptr;
    ParticleSystem* hiddenSparkle = nullptr;
    GameObject& enemy = build([&](Scene& s) -> GameObject& {
        GameObject& root = s.createObject("Enemy");
        on.push_back(&root.addComponent<SpriteRenderer>("enemy"));
        GameObject& body = s.createObject("Body", &root);
        on.push_back(&body.addComponent<SpriteRenderer>("body"));
        GameObject& eye = s.createObject("Eye", &body);
        on.push_back(&eye.addComponent<SpriteRenderer>("eye"));
        sparkle = &eye.addComponent<ParticleSystem>("sparks");
        GameObject& wings = s.createObject("Wings", &root);
        off.push_back(&wings.addComponent<SpriteRenderer>("wings"));
        GameObject& feather = s.createObject("Feather", &wings);
        off.push_back(&feather.addComponent<SpriteRenderer>("feather"));
        hiddenSparkle = &feather.addComponent<ParticleSystem>("sparks");
        // The renderers below keep their own enabled flag when the object goes inactive, which is
        // why the checks can tell whether the call touched them.
        wings.setActive(false);
        return root;
    });

    engine::disableAllRenderers(enemy);

    for (SpriteRenderer* r : on) {
        EXPECT_FALSE(r->enabled()) << r->art;
    }
    for (SpriteRenderer* r : off) {
        EXPECT_TRUE(r->enabled()) << r->art;
    }
    // A particle system has a separate switch for its drawing, so it is checked apart from the
    // sprites' enabled flag. Both systems start with it on.
    EXPECT_FALSE(sparkle->rendererEnabled);
    EXPECT_TRUE(hiddenSparkle->rendererEnabled);
}

}  // namespace
