/*
 * Gives the screens their common look: scenery, panels, titles and buttons are made with the
 * engine's builders and then given the game's colours and proportions. Corner radii and letter
 * sizes of buttons follow from their height, so callers choose only place, size, caption and
 * colour. The makers return references, so a caller can go on adjusting what it got. buttonPitch
 * and switchPanels help to lay out and change the panels.
 */
#include "scenes/screen_kit.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_builder.hpp"
#include "platform/ui/ui_tree.hpp"
#include "sound/scene_music.hpp"

namespace velmora::screen {

void addScenery(engine::Scene& scene, const std::string& tune) {
    engine::GameObject& camera = scene.createObject("Main Camera");
    engine::Camera& view = camera.addComponent<engine::Camera>();
    // Half the height of the view: with the camera at y = 4 it shows -5 to 13, which the farthest
    // layer, 18 high and centred at 4, just fills.
    view.orthographicSize = 9.0f;
    camera.transform().setPosition({0.0f, 4.0f, -10.0f});
    // The far layer covers the view; the nearer ones stand on the ground line.
    struct Layer {
        const char* art;
        engine::Vec2 size;
        float y;
        int order;
    };
    // From far to near the tops drop, 13, 4.5, 2 and -1, so each layer leaves the ones behind it
    // visible above. The orders are all negative, which keeps the scenery behind sprites of order
    // 0 and up.
    const Layer layers[] = {{"background0", {34.0f, 18.0f}, 4.0f, -40},
                            {"background1", {40.0f, 8.0f}, 0.5f, -30},
                            {"background2", {40.0f, 6.0f}, -1.0f, -20},
                            {"background3", {40.0f, 4.0f}, -3.0f, -10}};
    for (const Layer& l : layers) {
        engine::GameObject& o = scene.createObject(l.art);
        o.transform().setPosition({0.0f, l.y, 0.0f});
        o.addComponent<engine::SpriteRenderer>(l.art, l.size).sortingOrder = l.order;
    }
    scene.createObject("Music").addComponent<SceneMusic>(tune);
}

engine::GameObject& makeScreenPanel(engine::GameObject& parent, std::string name,
                                    engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& panel =
        engine::makePanel(parent, std::move(name), position, size, colors::kPanel, 28.0f);
    // Relies on makePanel putting the Panel component on the very object it returns.
    engine::Panel* p = panel.getComponent<engine::Panel>();
    p->outline = colors::kPanelOutline;
    p->outlineWidth = 3.0f;
    return panel;
}

engine::Label& makeTitle(engine::GameObject& parent, std::string text, engine::Vec2 position,
                         float fontSize) {
    // The box is 900 wide whatever the parent's width, and 1.4 letter sizes high: 75.6 for the
    // default 54.
    engine::Label& title = engine::makeLabel(parent, "Title", position, {900.0f, fontSize * 1.4f},
                                             std::move(text), fontSize, colors::kTitle);
    title.bold = true;
    return title;
}

engine::Button& makeScreenButton(engine::GameObject& parent, std::string name,
                                 engine::Vec2 position, engine::Vec2 size, std::string caption,
                                 engine::Color color, engine::Button::Action onClick) {
    // A radius of half the height rounds the ends fully: 30 for a button 60 high.
    engine::Button& b = engine::makeButton(parent, std::move(name), position, size,
                                           engine::UiLook(color, size.y * 0.5f), std::move(caption),
                                           std::move(onClick));
    b.hoverColor = engine::Color::hex(0xffffff);
    b.normalColor = engine::Color::hex(0xe8e8e8);
    // The caption is found by the child name "Text". Its letters are 0.42 of the button's height,
    // 25.2 for a height of 60; without such a child the size is left alone.
    if (engine::GameObject* text = b.gameObject().findChild("Text")) {
        if (auto* label = text->getComponent<engine::Label>()) {
            label->fontSize = size.y * 0.42f;
        }
    }
    return b;
}

// Works on heights, so it suits buttons stacked in a column. If the least hit height were 60, a
// drawn pitch of 50 would become 62, and one of 70 would stay 70.
float buttonPitch(float drawn) {
    // A pixel to spare, so that two rooms meet without overlapping.
    return std::max(drawn, engine::UiTree::leastHitSize().y + 2.0f);
}

// Hiding comes first, so the two panels are not both active in between.
void switchPanels(engine::GameObject& hide, engine::GameObject& show) {
    hide.setActive(false);
    show.setActive(true);
}

}  // namespace velmora::screen
