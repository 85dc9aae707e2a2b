// The menu, its level grid, the shop and a level drawn headless on the software renderer:
// each picture must be a real picture at the reference size, and the level
// grid and the shop must be in theirs: every level button, shop card and its
// words drawn where the screen lays them out. Set VELMORA_SCREENSHOT_DIR to
// keep the PNGs and look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/game_art.hpp"
#include "core/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "scenes/build_list.hpp"
#include "support/game/core_fixture.hpp"
#include "support/platform/pixel_gap.hpp"

namespace velmora {
namespace {

using engine::testing::channelGap;

// The colour most pixels of the rectangle have.
std::uint32_t commonColour(const engine::PixelImage& image, engine::Rect r) {
    std::map<std::uint32_t, int> counts;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            ++counts[image.at(x, y) & 0xffffffu];
        }
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The share of the rectangle's pixels that differ clearly from the colour
// its surroundings (a frame a few pixels wide around it) mostly have: a
// button or a card drawn stands out from the panel it lies on.
double shareStandingOut(const engine::PixelImage& image, engine::Rect r) {
    constexpr float kFrame = 5.0f;
    std::map<std::uint32_t, int> around;
    for (int y = static_cast<int>(r.y - kFrame); y < static_cast<int>(r.y + r.h + kFrame); ++y) {
        for (int x = static_cast<int>(r.x - kFrame); x < static_cast<int>(r.x + r.w + kFrame);
             ++x) {
            const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            if (!inside && x >= 0 && y >= 0 && x < image.width && y < image.height) {
                ++around[image.at(x, y) & 0xffffffu];
            }
        }
    }
    const std::uint32_t panel =
        std::max_element(around.begin(), around.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    int standing = 0;
    int all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            standing += channelGap(image.at(x, y), panel) > 12;
            ++all;
        }
    }
    return static_cast<double>(standing) / all;
}

// Pixels of the rectangle that differ clearly from its own most common
// colour: the strokes of a word or a picture on a plain face.
int inkPixels(const engine::PixelImage& image, engine::Rect r) {
    const std::uint32_t face = commonColour(image, r);
    int ink = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            ink += channelGap(image.at(x, y), face) > 60;
        }
    }
    return ink;
}

engine::Rect rectOf(const engine::GameObject& o) {
    return o.getComponent<engine::UiRect>()->canvasRect();
}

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
    // Checks the last frame drawn, keeps it when asked to, and gives it.
    engine::PixelImage checkPicture(const std::string& name) {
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
        return image;
    }
    // The object at `path` under the active scene's object `root` (the root
    // itself for an empty path).
    static engine::GameObject& find(const char* root, const char* path = "") {
        engine::GameObject* top = engine::Scenes::active().find(root);
        engine::GameObject* found = top == nullptr || *path == '\0' ? top : top->findChild(path);
        if (found == nullptr) {
            throw std::runtime_error(std::string("no ") + root + "/" + path);
        }
        return *found;
    }
    // The widget stands out from what lies around it, and its words or
    // picture show on it.
    static void expectDrawn(const engine::PixelImage& image, const engine::GameObject& widget,
                            const std::vector<const char*>& marks) {
        SCOPED_TRACE(widget.name());
        EXPECT_GT(shareStandingOut(image, rectOf(widget)), 0.8);
        for (const char* mark : marks) {
            EXPECT_GT(inkPixels(image, rectOf(*widget.findChild(mark))), 20) << mark;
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
    engine::GameObject* levels = engine::Scenes::active().find("ButtonLevels");
    ASSERT_NE(levels, nullptr);
    levels->sendMessage("OnClick", true);
    e.runHeadlessFrames(3);
    const engine::PixelImage grid = checkPicture("levels");
    const std::vector<engine::GameObject*> levelButtons = find("LevelsPanel", "Grid").children();
    ASSERT_EQ(levelButtons.size(), 20u);
    for (const engine::GameObject* button : levelButtons) {
        expectDrawn(grid, *button, {"Label"});
    }
    for (const char* button : {"ButtonBack", "ButtonShop"}) {
        expectDrawn(grid, find("LevelsPanel", button), {"Text"});
    }

    e.scenes().openNow(e.scenes().buildIndexOf("Shop"));
    e.runHeadlessFrames(3);
    const engine::PixelImage shop = checkPicture("shop");
    for (const char* card : {"ButtonShield", "ButtonMagnet", "ButtonMultipler", "ButtonBonus"}) {
        expectDrawn(shop, find("UpgradesPanel", card), {"Icon", "Name", "Effect", "Price"});
    }
    expectDrawn(shop, find("CandiesPanel"), {"Candy", "TotalCandies"});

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
