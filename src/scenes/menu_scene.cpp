#include "scenes/menu_scene.hpp"

#include <algorithm>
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
    // The count is taken before the move below, which hands the buttons over and leaves nothing to
    // count.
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

// The key to the bands, under the grid: a band of each world's colour, the
// world's name and its levels ("Shore 5-8"). The worlds run four levels to
// a world along the grid's rows of five, so a row of names over the columns
// would read as column headers; one under the grid that says which levels
// each colour holds cannot be misread.
void worldLegend(GameObject& panel, float y) {
    constexpr float kWidth = 690.0f;
    constexpr float kSwatch = 16.0f;
    constexpr float kSwatchGap = 5.0f;
    constexpr float kTextSize = 15.0f;
    // About the width of one letter at that size: the entries get room by
    // the length of their names, and the room left over goes between them.
    constexpr float kLetter = 9.6f;
    struct Entry {
        World world;
        std::string text;
        float width;
    };
    std::vector<Entry> entries;
    float used = 0.0f;
    int first = 1;
    for (World world : kWorlds) {
        std::string title(worldTitle(world));
        // The world's last word ("Meadow", "Shore", ...) and its levels.
        title = title.substr(title.rfind(' ') + 1) + " " + std::to_string(first) + "\u2013" +
                std::to_string(first + kLevelsPerWorld - 1);
        const float width = kSwatch + kSwatchGap +
                            kLetter * static_cast<float>(title.size() - 2);  // the dash is 3 bytes
        entries.push_back({world, std::move(title), width});
        used += width;
        first += kLevelsPerWorld;
    }
    const float gap = (kWidth - used) / static_cast<float>(entries.size() - 1);
    GameObject& legend =
        engine::makePanel(panel, "Legend", {0.0f, y}, {kWidth, 24.0f}, Color::clear());
    float x = -kWidth * 0.5f;
    for (const Entry& e : entries) {
        const std::string name(worldName(e.world));
        const Color colour = WorldBand::colourOf(e.world);
        engine::makeSprite(legend, "Swatch-" + name, {x + kSwatch * 0.5f, 0.0f}, {kSwatch, 6.0f},
                           engine::UiLook(colour, 3.0f));
        const float textWidth = e.width - kSwatch - kSwatchGap;
        engine::makeLabel(
            legend, "World-" + name, {x + kSwatch + kSwatchGap + textWidth * 0.5f + 4.0f, 0.0f},
            {textWidth + 8.0f, 24.0f}, e.text, kTextSize, colour, engine::TextAlign::Left);
        x += e.width + gap;
    }
}

// Shows the canvas's panel of that name in place of `from`.
std::function<void()> openPanel(GameObject& canvas, GameObject& from, const char* name) {
    // The panel is looked up at the press, not here, because the main panel's buttons are made
    // before the panels they open. A name without a panel makes the press do nothing. The callback
    // keeps references to both objects and the bare pointer `name`, so all three must outlive the
    // button; a string literal does.
    return [&canvas, &from, name] {
        if (GameObject* to = canvas.findChild(name)) {
            screen::switchPanels(from, *to);
        }
    };
}

