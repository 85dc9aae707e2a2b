/*
 * Paints the icon on an offscreen canvas and saves it as PNG, stopping at the first step that
 * fails.
 */
#include "app/app_icon.hpp"

#include "art/app_icon_art.hpp"
#include "platform/render/offscreen_canvas.hpp"

namespace velmora {

bool AppIcon::write(int size, const std::string& path, std::string& error) {
    auto made = engine::OffscreenCanvas::create(size, size);
    if (made.canvas == nullptr) {
        error = made.error;
        return false;
    }
    const auto pixels = static_cast<float>(size);
    // At twice kAppIconSide the scale is 2, so the drawing fills the canvas.
    made.canvas->setViewport({pixels / kAppIconSide, 0.0f, 0.0f, pixels, pixels});
    if (!paintAppIcon(made.canvas->painter())) {
        error = "the game's art is not registered";
        return false;
    }
    return made.canvas->savePng(path, error);
}

}  // namespace velmora
