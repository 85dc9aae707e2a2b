#include "app/app_icon.hpp"

#include "platform/engine/scene.hpp"
#include "platform/render/art_registry.hpp"
#include "platform/render/offscreen_canvas.hpp"

namespace velmora {

namespace {

// The hero fills this share of the side; a launcher's round or rounded mask
// cuts no more than the outer fifth, so nothing of it is lost.
constexpr float kHeroShare = 0.62f;
constexpr float kCanvasWidth = 1280.0f;
constexpr engine::Color kSkyTop = engine::Color::hex(0x7fd3ff);
constexpr engine::Color kSkyBottom = engine::Color::hex(0xffd9ec);

}  // namespace

bool AppIcon::write(int size, const std::string& path, std::string& error) {
    const engine::ArtPainter* hero = engine::ArtRegistry::find("player");
    if (hero == nullptr) {
        error = "the game's art is not registered";
        return false;
    }
    auto made = engine::OffscreenCanvas::create(size, size);
    if (made.canvas == nullptr) {
        error = made.error;
        return false;
    }
    // The square shows 1280x1280 reference pixels, so the art is drawn at
    // the size it has in a 1280x720 frame.
    const float side = kCanvasWidth;
    const auto pixels = static_cast<float>(size);
    made.canvas->setViewport({pixels / side, 0.0f, 0.0f, pixels, pixels});
    engine::Painter& p = made.canvas->painter();
    const engine::Vec2 centre{side * 0.5f, side * 0.5f};
    p.gradientRect({0.0f, 0.0f, side, side}, kSkyTop, kSkyBottom);
    // The painters draw with y up around their object, as the renderer sets them up.
    engine::Scene scene("Icon", -1);
    engine::GameObject& object = scene.createObject("Icon");
    const engine::Vec2 heroSize{side * kHeroShare, side * kHeroShare};
    p.push(engine::Affine::translate(centre) * engine::Affine::scale({1.0f, -1.0f}));
    (*hero)(p, engine::ArtContext{object, heroSize, engine::Color::white(), 0.0, 0.0});
    p.pop();
    return made.canvas->savePng(path, error);
}

}  // namespace velmora