GameObject& buildMainPanel(GameObject& canvas, MenuGuiManager& menu) {
    // A returning player goes on where the levels end; "New game" starts at level 1.
    const int open = MenuGuiManager::ContinueLevel();
    // A browser page is left by closing it; a Quit there would leave it dead.
    // Without it the panel is a row shorter, with no empty band at its foot;
    // Continue adds a row once a level past the first is open.
    const bool continues = open > 1;
    const int rows = 6 + (engine::Os::canQuit() ? 1 : 0) + (continues ? 1 : 0);
    // On a small touch screen the rows spread to a fingertip apart, and the
    // panel grows with them (the subtitle gives up its room).
    const float pitch = screen::buttonPitch(60.0f);
    const bool spread = pitch > 60.0f;
    const float height = (spread ? 194.0f : 244.0f) + pitch * static_cast<float>(rows - 1);
    const float top = height * 0.5f;
    GameObject& main = screen::makeScreenPanel(canvas, "MainPanel", {0.0f, spread ? 0.0f : -6.0f},
                                               {460.0f, height});
    screen::makeTitle(main, "Velmora Run", {0.0f, top - 64.0f}, 58.0f);
    if (!spread) {
        engine::makeLabel(main, "Subtitle", {0.0f, top - 114.0f}, {420.0f, 30.0f},
                          "Run, jump, slide, collect!", 24.0f, colors::kText);
    }
    std::vector<engine::Ref<Button>> buttons;
    struct Entry {
        const char* name;
        const char* caption;
        Color color;
        std::function<void()> action;
    };
    const Entry entries[] = {
        {"ButtonContinue", "", colors::kButton, [&menu] { menu.ContinueGame(); }},
        {"ButtonNewGame", "New game", continues ? colors::kButtonAlt : colors::kButton,
         [&menu] { menu.NewGame(); }},
        {"ButtonLevels", "Levels", colors::kButtonAlt, openPanel(canvas, main, "LevelsPanel")},
        {"ButtonShop", "Shop", colors::kButtonAlt, [&menu] { menu.Upgrades(); }},
        {"ButtonOptions", "Options", colors::kButtonQuiet, openPanel(canvas, main, "OptionsPanel")},
        {"ButtonCredits", "Credits", colors::kButtonQuiet, openPanel(canvas, main, "CreditsPanel")},
        {"ButtonPrivacy", "Privacy policy", colors::kButtonQuiet,
         [&menu] { menu.PrivacyPolicy(); }},
        // Quitting asks first: on a TV, Back lands here.
        {"ButtonQuit", "Quit", Color::hex(0xff8a80), openPanel(canvas, main, "QuitPanel")},
    };
    float y = top - (spread ? 120.0f : 170.0f);
    for (const Entry& e : entries) {
        const std::string_view name = e.name;
        if ((name == "ButtonQuit" && !engine::Os::canQuit()) ||
            (name == "ButtonContinue" && !continues)) {
            continue;
        }
        const std::string caption =
            name == "ButtonContinue" ? "Continue: level " + std::to_string(open) : e.caption;
        buttons.push_back(&makeScreenButton(main, e.name, {0.0f, y}, {320.0f, 50.0f}, caption,
                                            e.color, e.action));
        y -= pitch;
    }
    // Back asks whether to quit. A page has no Quit button, but a TV's Back
    // still needs an answer there: a button without a face, reached by Back
    // alone, asks whether to leave the game for the page's start.
    Button* quit = engine::Os::canQuit()
                       ? buttons.back().get()
                       : &engine::makeButton(main, "ButtonLeave", {0.0f, 0.0f}, {0.0f, 0.0f},
                                             engine::UiLook(Color::clear()), "",
                                             openPanel(canvas, main, "QuitPanel"));
    ArrowDetect& nav = columnNavigation(main, std::move(buttons), quit);
    // Coming back from a panel, the highlight stands on the button that opened it.
    nav.RememberSelection = true;
    return main;
}

// "Quit the game?" with the safe answer first, where the highlight starts. On
// a page the game cannot quit: "Yes" goes back to the page's start screen,
// and the menu is on its main panel when the player comes back.
GameObject& buildQuitPanel(GameObject& canvas, GameObject& main, MenuGuiManager& menu) {
    const bool quits = engine::Os::canQuit();
    GameObject& panel =
        screen::makeScreenPanel(canvas, "QuitPanel", {0.0f, 0.0f}, {560.0f, 260.0f});
    screen::makeTitle(panel, quits ? "Quit the game?" : "Leave the game?", {0.0f, 60.0f}, 44.0f);
    Button& no = makeScreenButton(panel, "ButtonNo", {-125.0f, -50.0f}, {210.0f, 56.0f}, "No, stay",
                                  colors::kButtonAlt,
                                  [&panel, &main] { screen::switchPanels(panel, main); });
    Button& yes = makeScreenButton(panel, "ButtonYes", {125.0f, -50.0f}, {210.0f, 56.0f},
                                   quits ? "Yes, quit" : "Yes, leave", Color::hex(0xff8a80),
                                   [&menu, &panel, &main, quits] {
                                       if (!quits) {
                                           screen::switchPanels(panel, main);
                                       }
                                       menu.Exit();
                                   });
    ArrowDetect& nav = panel.addComponent<ArrowDetect>();
    nav.countColumns = 2;
    nav.countRows = 1;
    nav.Buttons = {&no, &yes};
    nav.CancelButton = &no;
    return panel;
}

