/*
 * Gives the art tests a scene to draw in and draws one art as the renderer does. SetUp must run
 * first: make puts its objects in the scene opened there, and paint finds painters by the names
 * registered there. The remaining helpers list the names and give each one a size and scale to
 * pass to paint.
 */
#include "art_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velmora::art_test {

void ArtTest::SetUp() {
    engine::Engine& e = engine::Engine::instance();
    scene_ = &e.scenes().openNow("Art", 1, [](engine::Scene&) {});
    registerGameArt();
}

engine::GameObject& ArtTest::make(const std::string& name) {
    return scene_->createObject(name);
}

void ArtTest::paint(engine::Painter& painter, std::string_view art,
                    const engine::GameObject& object, engine::Vec2 size, double time,
                    double gameTime, float pixelsPerUnit) {
    const engine::ArtPainter* p = engine::ArtRegistry::find(art);
    // A missing name ends paint here, before the push, so push and pop stay paired; the calling
    // test still runs on.
    ASSERT_NE(p, nullptr) << art;
    // Scaling comes first, then the move to the middle of a 1280 by 720 canvas. The negative y
    // scale turns y up: at 40 pixels a unit, (0, 0.5) lands on (640, 340).
    painter.push(engine::Affine::translate({640.0f, 360.0f}) *
                 engine::Affine::scale({pixelsPerUnit, -pixelsPerUnit}));
    (*p)(painter, engine::ArtContext{object, size, engine::Color::white(), time, gameTime});
    painter.pop();
}

std::vector<std::string> allArtNames() {
    std::vector<std::string> names;
    for (std::string_view n : worldArtNames()) {
        names.emplace_back(n);
    }
    for (std::string_view n : interfaceArtNames()) {
        names.emplace_back(n);
    }
    return names;
}

engine::Vec2 typicalSize(std::string_view art) {
    for (std::string_view n : interfaceArtNames()) {
        if (n == art) {
            return {96.0f, 96.0f};
        }
    }
    struct Sized {
        std::string_view art;
        engine::Vec2 size;
    };
    static const Sized kSizes[] = {
        {"player", {1.2f, 1.2f}},       {"laser", {8.0f, 0.5f}},
        {"platform", {4.0f, 0.6f}},     {"platform2", {4.0f, 0.6f}},
        {"finish", {1.0f, 6.0f}},       {"magnetAura", {3.0f, 3.0f}},
        {"shieldAura", {2.0f, 2.0f}},   {"effectStars", {2.0f, 2.0f}},
        {"hintZone", {4.0f, 6.0f}},     {"background0", {32.0f, 18.0f}},
        {"background1", {64.0f, 8.0f}}, {"background2", {64.0f, 7.0f}},
        {"background3", {64.0f, 4.0f}},
    };
    // Names are matched whole, and one without an entry here falls through to one unit square.
    for (const Sized& s : kSizes) {
        if (s.art == art) {
            return s.size;
        }
    }
    return {1.0f, 1.0f};
}

float typicalScale(std::string_view art) {
    for (std::string_view n : interfaceArtNames()) {
        if (n == art) {
            return 1.0f;
        }
    }
    return kLevelPixelsPerUnit;
}

}  // namespace velmora::art_test
