// The level grid as the player sees it, drawn on the software renderer: each
// number stands clear of its lock and its stars, locked levels are dimmed,
// and the focused button stands out from the rest. Set
// VELMORA_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "art/game_art.hpp"
#include "core/level_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "support/game/screen_driver.hpp"

namespace velmora {
namespace {

struct Channels {
    int r;
    int g;
    int b;
};

Channels channels(std::uint32_t pixel) {
    return {static_cast<int>((pixel >> 16) & 0xffu), static_cast<int>((pixel >> 8) & 0xffu),
            static_cast<int>(pixel & 0xffu)};
}

int brightness(std::uint32_t pixel) {
    const Channels c = channels(pixel);
    return (c.r + c.g + c.b) / 3;
}

// How many pixels of the rectangle differ clearly between the two pictures.
int changedPixels(const engine::PixelImage& a, const engine::PixelImage& b, engine::Rect r) {
    int changed = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            const Channels p = channels(a.at(x, y));
            const Channels q = channels(b.at(x, y));
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    }
    return changed;
}

double meanBrightness(const engine::PixelImage& image, engine::Rect r) {
    double sum = 0.0;
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            sum += brightness(image.at(x, y));
            ++count;
        }
    }
    return sum / count;
}

engine::Rect grown(engine::Rect r, float by) {
    return {r.x - by, r.y - by, r.w + 2.0f * by, r.h + 2.0f * by};
}

class LevelGridPicture : public test::ScreenFixture {
  protected:
    void SetUp() override {
        test::ScreenFixture::SetUp();
        registerGameArt();
        auto created = engine::OffscreenCanvas::create(1280, 720);
        ASSERT_TRUE(created.canvas) << created.error;
        canvas = std::move(created.canvas);
        renderer = std::make_unique<engine::SceneRenderer>(canvas->painter());
        renderer->addOverlay([](engine::Painter& p, engine::Scene& s) { engine::drawUi(p, s); });
        // Levels 1 to 12 open, the first ones with stars.
        sandbox->writeFile(LevelManager::kLevelsFileName, "12");
        sandbox->writeFile(LevelManager::kStarsFileName,
                           "0;3;2;1;3;3;3;3;3;3;3;3;3;0;0;0;0;0;0;0;0");
        screens->open("Menu");
        screens->walkTo("MainPanel", "ButtonLevels");
        screens->submit();
    }
    engine::PixelImage picture(const std::string& name) {
        engine::Engine& e = engine::Engine::instance();
        e.setRenderer(renderer.get());
        e.runHeadlessFrames(1);
        e.setRenderer(nullptr);
        canvas->flush();
        if (const char* dir = std::getenv("VELMORA_SCREENSHOT_DIR")) {
            std::string error;
            EXPECT_TRUE(canvas->savePng(std::string(dir) + "/" + name + ".png", error)) << error;
        }
        return canvas->pixels();
    }
    engine::GameObject& button(int level) {
        return *screens->ui("LevelsPanel/Grid").children()[static_cast<std::size_t>(level - 1)];
    }
    engine::Rect rectOf(engine::GameObject& o) {
        return o.getComponent<engine::UiRect>()->canvasRect();
    }
    // Hides or shows every lock and star of the grid.
    void showMarks(bool shown, const std::vector<bool>& was = {}) {
        int i = 0;
        for (engine::GameObject* b : screens->ui("LevelsPanel/Grid").children()) {
            for (const char* mark : {"Lock", "Star1", "Star2", "Star3"}) {
                engine::GameObject* m = b->findChild(mark);
                m->setActive(shown && (was.empty() || was[static_cast<std::size_t>(i)]));
                ++i;
            }
        }
    }
    std::vector<bool> marksShown() {
        std::vector<bool> shown;
        for (engine::GameObject* b : screens->ui("LevelsPanel/Grid").children()) {
            for (const char* mark : {"Lock", "Star1", "Star2", "Star3"}) {
                shown.push_back(b->findChild(mark)->activeSelf());
            }
        }
        return shown;
    }

    std::unique_ptr<engine::OffscreenCanvas> canvas;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

// The numbers look the same with and without the locks and stars drawn: no
// mark lies over a number ("10" to "20" used to peek out behind the lock).
TEST_F(LevelGridPicture, LocksAndStarsLeaveEveryNumberClear) {
    screens->right();  // the focus off the buttons we look at
    screens->right();
    const std::vector<bool> marks = marksShown();
    const engine::PixelImage withMarks = picture("level-grid");
    showMarks(false);
    const engine::PixelImage without = picture("level-grid-bare");
    for (int level : {1, 4, 10, 13, 16, 20}) {
        const engine::Rect number = rectOf(*button(level).findChild("Label"));
        EXPECT_EQ(changedPixels(withMarks, without, number), 0) << "level " << level;
        // The marks are really there, below the number.
        EXPECT_GT(changedPixels(withMarks, without, rectOf(button(level))), 20) << level;
    }
    showMarks(true, marks);
}

TEST_F(LevelGridPicture, LockedLevelsAreDimmed) {
    screens->down();  // the focus off the first row
    const engine::PixelImage image = picture("level-grid-dimmed");
    const double open = meanBrightness(image, rectOf(button(5)));
    for (int level : {13, 20}) {
        EXPECT_LT(meanBrightness(image, rectOf(button(level))), open * 0.8) << level;
    }
}

// Seen from across a room: the focused button differs from itself unfocused
// in a good share of its pixels (its ring, its size), not by a shade.
TEST_F(LevelGridPicture, TheFocusedButtonStandsOutClearly) {
    screens->down();
    screens->right();  // level 7
    ASSERT_EQ(screens->highlightedCount(), 1);
    const engine::Rect area = grown(rectOf(button(7)), 8.0f);
    const engine::PixelImage focused = picture("level-grid-focus");
    screens->right();
    const engine::PixelImage unfocused = picture("level-grid-focus-moved");
    const int share =
        changedPixels(focused, unfocused, area) * 100 / static_cast<int>(area.w * area.h);
    EXPECT_GE(share, 25);
}

}  // namespace
}  // namespace velmora
