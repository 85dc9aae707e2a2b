// The key to the level grid's world bands. The worlds run four levels to a
// world along the grid's rows of five, so the legend once stood over the
// five columns like column headers and put level 5 (the shore) under
// "Castle". It now stands under the grid, clear of every button, and each
// entry says which levels its colour holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world.hpp"
#include "menus/button_level.hpp"
#include "menus/world_band.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_sprite.hpp"
#include "support/game/screen_driver.hpp"

namespace velmora {
namespace {

engine::Rect rectOf(const engine::GameObject& o) {
    return o.getComponent<engine::UiRect>()->canvasRect();
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool sameColour(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class WorldLegend : public test::ScreenFixture {
  protected:
    void SetUp() override {
        test::ScreenFixture::SetUp();
        screens->open("Menu");
        screens->walkTo("MainPanel", "ButtonLevels");
        screens->submit();
        ASSERT_TRUE(screens->shown("LevelsPanel"));
    }
    std::vector<engine::GameObject*> levelButtons() {
        std::vector<engine::GameObject*> buttons;
        for (engine::GameObject* b : screens->ui("LevelsPanel/Grid").children()) {
            if (b->getComponent<ButtonLevel>() != nullptr) {
                buttons.push_back(b);
            }
        }
        return buttons;
    }
};

TEST_F(WorldLegend, EachColourNamesItsWorldAndTheLevelsWhoseBandsWearIt) {
    const std::vector<engine::GameObject*> buttons = levelButtons();
    ASSERT_EQ(buttons.size(), 20u);
    for (World world : kWorlds) {
        const std::string name(worldName(world));
        SCOPED_TRACE(name);
        const engine::Color swatch = screens->ui("LevelsPanel/Legend/Swatch-" + name)
                                         .getComponent<engine::UiSprite>()
                                         ->color;
        // The levels whose band wears the swatch's colour, as the grid shows them.
        std::vector<int> levels;
        for (engine::GameObject* b : buttons) {
            const engine::Color band =
                b->findChild("WorldBand")->getComponent<engine::UiSprite>()->color;
            if (sameColour(band, swatch)) {
                levels.push_back(b->getComponent<ButtonLevel>()->level());
            }
        }
        ASSERT_EQ(levels.size(), 4u);
        for (std::size_t i = 1; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i], levels[i - 1] + 1) << "a world's levels follow each other";
        }
        std::string title(worldTitle(world));
        title = title.substr(title.rfind(' ') + 1);
        EXPECT_EQ(screens->text("LevelsPanel/Legend/World-" + name),
                  title + " " + std::to_string(levels.front()) + "\u2013" +
                      std::to_string(levels.back()));
        const engine::Label& label =
            *screens->ui("LevelsPanel/Legend/World-" + name).getComponent<engine::Label>();
        EXPECT_TRUE(sameColour(label.color, swatch));
    }
}

// Under the grid, not over its columns, and clear of every button of the
// panel (the level buttons, the bottom row and whatever joins them) and of
// the line that says what a locked level needs.
TEST_F(WorldLegend, StandsUnderTheGridClearOfEveryButton) {
    engine::GameObject& legend = screens->ui("LevelsPanel/Legend");
    float gridBottom = 0.0f;
    for (engine::GameObject* b : levelButtons()) {
        const engine::Rect r = rectOf(*b);
        gridBottom = std::max(gridBottom, r.y + r.h);
    }
    std::vector<engine::GameObject*> parts = legend.children();
    parts.push_back(&legend);
    std::vector<engine::GameObject*> others;
    std::vector<engine::GameObject*> open{&screens->ui("LevelsPanel")};
    while (!open.empty()) {
        engine::GameObject* o = open.back();
        open.pop_back();
        if (o == &legend) {
            continue;
        }
        if (o->getComponent<engine::Button>() != nullptr || o->name() == "Notice") {
            others.push_back(o);
        }
        for (engine::GameObject* child : o->children()) {
            open.push_back(child);
        }
    }
    ASSERT_GT(others.size(), 20u);
    for (engine::GameObject* part : parts) {
        SCOPED_TRACE(part->name());
        EXPECT_GT(rectOf(*part).y, gridBottom) << "below the last row of levels";
        for (engine::GameObject* other : others) {
            EXPECT_FALSE(overlap(rectOf(*part), rectOf(*other))) << other->name();
        }
    }
}

}  // namespace
}  // namespace velmora
