#include "art/app_icon_art.hpp"

#include "platform/engine/scene.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora {

namespace {

// The hero's box fills this share of the side: its outline and its bobbing
// stay inside the circle a mask keeps.
constexpr float kHeroShare = 0.62f;

}  // namespace

bool paintAppIcon(engine::Painter& p) {
    const engine::ArtPainter* hero = engine::ArtRegistry::find("player");
    if (hero == nullptr) {
        return false;
    }
    const float side = kAppIconSide;
    p.gradientRect({0.0f, 0.0f, side, side}, kAppIconSkyTop, kAppIconSkyBottom);
    // The painters draw with y up around their object, as the renderer sets them up.
    engine::Scene scene("Icon", -1);
    engine::GameObject& object = scene.createObject("Icon");
    const engine::Vec2 heroSize{side * kHeroShare, side * kHeroShare};
    p.push(engine::Affine::translate({side * 0.5f, side * 0.5f}) *
           engine::Affine::scale({1.0f, -1.0f}));
    (*hero)(p, engine::ArtContext{object, heroSize, engine::Color::white(), 0.0, 0.0});
    p.pop();
    return true;
}

}  // namespace velmora