GameObject& buildLevelsPanel(GameObject& canvas, GameObject& main, MenuGuiManager& menu) {
    // On a small touch screen the grid's rows spread to a fingertip apart;
    // the panel grows down by what the three gaps gained.
    const float rowStep = screen::buttonPitch(50.0f);
    const float grown = 3.0f * (rowStep - 50.0f);
    const float rise = grown * 0.5f;  // the panel's middle stays put, so everything moves up
    GameObject& levels =
        screen::makeScreenPanel(canvas, "LevelsPanel", {0.0f, -rise}, {720.0f, 470.0f + grown});
    engine::Label& title =
        screen::makeTitle(levels, "Choose a level", {0.0f, 176.0f + rise}, 44.0f);
    GameObject& grid =
        engine::makePanel(levels, "Grid", {0.0f, 0.0f}, {600.0f, 300.0f + grown}, Color::clear());
    LevelChoice& choice = levels.addComponent<LevelChoice>();
    const float bottom = -180.0f - rise;
    // Back leaves practising or watching first, then the panel.
    Button& back = makeScreenButton(levels, "ButtonBack", {-225.0f, bottom}, {140.0f, 50.0f},
                                    "Back", colors::kButtonQuiet, [&levels, &main, &choice] {
                                        if (!choice.Back()) {
                                            screen::switchPanels(levels, main);
                                        }
                                    });
    // Shop stays beside Back; the two ways to choose a level differently follow.
    Button& shop = makeScreenButton(levels, "ButtonShop", {-75.0f, bottom}, {140.0f, 50.0f}, "Shop",
                                    colors::kButtonAlt, [&menu] { menu.Upgrades(); });
    Button& practice =
        makeScreenButton(levels, "ButtonPractice", {75.0f, bottom}, {140.0f, 50.0f}, "Practice",
                         colors::kButtonAlt, [&choice] { choice.TogglePractice(); });
    Button& watch =
        makeScreenButton(levels, "ButtonWatch", {225.0f, bottom}, {140.0f, 50.0f}, "Watch",
                         colors::kButtonAlt, [&choice] { choice.ToggleWatch(); });
    LevelsButtons& buttons = grid.addComponent<LevelsButtons>();
    buttons.ButtonTemplate = levelButtonTemplate();
    buttons.StartPosition = {-220.0f, 100.0f + rise};
    buttons.RowStep = rowStep;
    buttons.ButtonsStatic = {&back, &shop, &practice, &watch};
    buttons.CancelButton = &back;
    worldLegend(levels, -95.0f - rise);
    // Between the legend and the bottom row: what a locked level needs.
    buttons.Notice = &engine::makeLabel(levels, "Notice", {0.0f, -128.0f - rise}, {600.0f, 28.0f},
                                        "", 22.0f, colors::kTitle);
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
    // The small - and + need wider gaps on a small touch screen, each a
    // fingertip's room to itself; the toggle moves left to make room.
    const float gap = std::max(8.0f, screen::buttonPitch(0.0f) - 44.0f);
    const bool spread = gap > 8.0f;
    const float toggleX = spread ? 40.0f : 70.0f;
    const float quieterX = toggleX + 50.0f + gap + 22.0f;
    nav.push_back(&makeScreenButton(panel, name + "Toggle", {volume ? toggleX : 130.0f, y},
                                    {volume ? 100.0f : 140.0f, 44.0f}, "On/Off", colors::kButtonAlt,
                                    std::move(toggle)));
    if (volume) {
        nav.push_back(&makeScreenButton(panel, "Quieter", {quieterX, y}, {44.0f, 44.0f}, "-",
                                        colors::kButtonQuiet, std::move(quieter)));
        nav.push_back(
            &makeScreenButton(panel, "Louder", {quieterX + 44.0f + std::max(10.0f, gap), y},
                              {44.0f, 44.0f}, "+", colors::kButtonQuiet, std::move(louder)));
    } else {
        // Three cells per row for the remote: the last two repeat the toggle.
        nav.push_back(nav.back());
        nav.push_back(nav.back());
    }
}

