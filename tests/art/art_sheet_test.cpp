// A contact sheet of the game's art, for looking at it: every art name (the
// meadow's scenery standing for every world's) in a grid (world art on the
// sky colour, icons on a button colour), the runner's and the objects' state
// looks, and a strip of level put together from the pieces at the level
// camera's scale. Written only when asked:
//
//   VELMORA_ART_SHEET=/tmp/art.png ./velmora_game_tests --gtest_filter='ArtSheet*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art_fixture.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/offscreen_canvas.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace velmora::art_test {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

constexpr int kColumns = 13;
constexpr float kCellW = 1280.0f / kColumns;
constexpr float kCellH = 96.0f;
constexpr float kLabelH = 14.0f;
constexpr double kShownAt = 2.0;  // seconds into the game when the sheet is drawn

struct Cell {
    std::string label;
    std::string art;
    // Sets the object up before the first drawing and, after a moment, fires
    // what the look answers to.
    std::function<void(engine::GameObject&)> before;
    std::function<void(engine::GameObject&)> fire;
};

engine::Animator& animatorOf(engine::GameObject& o) {
    auto* a = o.getComponent<engine::Animator>();
    return a != nullptr ? *a : o.addComponent<engine::Animator>();
}

// The character's animator parameters a look is drawn from.
struct PlayerLook {
    bool ground = false;
    float vSpeed = 0.0f;
    bool slide = false;
    bool dead = false;
    bool blesk = false;
};

std::function<void(engine::GameObject&)> playerLook(PlayerLook look) {
    return [look](engine::GameObject& o) {
        auto& a = animatorOf(o);
        a.setBool("ground", look.ground);
        a.setFloat("vSpeed", look.vSpeed);
        a.setBool("slide", look.slide);
        a.setBool("dead", look.dead);
        a.setBool("dead_blesk_status", look.blesk);
    };
}

std::function<void(engine::GameObject&)> trigger(const char* name) {
    return [name](engine::GameObject& o) { animatorOf(o).setTrigger(name); };
}

std::vector<Cell> sheetCells() {
    std::vector<Cell> cells;
    // The other worlds' scenery is seen on the levels' contact sheet (docs/levels.png).
    for (std::string_view n : worldArtNames()) {
        if (n.find('.') == std::string_view::npos) {
            cells.push_back({std::string(n), std::string(n), {}, {}});
        }
    }
    cells.push_back({"player rising", "player", playerLook({.vSpeed = 5}), {}});
    cells.push_back({"player falling", "player", playerLook({.vSpeed = -5}), {}});
    cells.push_back({"player slide", "player", playerLook({.ground = true, .slide = true}), {}});
    cells.push_back({"player dead", "player", playerLook({.dead = true}), {}});
    cells.push_back({"player lightning", "player", playerLook({.blesk = true}), {}});
    cells.push_back({"spring Jump", "springUp", animatorOf, trigger("Jump")});
    cells.push_back({"cannon run", "cannon", animatorOf, trigger("run")});
    cells.push_back({"bombChain Active", "bombChain", animatorOf, trigger("Active")});
    cells.push_back({"enemy Puk", "enemy", animatorOf, trigger("Puk")});
    for (std::string_view n : interfaceArtNames()) {
        cells.push_back({std::string(n), std::string(n), {}, {}});
    }
    return cells;
}

bool isIcon(std::string_view art) {
    for (std::string_view n : interfaceArtNames()) {
        if (n == art) {
            return true;
        }
    }
    return false;
}

// The size a cell shows the art at, in the art's own units.
Vec2 sheetSize(std::string_view art) {
    if (isIcon(art)) {
        return {72, 72};
    }
    if (art == "ground" || art == "groundTop") {
        return {2, 2};
    }
    if (art.starts_with("background")) {
        return {32, art == "background0" ? 18.0f : 9.0f};
    }
    if (art == "spider") {
        return {0.8f, 0.8f};
    }
    return typicalSize(art);
}

class ArtSheet : public ArtTest {
  protected:
    // Draws the art over a few frames leading up to `kShownAt`, as the game
    // would, and only the last of them onto the sheet.
    void drawCell(engine::Painter& sheet, const Cell& cell, Rect box) {
        engine::GameObject& o = make(cell.label);
        if (cell.before) {
            cell.before(o);
        }
        Vec2 size = sheetSize(cell.art);
        engine::NullPainter warmUp;
        double t = kShownAt - 0.1;
        paintArtInRect(warmUp, cell.art, box, size, o, t, t);
        if (cell.fire) {
            cell.fire(o);
        }
        paintArtInRect(warmUp, cell.art, box, size, o, t + 0.02, t + 0.02);
        paintArtInRect(sheet, cell.art, box, size, o, kShownAt, kShownAt);
    }

