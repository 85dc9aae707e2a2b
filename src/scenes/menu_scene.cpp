#include "scenes/menu_scene.hpp"

#include <string>
#include <string_view>

#include "core/run_mode.hpp"
#include "core/world.hpp"
#include "menus/arrow_detect.hpp"
#include "menus/button_level.hpp"
#include "menus/level_choice.hpp"
#include "menus/levels_buttons.hpp"
#include "menus/menu_gui_manager.hpp"
#include "menus/options_panel.hpp"
#include "menus/world_band.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/os/os.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_sprite.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/screen_kit.hpp"

namespace velmora {

namespace {
using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using screen::makeScreenButton;
namespace colors = screen::colors;

// A column of buttons that a remote walks from top to bottom.
ArrowDetect& columnNavigation(GameObject& panel, std::vector<engine::Ref<Button>> buttons,
                              Button* cancel) {
    ArrowDetect& nav = panel.addComponent<ArrowDetect>();
    nav.countColumns = 1;
    nav.countRows = static_cast<int>(buttons.size());
    nav.Buttons = std::move(buttons);
    nav.CancelButton = cancel;
    return nav;
}

// A level button: the number on top, and below it either the stars earned or
// the lock, so that neither covers the number. Locked ones are dimmed.
engine::PrefabRef levelButtonTemplate() {
    return engine::makePrefab("LevelButton", [](GameObject& o) {
        o.addComponent<engine::UiRect>().size = {100.0f, 44.0f};
        engine::UiSprite& face = o.addComponent<engine::UiSprite>();
        face.color = colors::kButtonAlt;
        face.cornerRadius = 14.0f;
        Button& button = o.addComponent<Button>();
        button.hoverColor = Color::hex(0xffffff);
        button.normalColor = Color::hex(0xdddddd);
        ButtonLevel& level = o.addComponent<ButtonLevel>();
        level.Label = &engine::makeLabel(o, "Label", {0.0f, 9.0f}, {90.0f, 24.0f}, "", 21.0f,
                                         Color::hex(0x3b2456));
        level.Label->bold = true;
        level.Star1 =
            engine::makeSprite(o, "Star1", {-18.0f, -12.0f}, {14.0f, 14.0f}, "star").gameObject();
        level.Star2 =
            engine::makeSprite(o, "Star2", {0.0f, -12.0f}, {14.0f, 14.0f}, "star").gameObject();
        level.Star3 =
            engine::makeSprite(o, "Star3", {18.0f, -12.0f}, {14.0f, 14.0f}, "star").gameObject();
        level.Lock =
            engine::makeSprite(o, "Lock", {0.0f, -11.5f}, {16.0f, 16.0f}, "lock").gameObject();
        o.addComponent<WorldBand>().Band = &engine::makeSprite(
            o, "WorldBand", {0.0f, 19.0f}, {84.0f, 4.0f}, engine::UiLook(Color::white(), 2.0f));
    });
}

// The worlds in the grid's order, each named in its band's colour.
void worldLegend(GameObject& panel, float y) {
    constexpr float kStep = 116.0f;
    float x = -kStep * 0.5f * static_cast<float>(kWorlds.size() - 1);
    for (World world : kWorlds) {
        const std::string name(worldName(world));
        engine::makeSprite(panel, "Chip-" + name, {x - 46.0f, y}, {12.0f, 12.0f},
                           engine::UiLook(WorldBand::colourOf(world), 6.0f));
        std::string title(worldTitle(world));
        // The legend is short: the world's last word ("Meadow", "Shore", ...).
        title = title.substr(title.rfind(' ') + 1);
        engine::makeLabel(panel, "World-" + name, {x + 8.0f, y}, {90.0f, 24.0f}, title, 18.0f,
                          WorldBand::colourOf(world), engine::TextAlign::Left);
        x += kStep;
    }
}

// Shows the canvas's panel of that name in place of `from`.
std::function<void()> openPanel(GameObject& canvas, GameObject& from, const char* name) {
    return [&canvas, &from, name] {
        if (GameObject* to = canvas.findChild(name)) {
            screen::switchPanels(from, *to);
        }
    };
}

GameObject& buildMainPanel(GameObject& canvas, MenuGuiManager& menu) {
    GameObject& main =
        screen::makeScreenPanel(canvas, "MainPanel", {0.0f, -6.0f}, {460.0f, 604.0f});
    screen::makeTitle(main, "Velmora Run", {0.0f, 238.0f}, 58.0f);
    engine::makeLabel(main, "Subtitle", {0.0f, 188.0f}, {420.0f, 30.0f},
                      "Run, jump, slide, collect!", 24.0f, colors::kText);
    std::vector<engine::Ref<Button>> buttons;
    struct Entry {
        const char* name;
        const char* caption;
        Color color;
        std::function<void()> action;
    };
    const Entry entries[] = {
        {"ButtonNewGame", "New game", colors::kButton, [&menu] { menu.NewGame(); }},
        {"ButtonLevels", "Levels", colors::kButtonAlt, openPanel(canvas, main, "LevelsPanel")},
        {"ButtonShop", "Shop", colors::kButtonAlt, [&menu] { menu.Upgrades(); }},
        {"ButtonOptions", "Options", colors::kButtonQuiet, openPanel(canvas, main, "OptionsPanel")},
        {"ButtonCredits", "Credits", colors::kButtonQuiet, openPanel(canvas, main, "CreditsPanel")},
        {"ButtonPrivacy", "Privacy policy", colors::kButtonQuiet,
         [&menu] { menu.PrivacyPolicy(); }},
        // Quitting asks first: on a TV, Back lands here.
        {"ButtonQuit", "Quit", Color::hex(0xff8a80), openPanel(canvas, main, "QuitPanel")},
    };
    float y = 132.0f;
    for (const Entry& e : entries) {
        // A browser page is left by closing it; a Quit there would leave it dead.
        if (std::string_view(e.name) == "ButtonQuit" && !engine::Os::canQuit()) {
            continue;
        }
        buttons.push_back(&makeScreenButton(main, e.name, {0.0f, y}, {320.0f, 50.0f}, e.caption,
                                            e.color, e.action));
        y -= 60.0f;
    }
    // Back asks whether to quit, where the game can quit.
    Button* quit = engine::Os::canQuit() ? buttons.back().get() : nullptr;
    ArrowDetect& nav = columnNavigation(main, std::move(buttons), quit);
    // Coming back from a panel, the highlight stands on the button that opened it.
    nav.RememberSelection = true;
    return main;
}

// "Quit the game?" with the safe answer first, where the highlight starts.
GameObject& buildQuitPanel(GameObject& canvas, GameObject& main, MenuGuiManager& menu) {
    GameObject& panel =
        screen::makeScreenPanel(canvas, "QuitPanel", {0.0f, 0.0f}, {560.0f, 260.0f});
    screen::makeTitle(panel, "Quit the game?", {0.0f, 60.0f}, 44.0f);
    Button& no = makeScreenButton(panel, "ButtonNo", {-125.0f, -50.0f}, {210.0f, 56.0f}, "No, stay",
                                  colors::kButtonAlt,
                                  [&panel, &main] { screen::switchPanels(panel, main); });
    Button& yes = makeScreenButton(panel, "ButtonYes", {125.0f, -50.0f}, {210.0f, 56.0f},
                                   "Yes, quit", Color::hex(0xff8a80), [&menu] { menu.Exit(); });
    ArrowDetect& nav = panel.addComponent<ArrowDetect>();
    nav.countColumns = 2;
    nav.countRows = 1;
    nav.Buttons = {&no, &yes};
    nav.CancelButton = &no;
    return panel;
}

GameObject& buildLevelsPanel(GameObject& canvas, GameObject& main, MenuGuiManager& menu) {
    GameObject& levels =
        screen::makeScreenPanel(canvas, "LevelsPanel", {0.0f, 0.0f}, {640.0f, 470.0f});
    engine::Label& title = screen::makeTitle(levels, "Choose a level", {0.0f, 186.0f}, 44.0f);
    worldLegend(levels, 140.0f);
    GameObject& grid =
        engine::makePanel(levels, "Grid", {0.0f, 0.0f}, {600.0f, 300.0f}, Color::clear());
    LevelChoice& choice = levels.addComponent<LevelChoice>();
    // Back leaves practising or watching first, then the panel.
    Button& back = makeScreenButton(levels, "ButtonBack", {-225.0f, -180.0f}, {140.0f, 50.0f},
                                    "Back", colors::kButtonQuiet, [&levels, &main, &choice] {
                                        if (!choice.Back()) {
                                            screen::switchPanels(levels, main);
                                        }
                                    });
    Button& practice =
        makeScreenButton(levels, "ButtonPractice", {-75.0f, -180.0f}, {140.0f, 50.0f}, "Practice",
                         colors::kButtonAlt, [&choice] { choice.TogglePractice(); });
    Button& watch =
        makeScreenButton(levels, "ButtonWatch", {75.0f, -180.0f}, {140.0f, 50.0f}, "Watch",
                         colors::kButtonAlt, [&choice] { choice.ToggleWatch(); });
    Button& shop = makeScreenButton(levels, "ButtonShop", {225.0f, -180.0f}, {140.0f, 50.0f},
                                    "Shop", colors::kButtonAlt, [&menu] { menu.Upgrades(); });
    LevelsButtons& buttons = grid.addComponent<LevelsButtons>();
    buttons.ButtonTemplate = levelButtonTemplate();
    buttons.StartPosition = {-220.0f, 100.0f};
    buttons.ButtonsStatic = {&back, &practice, &watch, &shop};
    buttons.CancelButton = &back;
    // Between the grid and the bottom row: what a locked level needs.
    buttons.Notice = &engine::makeLabel(levels, "Notice", {0.0f, -124.0f}, {600.0f, 30.0f}, "",
                                        22.0f, colors::kTitle);
    buttons.Choice = &choice;
    choice.Grid = &buttons;
    choice.Title = &title;
    choice.Notice = buttons.Notice;
    choice.PracticeButton = &practice;
    choice.WatchButton = &watch;
    return levels;
}

// One options row: a caption that names the value, and the buttons that change it.
void optionsRow(GameObject& panel, const std::string& name, float y,
                engine::Ref<engine::Label>& label, std::vector<engine::Ref<Button>>& nav,
                std::function<void()> toggle, std::function<void()> quieter,
                std::function<void()> louder) {
    label = &engine::makeLabel(panel, name + "Value", {-120.0f, y}, {300.0f, 40.0f}, "", 26.0f,
                               colors::kText, engine::TextAlign::Left);
    const bool volume = static_cast<bool>(quieter);
    nav.push_back(&makeScreenButton(panel, name + "Toggle", {volume ? 70.0f : 130.0f, y},
                                    {volume ? 100.0f : 140.0f, 44.0f}, "On/Off", colors::kButtonAlt,
                                    std::move(toggle)));
    if (volume) {
        nav.push_back(&makeScreenButton(panel, "Quieter", {150.0f, y}, {44.0f, 44.0f}, "-",
                                        colors::kButtonQuiet, std::move(quieter)));
        nav.push_back(&makeScreenButton(panel, "Louder", {204.0f, y}, {44.0f, 44.0f}, "+",
                                        colors::kButtonQuiet, std::move(louder)));
    } else {
        // Three cells per row for the remote: the last two repeat the toggle.
        nav.push_back(nav.back());
        nav.push_back(nav.back());
    }
}

GameObject& buildOptionsPanel(GameObject& canvas, GameObject& main) {
    GameObject& panel =
        screen::makeScreenPanel(canvas, "OptionsPanel", {0.0f, 0.0f}, {640.0f, 440.0f});
    screen::makeTitle(panel, "Options", {0.0f, 170.0f}, 44.0f);
    OptionsPanel& options = panel.addComponent<OptionsPanel>();
    std::vector<engine::Ref<Button>> nav;
    optionsRow(
        panel, "Effects", 80.0f, options.EffectsLabel, nav, [&options] { options.ToggleEffects(); },
        [&options] { options.EffectsQuieter(); }, [&options] { options.EffectsLouder(); });
    optionsRow(
        panel, "Music", 20.0f, options.MusicLabel, nav, [&options] { options.ToggleMusic(); },
        [&options] { options.MusicQuieter(); }, [&options] { options.MusicLouder(); });
    optionsRow(panel, "Fullscreen", -40.0f, options.FullscreenLabel, nav,
               [&options] { options.ToggleFullscreen(); }, {}, {});
    optionsRow(panel, "Ghost", -100.0f, options.GhostLabel, nav,
               [&options] { options.ToggleGhost(); }, {}, {});
    Button& back = makeScreenButton(panel, "ButtonBack", {0.0f, -160.0f}, {220.0f, 50.0f}, "Back",
                                    colors::kButtonQuiet,
                                    [&panel, &main] { screen::switchPanels(panel, main); });
    for (int i = 0; i < 3; ++i) {
        nav.push_back(&back);
    }
    ArrowDetect& arrows = panel.addComponent<ArrowDetect>();
    arrows.countColumns = 3;
    arrows.countRows = 5;
    arrows.Buttons = std::move(nav);
    arrows.CancelButton = &back;
    return panel;
}

GameObject& buildCreditsPanel(GameObject& canvas, GameObject& main) {
    GameObject& panel =
        screen::makeScreenPanel(canvas, "CreditsPanel", {0.0f, 0.0f}, {820.0f, 600.0f});
    screen::makeTitle(panel, "Credits", {0.0f, 250.0f}, 44.0f);
    engine::makeLabel(panel, "Team", {0.0f, 196.0f}, {760.0f, 30.0f},
                      "By the Velmora team. Art, sound and music are made in code.", 22.0f,
                      colors::kText);
    engine::makeLabel(panel, "Thanks", {0.0f, 156.0f}, {760.0f, 30.0f},
                      "Built with these free libraries and fonts:", 22.0f, colors::kTitle);
    // Every library the game links, and the fonts it draws its text with.
    struct Credit {
        const char* what;
        const char* licence;
    };
    const Credit credits[] = {
        {"SDL2: windows, input and sound", "zlib licence"},
        {"SDL2_ttf: text", "zlib licence"},
        {"SDL2_mixer: sound mixing", "zlib licence"},
        {"SDL2_image: screenshots", "zlib licence"},
        {"Box2D: physics", "MIT licence"},
        {"nlohmann-json: maps and options", "MIT licence"},
        {"zlib: packed level maps", "zlib licence"},
        {"DejaVu fonts", "Bitstream Vera licence, DejaVu changes public domain"},
    };
    float y = 114.0f;
    for (const Credit& c : credits) {
        engine::makeLabel(panel, "Library", {-170.0f, y}, {420.0f, 30.0f}, c.what, 21.0f,
                          colors::kText, engine::TextAlign::Left);
        engine::makeLabel(panel, "Licence", {90.0f, y}, {580.0f, 30.0f}, c.licence, 21.0f,
                          colors::kText, engine::TextAlign::Right);
        y -= 36.0f;
    }
    Button& back = makeScreenButton(panel, "ButtonBack", {0.0f, -246.0f}, {220.0f, 50.0f}, "Back",
                                    colors::kButtonQuiet,
                                    [&panel, &main] { screen::switchPanels(panel, main); });
    columnNavigation(panel, {&back}, &back);
    return panel;
}

GameObject& buildLoadingPanel(GameObject& canvas) {
    GameObject& panel =
        engine::makePanel(canvas, "LoadingPanel", {0.0f, 0.0f}, {1280.0f, 720.0f}, colors::kCover);
    engine::makeLabel(panel, "Text", {0.0f, 0.0f}, {600.0f, 60.0f}, "Loading...", 40.0f,
                      colors::kTitle)
        .bold = true;
    return panel;
}
}  // namespace

void buildMenuScene(engine::Scene& scene) {
    screen::addScenery(scene, "MenuMusic");
    GameObject& canvas = engine::makeCanvas(scene);
    MenuGuiManager& menu = canvas.addComponent<MenuGuiManager>();
    menu.PrivacyPolicyPage = privacyPolicyPage();

    GameObject& main = buildMainPanel(canvas, menu);
    GameObject& levels = buildLevelsPanel(canvas, main, menu);
    GameObject& options = buildOptionsPanel(canvas, main);
    GameObject& credits = buildCreditsPanel(canvas, main);
    GameObject& quit = buildQuitPanel(canvas, main, menu);
    GameObject& loading = buildLoadingPanel(canvas);

    menu.MainPanel = main;
    menu.LevelsPanel = levels;
    menu.CreditsPanel = credits;
    menu.LoadingPanel = loading;
    for (GameObject* hidden : {&levels, &options, &credits, &quit, &loading}) {
        hidden->setActive(false);
    }
    // Out of practice or watching, the player is back at the level grid.
    if (RunMode::takeReturnToLevelGrid()) {
        screen::switchPanels(main, levels);
    }
}

}  // namespace velmora