GameObject& buildOptionsPanel(GameObject& canvas, GameObject& main) {
    // On a small touch screen the rows spread to a fingertip apart.
    const float pitch = screen::buttonPitch(60.0f);
    const float grown = 3.0f * (pitch - 60.0f);
    const float first = 80.0f + grown * 0.5f;
    GameObject& panel =
        screen::makeScreenPanel(canvas, "OptionsPanel", {0.0f, 0.0f}, {640.0f, 420.0f + grown});
    screen::makeTitle(panel, "Options", {0.0f, first + 80.0f}, 44.0f);
    OptionsPanel& options = panel.addComponent<OptionsPanel>();
    std::vector<engine::Ref<Button>> nav;
    optionsRow(
        panel, "Effects", first, options.EffectsLabel, nav, [&options] { options.ToggleEffects(); },
        [&options] { options.EffectsQuieter(); }, [&options] { options.EffectsLouder(); });
    optionsRow(
        panel, "Music", first - pitch, options.MusicLabel, nav,
        [&options] { options.ToggleMusic(); }, [&options] { options.MusicQuieter(); },
        [&options] { options.MusicLouder(); });
    optionsRow(panel, "Fullscreen", first - 2.0f * pitch, options.FullscreenLabel, nav,
               [&options] { options.ToggleFullscreen(); }, {}, {});
    optionsRow(panel, "Ghost", first - 3.0f * pitch, options.GhostLabel, nav,
               [&options] { options.ToggleGhost(); }, {}, {});
    Button& back = makeScreenButton(panel, "ButtonBack", {0.0f, first - 4.0f * pitch},
                                    {220.0f, 50.0f}, "Back", colors::kButtonQuiet,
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
        screen::makeScreenPanel(canvas, "CreditsPanel", {0.0f, 0.0f}, {820.0f, 660.0f});
    screen::makeTitle(panel, "Credits", {0.0f, 282.0f}, 44.0f);
    engine::makeLabel(panel, "Team", {0.0f, 230.0f}, {760.0f, 30.0f},
                      "By the Velmora team. Art, sound and music are made in code.", 22.0f,
                      colors::kText);
    engine::makeLabel(panel, "Thanks", {0.0f, 192.0f}, {760.0f, 30.0f},
                      "Built with these free libraries and fonts:", 22.0f, colors::kTitle);
    // Every library either build links, those that the SDL add-ons bring for
    // the game's text and pictures included, and the fonts the text is drawn
    // with (tests/scenes/credits_test.cpp reads the builds for them).
    struct Credit {
        const char* what;
        const char* licence;
    };
    const Credit credits[] = {
        {"SDL2: windows, input and sound", "zlib licence"},
        {"SDL2_ttf: text", "zlib licence"},
        {"FreeType: glyphs", "FreeType licence, (c) The FreeType Project"},
        {"HarfBuzz: text layout (desktop)", "MIT licence"},
        {"SDL2_mixer: sound mixing", "zlib licence"},
        {"SDL2_image: pictures", "zlib licence"},
        {"libpng: PNG files (desktop)", "libpng licence"},
        {"Box2D: physics", "MIT licence"},
        {"nlohmann-json: maps and options", "MIT licence"},
        {"zlib: packed level maps", "zlib licence"},
        {"Emscripten: web runtime", "MIT licence; libc++ Apache 2.0"},
        {"DejaVu fonts", "Bitstream Vera licence, DejaVu changes public domain"},
    };
    float y = 152.0f;
    for (const Credit& c : credits) {
        engine::makeLabel(panel, "Library", {-170.0f, y}, {420.0f, 30.0f}, c.what, 20.0f,
                          colors::kText, engine::TextAlign::Left);
        engine::makeLabel(panel, "Licence", {90.0f, y}, {580.0f, 30.0f}, c.licence, 20.0f,
                          colors::kText, engine::TextAlign::Right);
        y -= 32.0f;
    }
    Button& back = makeScreenButton(panel, "ButtonBack", {0.0f, -276.0f}, {220.0f, 50.0f}, "Back",
                                    colors::kButtonQuiet,
                                    [&panel, &main] { screen::switchPanels(panel, main); });
    columnNavigation(panel, {&back}, &back);
    return panel;
}

GameObject& buildLoadingPanel(GameObject& canvas) {
    // As large as the main design area of 1280 by 720, and given neither buttons nor ArrowDetect,
    // so it offers nothing to choose while it shows.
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
