#include "support/game/hud_fixture.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/game_manager.hpp"
#include "core/level_manager.hpp"
#include "core/score.hpp"
#include "hud/game_gui_manager.hpp"
#include "hud/pause_blur.hpp"
#include "hud/score_panel.hpp"
#include "platform/ads/ad_overlay_host.hpp"
#include "platform/ads/house_ads.hpp"
#include "platform/anim/animator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/render/screen_blur.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_canvas.hpp"
#include "platform/ui/ui_sprite.hpp"

namespace velmora::test {

using engine::GameObject;
using engine::Scene;

void HudInput::poll(engine::InputFrame& frame) {
    engine::ScriptedInput::poll(frame);
    // Set after the base class has filled the frame, and cleared at once so that a single frame
    // reports the loss.
    if (loseFocus_) {
        frame.focusLost = true;
        loseFocus_ = false;
    }
}

void FrameAction::update() {
    std::vector<std::function<void()>> now;
    // The queue is emptied before the actions run: one that queues another would otherwise grow
    // the vector under the loop. What it adds waits for the next update.
    now.swap(pending);
    for (auto& action : now) {
        action();
    }
}

void PlayerStandIn::start() {
    Score::Instance().Reset();
    GameManager::Instance().Idle();
}

namespace {

GameObject& panel(Scene& scene, const std::string& name, GameObject& parent, bool active) {
    GameObject& object = scene.createObject(name, &parent);
    object.addComponent<engine::Panel>();
    object.setActive(active);
    return object;
}

engine::Label& label(Scene& scene, const std::string& name, GameObject& parent) {
    return scene.createObject(name, &parent).addComponent<engine::Label>();
}

engine::Button& button(Scene& scene, const std::string& name, GameObject& parent,
                       std::function<void()> action) {
    engine::Button& b = scene.createObject(name, &parent).addComponent<engine::Button>();
    b.addOnClick(std::move(action));
    return b;
}

GameObject& icon(Scene& scene, const std::string& name, GameObject& parent) {
    GameObject& object = scene.createObject(name, &parent);
    object.addComponent<engine::UiSprite>();
    object.addComponent<engine::Animator>();
    return object;
}

void buildResultDisplay(Scene& scene, GameObject& winner) {
    winner.addComponent<velmora::ScorePanel>();
    // Hidden to begin with, so a star that shows later was switched on during the run.
    for (int i = 0; i < 3; ++i) {
        scene.createObject("Star_" + std::to_string(i), &winner).setActive(false);
    }
    // This label and the next are both called ScoreLabel; their parents, Score and Monster, tell
    // them apart.
    label(scene, "ScoreLabel", scene.createObject("Score", &winner));
    label(scene, "ScoreLabel", scene.createObject("Monster", &winner));
    label(scene, "TotalScore", winner);
    label(scene, "TotalCandies", winner);
}

// Makes hidden pages named by prefix and index, so "Tip" gives Tip0 to Tip11, and returns them in
// page order. The call to front() below needs at least one page.
std::vector<engine::Ref<GameObject>> tipPages(Scene& scene, const std::string& prefix,
                                              GameObject& parent, GameGuiManager& gui) {
    std::vector<engine::Ref<GameObject>> pages;
    for (int i = 0; i < kTipPageCount; ++i) {
        GameObject& page = panel(scene, prefix + std::to_string(i), parent, false);
        pages.emplace_back(page);
    }
    // Page 0 frames every tip, so its button pages on.
    button(scene, "ButtonNextTip", *pages.front().get(), [&gui] { gui.ShowNextTip(); });
    return pages;
}

}  // namespace

void buildLevelInterface(Scene& scene) {
    Scene::Construction scope(scene);
    GameObject& root = scene.createObject("Interface");
    root.addComponent<engine::UiCanvas>();
    root.addComponent<engine::AdOverlayHost>();
    GameGuiManager& gui = root.addComponent<GameGuiManager>();

    gui.TipsPanel = tipPages(scene, "Tip", root, gui);
    gui.TipsTVPanel = tipPages(scene, "TipTV", root, gui);

    GameObject& scoreBar = panel(scene, "ScorePanel", root, true);
    icon(scene, "Candies", scoreBar);
    icon(scene, "Monster", scoreBar);
    label(scene, "LevelLabel", scoreBar);
    gui.ScorePanel = scoreBar;
    gui.ScoreLabel = label(scene, "CandiesCount", scoreBar);
    gui.MonsterLabel = label(scene, "MonsterCount", scoreBar);

    gui.ArrowPanel = panel(scene, "ArrowPanel", root, true);
    GameObject& buttonMenu = panel(scene, "ButtonMenuPanel", root, true);
    button(scene, "ButtonPause", buttonMenu, [&gui] { gui.ButtonPause(); });
    gui.ButtonMenuPanel = buttonMenu;

    GameObject& blana = panel(scene, "BlanaPanel", root, false);
    scene.createObject("Progress", &blana).addComponent<engine::Slider>();
    label(scene, "Time", blana);
    gui.BlanaPanel = blana;

    GameObject& pause = panel(scene, "PausePanel", root, false);
    button(scene, "ButtonPlay", pause, [&gui] { gui.ButtonPlay(); });
    button(scene, "ButtonRestart", pause, [&gui] { gui.ButtonRestart(); });
    button(scene, "ButtonMenu", pause, [&gui] { gui.ButtonMenu(); });
    gui.PausePanel = pause;

    GameObject& fail = panel(scene, "FailPanel", root, false);
    button(scene, "ButtonRestart", fail, [&gui] { gui.ButtonRestart(); });
    button(scene, "ButtonMenu", fail, [&gui] { gui.ButtonMenu(); });
    gui.FailPanel = fail;

    GameObject& winner = panel(scene, "WinnerPanel", root, false);
    buildResultDisplay(scene, winner);
    button(scene, "ButtonNext", winner, [&gui] { gui.ButtonNext(); });
    button(scene, "ButtonContinue", winner, [&gui] { gui.ButtonContinue(); });
    button(scene, "ButtonMenu", winner, [&gui] { gui.ButtonMenu(); });
    gui.WinnerPanel = winner;

    gui.LoadingPanel = panel(scene, "LoadingPanel", root, false);
    // Drawn over everything else, the tips included.
    gui.FadePanel = panel(scene, "FadePanel", root, true);

    GameObject& camera = scene.createObject("Camera");
    // Starts switched off, on the same object as PauseBlur, so an enabled blur means something
    // turned it on during the run.
    camera.addComponent<engine::ScreenBlur>().setEnabled(false);
    camera.addComponent<PauseBlur>();

    scene.createObject("Player").addComponent<PlayerStandIn>();
    // inNextUpdate looks this object up by name, so the two spellings must agree.
    scene.createObject("Actions").addComponent<FrameAction>();
}

HudLevel::HudLevel() {
    // Opening a level index runs buildLevelInterface; the other scenes, such as Menu, are given no
    // builder and so have no Interface for gui() to find.
    CoreSandbox::addBuildList(engine::Engine::instance().scenes(), buildLevelInterface);
    engine::Engine::instance().setInputSource(&input);
}

HudLevel::~HudLevel() {
    // The engine was given the address of the input member, which dies with this object.
    engine::Engine::instance().setInputSource(nullptr);
}

void HudLevel::open(int buildIndex) {
    engine::Engine::instance().scenes().openNow(buildIndex);
}

GameGuiManager& HudLevel::gui() const {
    // Looked up on each call, since opening another scene brings another interface. When there is
    // no Interface object at all, object() throws before the check below is reached.
    GameGuiManager* gui = object("Interface").getComponent<GameGuiManager>();
    if (gui == nullptr) {
        throw std::logic_error("the scene has no interface");
    }
    return *gui;
}

GameObject& HudLevel::object(std::string_view path) const {
    // For "PausePanel/ButtonPlay" the head is "PausePanel" and the rest goes to findChild. Without
    // a slash, find returns npos and substr takes the whole path as the head.
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& candidate : engine::Scenes::active().objects()) {
        if (candidate->name() != head || candidate->destroyed()) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return *candidate;
        }
        // A match on the head alone is not enough: if this object lacks the child, the search goes
        // on to the next one of the same name.
        if (GameObject* child = candidate->findChild(path.substr(slash + 1))) {
            return *child;
        }
    }
    throw std::logic_error("no object " + std::string(path) + " in the scene");
}