    void drawGrid(engine::Painter& p) {
        std::vector<Cell> cells = sheetCells();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            float x = kCellW * static_cast<float>(i % kColumns);
            float y = kCellH * static_cast<float>(i / kColumns);
            Rect back{x + 2, y + 2, kCellW - 4, kCellH - 4};
            bool icon = isIcon(cells[i].art);
            p.fillRoundedRect(back, 6, icon ? Color::hex(0x7a5fb0) : Color::hex(0x8fd3ff));
            Rect art{x + 6, y + 4, kCellW - 12, kCellH - kLabelH - 8};
            drawCell(p, cells[i], art);
            p.text(cells[i].label, {x + kCellW * 0.5f, y + kCellH - kLabelH * 0.5f - 3}, 10.5f,
                   Color::hex(0x2b1830));
        }
    }

    // A stretch of level at the level camera's scale, along the bottom of the sheet.
    void drawLevelStrip(engine::Painter& p, float top) {
        constexpr float kPpu = 40.0f;
        const float bottom = 720.0f;
        auto place = [&](const std::string& art, Vec2 world, Vec2 size,
                         const std::function<void(engine::GameObject&)>& setUp = {}) {
            engine::GameObject& o = make("Strip-" + art);
            o.transform().setPosition({world.x, world.y, 0.0f});
            if (setUp) {
                setUp(o);
            }
            Vec2 c{world.x * kPpu, bottom - world.y * kPpu};
            paintArtInRect(p, art, Rect::centered(c, size * kPpu), size, o, kShownAt, kShownAt);
        };
        float h = (bottom - top) / kPpu;
        place("background0", {16, h * 0.5f}, {32, h}, [](engine::GameObject& o) {
            o.addComponent<engine::SpriteRenderer>("background0").setMainTextureOffset({0.3f, 0});
        });
        place("background1", {16, 1 + 1.6f}, {32, 3.2f});
        place("background2", {16, 1 + 1.3f}, {32, 2.6f});
        place("background3", {16, 1 + 0.7f}, {32, 1.4f});
        for (int x = 0; x < 32; ++x) {
            bool gap = x >= 19 && x <= 21;
            if (!gap) {
                place("groundTop", {x + 0.5f, 0.5f}, {1, 1});
            }
        }
        place("platform", {20.0f, 2.6f}, {3.0f, 0.45f});
        place("player", {3.0f, 1.6f}, {1.2f, 1.2f}, playerLook({.ground = true}));
        place("shieldAura", {3.0f, 1.6f}, {1.9f, 1.9f});
        for (int i = 0; i < 5; ++i) {
            float x = 5.0f + 0.9f * static_cast<float>(i);
            place("candy", {x, 2.4f + 0.5f * std::sin(static_cast<float>(i) * 0.8f)}, {0.7f, 0.7f});
        }
        place("enemy", {11.0f, 1.45f}, {0.9f, 0.9f});
        place("spring", {13.5f, 1.4f}, {0.9f, 0.8f});
        place("magnet", {15.0f, 3.6f}, {0.8f, 0.8f});
        place("laser", {17.0f, 3.2f}, {0.35f, 4.4f});
        place("cannonball", {23.5f, 2.2f}, {0.6f, 0.6f});
        place("cannon", {26.0f, 1.55f}, {1.1f, 1.1f});
        place("stone", {24.5f, 4.6f}, {1.0f, 1.0f});
        place("enemyTeren", {28.0f, 1.45f}, {0.9f, 0.9f});
        place("finish", {30.6f, 3.0f}, {1.0f, 4.0f});
        place("effectStars", {8.5f, 3.0f}, {1.2f, 1.2f});
    }
};

TEST_F(ArtSheet, WritesAContactSheetWhenAskedTo) {
    const char* path = std::getenv("VELMORA_ART_SHEET");
    if (path == nullptr || *path == '\0') {
        GTEST_SKIP() << "set VELMORA_ART_SHEET=file.png to write the contact sheet";
    }
    // Twice the canvas resolution, for a closer look.
    auto made = engine::OffscreenCanvas::create(2560, 1440);
    ASSERT_NE(made.canvas, nullptr) << made.error;
    engine::Painter& p = made.canvas->painter();
    p.clear(Color::hex(0xefe9f5));
    drawGrid(p);
    drawLevelStrip(p, kCellH * 5.0f + 8.0f);
    engine::PixelImage image = made.canvas->pixels();
    std::set<std::uint32_t> colours(image.pixels.begin(), image.pixels.end());
    EXPECT_GT(colours.size(), 500u) << "a real picture, not a blank";
    std::string error;
    EXPECT_TRUE(made.canvas->savePng(path, error)) << error;
}

}  // namespace
}  // namespace velmora::art_test
