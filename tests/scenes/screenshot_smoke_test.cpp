// The menu, the shop and a level drawn headless on the software renderer:
// each picture must be a real picture at the reference size. Set
// VELMORA_SCREENSHOT_DIR to keep the PNGs and look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "art/game_art.hpp"
#include "core/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "scenes/build_list.hpp"
#include "support/game/core_fixture.hpp"

namespace velmora {
namespace {

class ScreenshotSmokeTest : public test::CoreFixture {
  protected:
    void SetUp() override {
        test::CoreFixture::SetUp();
        registerGameArt();
        auto created = engine::OffscreenCanvas::create(1280, 720);
        ASSERT_TRUE(created.canvas) << created.error;
        canvas = std::move(created.canvas);
        renderer = std::make_unique<engine::SceneRenderer>(canvas->painter());
        renderer->addOverlay([](engine::Painter& p, engine::Scene& s) { engine::drawUi(p, s); });
        engine::Engine& e = engine::Engine::instance();
        registerGameScenes(e.scenes());
        e.setInputSource(&input);
    }
    // Draws one more frame through the software renderer.
    void drawFrame() {
        engine::Engine& e = engine::Engine::instance();
        e.setRenderer(renderer.get());
        e.runHeadlessFrames(1);
        e.setRenderer(nullptr);
    }
    // Checks the last frame drawn and keeps it when asked to.
    void checkPicture(const std::string& name) {
        drawFrame();
        canvas->flush();
        engine::PixelImage image = canvas->pixels();
        EXPECT_EQ(image.width, 1280);
        EXPECT_EQ(image.height, 720);
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < image.pixels.size(); i += 97) {
            colours.insert(image.pixels[i]);
        }
        EXPECT_GT(colours.size(), 40u) << name << " looks like a flat picture";
        if (const char* dir = std::getenv("VELMORA_SCREENSHOT_DIR")) {
            std::string error;
            EXPECT_TRUE(canvas->savePng(std::string(dir) + "/" + name + ".png", error)) << error;
        }
    }
    std::unique_ptr<engine::OffscreenCanvas> canvas;
    std::unique_ptr<engine::SceneRenderer> renderer;
    engine::ScriptedInput input;
};

TEST_F(ScreenshotSmokeTest, MenuShopAndALevelAreRealPictures) {
    engine::Engine& e = engine::Engine::instance();
    e.scenes().openNow(e.scenes().buildIndexOf("Menu"));
    e.runHeadlessFrames(3);
    checkPicture("menu");

    e.scenes().openNow(e.scenes().buildIndexOf("Shop"));
    e.runHeadlessFrames(3);
    checkPicture("shop");

    e.scenes().openNow(3);
    e.runHeadlessFrames(2);
    for (int page = 0; page < 6 && GameManager::Instance().CurrentStatus() != GameStatus::Play;
         ++page) {
        input.tap("Submit");
        e.runHeadlessFrames(2);
    }
    e.runHeadlessFrames(150);
    checkPicture("level");
}

}  // namespace
}  // namespace velmora