std::string HudLevel::text(std::string_view path) const {
    return object(path).getComponent<engine::Label>()->text;
}

float HudLevel::alpha(std::string_view path) const {
    return object(path).getComponent<engine::Panel>()->alpha;
}

void HudLevel::click(std::string_view path) const {
    // Goes past the scripted input: no pointer moves and no frame is run here.
    object(path).sendMessage("OnClick");
}

void HudLevel::inNextUpdate(std::function<void()> action) const {
    // The queue sits in the active scene, so a level must be open, and the action waits until
    // frames are run.
    object("Actions").getComponent<FrameAction>()->pending.push_back(std::move(action));
}

void HudLevel::frames(int count) const {
    engine::Engine::instance().runHeadlessFrames(count);
}

void HudLevel::runSeconds(double seconds) const {
    // Rounded to the nearest frame, as the division may land just beside a whole number: 2.5 s at
    // 1/60 s is 150 frames even if it comes out as 149.9999.
    frames(static_cast<int>(std::lround(seconds / engine::Engine::kHeadlessFrameTime)));
}

void HudLevel::startRun() {
    // The first frame lets the components start, which is where PlayerStandIn resets the score and
    // sets the run idle, before the tips are closed.
    frames(1);
    gui().DisableTips();
    // Past the score bar's two seconds: every play panel is up.
    runSeconds(2.5);
}

}  // namespace velmora::test
