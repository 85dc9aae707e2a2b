/*
 * Builds a level's whole interface under one canvas and hands back the GameGuiManager that works
 * it. buildLevelInterface creates the manager first, since the button callbacks made by the
 * helpers hold a reference to it; the helpers then build the panels, and their results go into the
 * manager's fields. Order counts: the score bar must exist before the progress line that hangs in
 * it, the practice runner before the pause menu that offers it, and what is drawn on top is
 * created later. Panels that wait for their moment are switched off at the very end.
 */
#include "scenes/level_interface.hpp"

#include <string>
#include <tuple>

#include "core/control_words.hpp"
#include "hud/game_gui_manager.hpp"
#include "hud/practice_runner.hpp"
#include "hud/progress_line.hpp"
#include "hud/score_panel.hpp"
#include "hud/start_count.hpp"
#include "menus/arrow_detect.hpp"
#include "platform/ads/ad_overlay_host.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_builder.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_sprite.hpp"
#include "scenes/practice_interface.hpp"
#include "scenes/screen_kit.hpp"
#include "scenes/tip_pages.hpp"

namespace velmora {

namespace {
using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace colors = screen::colors;

// The counters' icons pop when their number grows.
void addPop(GameObject& icon) {
    // Each icon gets a clip and a controller of its own. The scale runs 1, then 1.35 at 0.1 s,
    // then 1 again at 0.25 s, so the icon ends at the size it started with and pops do not add up.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Pop";
    clip->length = 0.25f;
    clip->addTrack("", engine::AnimatedProperty::ScaleX,
                   {{0.0f, 1.0f}, {0.1f, 1.35f}, {0.25f, 1.0f}});
    // The same keys as for the width: change both tracks together, or the icon is squashed while
    // it pops.
    clip->addTrack("", engine::AnimatedProperty::ScaleY,
                   {{0.0f, 1.0f}, {0.1f, 1.35f}, {0.25f, 1.0f}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->addState("Idle");
    controller->addState("Pop", clip);
    // The pop waits for the trigger "Active", so that name must stay the same as the one fired
    // when a count grows.
    controller->addAnyStateTransition("Pop", {engine::AnimatorCondition::trigger("Active")}, true);
    // No condition here: the way back to "Idle" is taken once the clip has played through, so
    // nobody has to end the pop.
    controller->addTransition("Pop", "Idle", {}, 1.0f);
    icon.addComponent<engine::Animator>(controller);
}

// A menu column that "Submit" and a remote work, with `cancel` for "Cancel".
void navigation(GameObject& panel, std::vector<engine::Ref<Button>> buttons, Button* cancel) {
    ArrowDetect& nav = panel.addComponent<ArrowDetect>();
    nav.countColumns = 1;
    // The row count has to be read before the list is moved into the component on the next line;
    // afterwards `buttons` can no longer be relied on for its size. The pause menu's four buttons
    // give four rows.
    nav.countRows = static_cast<int>(buttons.size());
    nav.Buttons = std::move(buttons);
    nav.CancelButton = cancel;
}

// Fills in the manager's two counter labels as it goes and returns the bar for the caller to
// store. The labels belong to the bar, so the manager's pointers to them are good for as long as
// the bar exists.
GameObject& scoreBar(GameObject& canvas, GameGuiManager& gui) {
    constexpr float kHeight = 64.0f;
    // Positions count from the middle of the canvas with y up, so the bar's lower edge is half the
    // height less kScoreBarBottom, and its centre half a bar higher. On a canvas 720 high: 360 -
    // 70 + 32 = 322, a bar from 290 to 354.
    constexpr float kCentre =
        engine::Camera::kCanvasHeight * 0.5f - kScoreBarBottom + kHeight * 0.5f;
    GameObject& bar = engine::makePanel(canvas, "ScorePanel", {0.0f, kCentre}, {1240.0f, kHeight},
                                        Color::clear());
    GameObject& candies =
        engine::makeSprite(bar, "Candies", {-580.0f, 0.0f}, {52.0f, 52.0f}, "iconCandy")
            .gameObject();
    addPop(candies);
    gui.ScoreLabel = &engine::makeLabel(bar, "CandiesCount", {-480.0f, 0.0f}, {130.0f, 50.0f}, "0",
                                        38.0f, colors::kTitle, engine::TextAlign::Left);
    gui.ScoreLabel->bold = true;
    GameObject& monster =
        engine::makeSprite(bar, "Monster", {-380.0f, 0.0f}, {50.0f, 50.0f}, "iconMonster")
            .gameObject();
    addPop(monster);
    gui.MonsterLabel = &engine::makeLabel(bar, "MonsterCount", {-290.0f, 0.0f}, {120.0f, 50.0f},
                                          "0", 38.0f, colors::kTitle, engine::TextAlign::Left);
    gui.MonsterLabel->bold = true;
    // Starts empty, and no pointer to it is kept here, so the code that writes the level's name
    // has to find this label by its node name.
    engine::makeLabel(bar, "LevelLabel", {40.0f, 0.0f}, {420.0f, 50.0f}, "", 32.0f, colors::kText)
        .bold = true;
    return bar;
}

// Under the level's name: the way from the start to the finish, the part
// run so far, the runner, and where the best run got to. Shown and hidden
// with the score bar; kept up by a ProgressLine on the always-shown canvas.
void progressLine(GameObject& canvas, GameObject& bar) {
    constexpr engine::Vec2 kTrack{360.0f, 8.0f};
    // The bar is 64 high, so its lower edge is at -32 in its own units. At -36 and 8 high the
    // track lies from -32 to -40, directly under the bar.
    GameObject& track = engine::makePanel(bar, "Progress", {40.0f, -36.0f}, kTrack,
                                          Color::hex(0x1b1029, 0.45f), 4.0f);
    // Starts at the track's left end, x = -360 / 2 = -180, with no width, so no part of the way
    // looks run before the ProgressLine sets it. The ghost's dot and the runner start at the same
    // end.
    GameObject& run = engine::makePanel(track, "Run", {-kTrack.x * 0.5f, 0.0f}, {0.0f, kTrack.y},
                                        colors::kTitle, 4.0f);
    GameObject& best =
        engine::makePanel(track, "Best", {0.0f, 0.0f}, {5.0f, 22.0f}, colors::kButton, 2.0f);
    GameObject& ghost = engine::makePanel(track, "GhostDot", {-kTrack.x * 0.5f, 0.0f},
                                          {12.0f, 12.0f}, Color::hex(0xd6efff, 0.6f), 6.0f);
    GameObject& runner = engine::makePanel(track, "Runner", {-kTrack.x * 0.5f, 0.0f},
                                           {16.0f, 16.0f}, Color::hex(0x22c3c6), 8.0f);
    ProgressLine& line = canvas.addComponent<ProgressLine>();
    line.Track = track.getComponent<engine::UiRect>();
    line.Fill = run.getComponent<engine::UiRect>();
    line.Runner = runner;
    line.BestMarker = best;
    line.GhostDot = ghost;
}

// The countdown shows the picture of the power-up that runs: the interface
// shows one of the two icons and hides the other.
GameObject& countdownPanel(GameObject& canvas) {
    GameObject& blana =
        screen::makeScreenPanel(canvas, "BlanaPanel", {0.0f, 250.0f}, {330.0f, 60.0f});
    // Both icons lie on the same spot and both start active, so one of them has to be hidden
    // whenever the panel is shown, or they are drawn over each other.
    engine::makeSprite(blana, "MagnetIcon", {-135.0f, 0.0f}, {44.0f, 44.0f}, "iconMagnet");
    engine::makeSprite(blana, "ShieldIcon", {-135.0f, 0.0f}, {44.0f, 44.0f}, "iconShield");
    engine::makeSlider(blana, "Progress", {0.0f, 0.0f}, {190.0f, 20.0f}, 1.0f);
    engine::makeLabel(blana, "Time", {130.0f, 0.0f}, {60.0f, 40.0f}, "", 30.0f, colors::kTitle)
        .bold = true;
    return blana;
}

// The panel is clear and fills the canvas, which lets the two buttons be placed from the middle of
// the screen: jump low on the right, slide low on the left.
GameObject& arrowPanel(GameObject& canvas, const LevelControls& controls) {
    GameObject& arrows =
        engine::makePanel(canvas, "ArrowPanel", {0.0f, 0.0f}, {1280.0f, 720.0f}, Color::clear());
    Button& jump = engine::makeButton(arrows, "ButtonJump", {540.0f, -250.0f}, {150.0f, 150.0f},
                                      engine::UiLook("arrowUp", Color::hex(0xffffff, 0.85f)), "");
    jump.addOnPress(controls.jump);
    Button& slide =
        engine::makeButton(arrows, "ButtonSlide", {-540.0f, -250.0f}, {150.0f, 150.0f},
                           engine::UiLook("arrowDown", Color::hex(0xffffff, 0.85f)), "");
    // Sliding needs both ends of the touch: the press starts it and the release ends it. Jumping
    // is wired to the press alone.
    slide.addOnPress(controls.slide);
    slide.addOnRelease(controls.endSlide);
    // The run's own controls answer at once: the run does not wait.
    jump.settleSeconds = slide.settleSeconds = 0.0f;
    return arrows;
}

// The pause button is 80 high around y = 250, so its top is at 290, where the score bar ends on a
// canvas 720 high; raising it would put it over the bar.
GameObject& buttonMenuPanel(GameObject& canvas, GameGuiManager& gui) {
    GameObject& panel = engine::makePanel(canvas, "ButtonMenuPanel", {570.0f, 250.0f},
                                          {90.0f, 90.0f}, Color::clear());
    engine::makeButton(panel, "ButtonPause", {0.0f, 0.0f}, {80.0f, 80.0f}, "pause", "", [&gui] {
        gui.ButtonPause();
    }).settleSeconds = 0.0f;
    return panel;
}

// "Cancel" is tied to Resume here, so backing out of the pause menu returns to the run. The
// practice runner must already exist, because the fourth button is made for it.
GameObject& pausePanel(GameObject& canvas, GameGuiManager& gui, PracticeRunner& practice) {
    GameObject& panel =
        screen::makeScreenPanel(canvas, "PausePanel", {0.0f, 0.0f}, {460.0f, 530.0f});
    screen::makeTitle(panel, "Paused", {0.0f, 185.0f}, 48.0f);
    Button& resume =
        screen::makeScreenButton(panel, "ButtonPlay", {0.0f, 50.0f}, {300.0f, 60.0f}, "Resume",
                                 colors::kButton, [&gui] { gui.ButtonPlay(); });
    Button& restart =
        screen::makeScreenButton(panel, "ButtonRestart", {0.0f, -30.0f}, {300.0f, 60.0f}, "Restart",
                                 colors::kButtonAlt, [&gui] { gui.ButtonRestart(); });
    Button& menu =
        screen::makeScreenButton(panel, "ButtonMenu", {0.0f, -110.0f}, {300.0f, 60.0f}, "Menu",
                                 colors::kButtonQuiet, [&gui] { gui.ButtonMenu(); });
    // Set apart below: not a way out of the run but another way to go on with it.
    Button& fromHere = practiceFromHereButton(panel, {0.0f, -215.0f}, practice);
    navigation(panel, {&resume, &restart, &menu, &fromHere}, &resume);
    return panel;
}

// There is no run to go back to, so "Cancel" leads to the menu, unlike in the pause menu.
GameObject& failPanel(GameObject& canvas, GameGuiManager& gui) {
    GameObject& panel =
        screen::makeScreenPanel(canvas, "FailPanel", {0.0f, 0.0f}, {500.0f, 380.0f});
    screen::makeTitle(panel, "Oh no!", {0.0f, 130.0f}, 54.0f);
    engine::makeLabel(panel, "Text", {0.0f, 64.0f}, {460.0f, 34.0f}, "Have another go?", 28.0f,
                      colors::kText);
    Button& restart =
        screen::makeScreenButton(panel, "ButtonRestart", {0.0f, -20.0f}, {300.0f, 64.0f},
                                 "Try again", colors::kButton, [&gui] { gui.ButtonRestart(); });
    Button& menu =
        screen::makeScreenButton(panel, "ButtonMenu", {0.0f, -106.0f}, {300.0f, 60.0f}, "Menu",
                                 colors::kButtonQuiet, [&gui] { gui.ButtonMenu(); });
    navigation(panel, {&restart, &menu}, &menu);
    return panel;
}

// The figures start as "0" and the three stars as empty slots; the ScorePanel added at the end
// sits on this same panel, next to the nodes that carry the results.
GameObject& winnerPanel(GameObject& canvas, GameGuiManager& gui) {
    GameObject& panel =
        screen::makeScreenPanel(canvas, "WinnerPanel", {0.0f, 0.0f}, {620.0f, 560.0f});
    screen::makeTitle(panel, "Level complete!", {0.0f, 228.0f}, 48.0f);
    for (int i = 0; i < 3; ++i) {
        const float x = -110.0f + 110.0f * static_cast<float>(i);
        const float y = i == 1 ? 150.0f : 136.0f;
        engine::makeSprite(panel, "StarSlot" + std::to_string(i), {x, y}, {90.0f, 90.0f},
                           "starEmpty");
        // The full star lies exactly on its empty slot and is made after it, so switching it on
        // covers the slot. Until then the slot shows through.
        engine::makeSprite(panel, "Star_" + std::to_string(i), {x, y}, {90.0f, 90.0f}, "star")
            .gameObject()
            .setActive(false);
    }
    // `nested` picks where the figure lives: for "Score" it is a label "ScoreLabel" inside a group
    // "Score", for "TotalScore" the label itself bears the name. Code that looks a figure up by
    // name depends on this shape, while on screen both kinds line up.
    struct Row {
        const char* node;
        const char* caption;
        float y;
        bool nested;
    };
    const Row rows[] = {{"Score", "Candies", 60.0f, true},
                        {"Monster", "Creatures", 18.0f, true},
                        {"TotalScore", "Total score", -24.0f, false},
                        {"TotalCandies", "Candy balance", -66.0f, false}};
    for (const Row& r : rows) {
        engine::makeLabel(panel, std::string(r.node) + "Caption", {-90.0f, r.y}, {300.0f, 36.0f},
                          r.caption, 28.0f, colors::kText, engine::TextAlign::Left);
        if (r.nested) {
            GameObject& group =
                engine::makePanel(panel, r.node, {150.0f, r.y}, {160.0f, 36.0f}, Color::clear());
            engine::makeLabel(group, "ScoreLabel", {0.0f, 0.0f}, {160.0f, 36.0f}, "0", 30.0f,
                              colors::kTitle, engine::TextAlign::Right)
                .bold = true;
        } else {
            engine::makeLabel(panel, r.node, {150.0f, r.y}, {160.0f, 36.0f}, "0", 30.0f,
                              colors::kTitle, engine::TextAlign::Right)
                .bold = true;
        }
    }
    Button& next =
        screen::makeScreenButton(panel, "ButtonNext", {0.0f, -140.0f}, {300.0f, 62.0f},
                                 "Next level", colors::kButton, [&gui] { gui.ButtonNext(); });
    Button& restart =
        screen::makeScreenButton(panel, "ButtonRestart", {-120.0f, -220.0f}, {220.0f, 54.0f},
                                 "Replay", colors::kButtonAlt, [&gui] { gui.ButtonRestart(); });
    Button& menu =
        screen::makeScreenButton(panel, "ButtonMenu", {120.0f, -220.0f}, {220.0f, 54.0f}, "Menu",
                                 colors::kButtonQuiet, [&gui] { gui.ButtonMenu(); });
    ArrowDetect& nav = panel.addComponent<ArrowDetect>();
    nav.countColumns = 2;
    nav.countRows = 2;
    // The grid is read row by row. Next stands alone in the upper row, so it fills both of its
    // cells and can be reached from Replay as well as from Menu.
    nav.Buttons = {&next, &next, &restart, &menu};
    nav.CancelButton = &menu;
    panel.addComponent<velmora::ScorePanel>();
    return panel;
}

// One tip page: page 0 is the frame behind every tip; the others carry a
// title, up to three lines, a picture, the button that turns the page and a Skip
// button that closes the tips and starts the run (as Back does), so that a
// player who knows them is one press from playing. The buttons name the
// controls of the device the set is for.
GameObject& tipPage(GameObject& tips, const TipPage& page, int index, ControlDevice device,
                    GameGuiManager& gui) {
    const bool tv = device == ControlDevice::Remote;
    const std::string name = std::string(tv ? "TipTV" : "Tip") + std::to_string(index);
    // The frame has no text and no buttons, so it returns before any of them are made.
    if (index == 0) {
        return screen::makeScreenPanel(tips, name, {0.0f, 0.0f}, {780.0f, 420.0f});
    }
    GameObject& p = engine::makePanel(tips, name, {0.0f, 0.0f}, {760.0f, 400.0f}, Color::clear());
    screen::makeTitle(p, page.title, {0.0f, 150.0f}, 46.0f);
    engine::makeSprite(p, "Picture", {-295.0f, 30.0f}, {100.0f, 100.0f}, page.art);
    // Left-aligned a clear gap right of the picture, and drawn smaller should
    // a text be longer than the page has room for.
    for (const auto& [line, text, y] :
         {std::tuple{"Line1", page.line1, 52.0f}, std::tuple{"Line2", page.line2, 12.0f},
          std::tuple{"Line3", page.line3, -28.0f}}) {
        // The text runs from 80 - 290 = -210 to 370, while the picture ends at -245: a gap of 35,
        // and 10 left before the page's right edge.
        engine::makeLabel(p, line, {80.0f, y}, {580.0f, 34.0f}, text, 23.0f, colors::kText,
                          engine::TextAlign::Left)
            .shrinkToFit = true;
    }
    Button& next = screen::makeScreenButton(p, "ButtonNext", {-115.0f, -130.0f}, {400.0f, 56.0f},
                                            std::string(ControlWords::select(device)) + " to go on",
                                            colors::kButton, [&gui] { gui.ShowNextTip(); });
    // A touch player taps the button itself, so no key is named; on other devices the label adds
    // the control that does the same through CancelButton.
    const std::string skip = device == ControlDevice::Touch
                                 ? "Skip"
                                 : "Skip (" + std::string(ControlWords::back(device)) + ")";
    Button& skipButton =
        screen::makeScreenButton(p, "ButtonSkip", {215.0f, -130.0f}, {200.0f, 56.0f}, skip,
                                 colors::kButtonQuiet, [&gui] { gui.DisableTips(); });
    // The pages turn as fast as the player presses: they are one screen,
    // paged in place, and the level opens a second after the press that chose it.
    next.settleSeconds = skipButton.settleSeconds = 0.0f;
    ArrowDetect& nav = p.addComponent<ArrowDetect>();
    nav.countColumns = 2;
    nav.countRows = 1;
    nav.Buttons = {&next, &skipButton};
    nav.CancelButton = &skipButton;
    return p;
}

// The count as the run starts, big in the middle, over the cover that is
// still fading out.
void startCount(GameObject& canvas) {
    GameObject& count =
        engine::makePanel(canvas, "StartCount", {0.0f, 40.0f}, {400.0f, 200.0f}, Color::clear());
    engine::Label& word = engine::makeLabel(count, "Word", {0.0f, 0.0f}, {400.0f, 200.0f}, "",
                                            150.0f, colors::kTitle);
    word.bold = true;
    count.addComponent<StartCount>().Label = &word;
}

// Builds both sets whatever the device, so the manager can show either one. The device off a
// television is asked for once, here, and the wording stays as built if the player changes device
// later.
void tipSets(GameObject& canvas, GameGuiManager& gui) {
    GameObject& tips =
        engine::makePanel(canvas, "Tips", {0.0f, 0.0f}, {1280.0f, 720.0f}, Color::clear());
    // Off a television, the pages speak of the on-screen arrows to one who
    // last touched the screen (or plays on a touch screen), and of the keys
    // to everyone else.
    const ControlDevice here = ControlWords::offTelevision();
    for (bool tv : {false, true}) {
        const ControlDevice device = tv ? ControlDevice::Remote : here;
        const auto& pages = tipPages(device);
        auto& set = tv ? gui.TipsTVPanel : gui.TipsPanel;
        for (int i = 0; i < kTipPageCount; ++i) {
            GameObject& page = tipPage(tips, pages[static_cast<std::size_t>(i)], i, device, gui);
            page.setActive(false);
            // Pages are added in order, so a page's place in the set is its page number and the
            // frame is always first.
            set.push_back(page);
        }
    }
}
}  // namespace

// The returned manager belongs to the canvas, and so do the buttons that refer to it.
GameGuiManager& buildLevelInterface(engine::Scene& scene, const LevelControls& controls) {
    GameObject& canvas = engine::makeCanvas(scene, "Canvas", 10);
    canvas.addComponent<engine::AdOverlayHost>();
    GameGuiManager& gui = canvas.addComponent<GameGuiManager>();

    gui.ScorePanel = scoreBar(canvas, gui);
    progressLine(canvas, *gui.ScorePanel);
    gui.BlanaPanel = countdownPanel(canvas);
    gui.ArrowPanel = arrowPanel(canvas, controls);
    gui.ButtonMenuPanel = buttonMenuPanel(canvas, gui);
    PracticeRunner& practice = addPracticeInterface(canvas, gui);
    gui.PausePanel = pausePanel(canvas, gui, practice);
    gui.FailPanel = failPanel(canvas, gui);
    gui.WinnerPanel = winnerPanel(canvas, gui);
    // The cover is drawn over the run, the tips over the cover, the loading panel over all.
    GameObject& fade =
        engine::makePanel(canvas, "FadePanel", {0.0f, 0.0f}, {1280.0f, 720.0f}, colors::kCover);
    gui.FadePanel = fade;
    startCount(canvas);
    // Found by name, so startCount must have run already and the name must match the one it gives
    // its panel.
    practice.StartCountPanel = canvas.findChild("StartCount");
    addWatchInterface(canvas, gui);
    tipSets(canvas, gui);
    GameObject& loading =
        engine::makePanel(canvas, "LoadingPanel", {0.0f, 0.0f}, {1280.0f, 720.0f}, colors::kCover);
    engine::makeLabel(loading, "Text", {0.0f, 0.0f}, {600.0f, 60.0f}, "Loading...", 40.0f,
                      colors::kTitle)
        .bold = true;
    gui.LoadingPanel = loading;

    // The cover is left out on purpose of this list: it stays on, so the level starts hidden
    // behind it. The tip pages were switched off one by one as they were made.
    for (const auto& hidden : {gui.ScorePanel, gui.BlanaPanel, gui.ArrowPanel, gui.ButtonMenuPanel,
                               gui.PausePanel, gui.FailPanel, gui.WinnerPanel, gui.LoadingPanel}) {
        hidden->setActive(false);
    }
    return gui;
}

}  // namespace velmora
