#include "scenes/consent_scene.hpp"

#include "menus/arrow_detect.hpp"
#include "menus/gdpr_click.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "scenes/screen_kit.hpp"

namespace velmora {

void buildConsentScene(engine::Scene& scene) {
    namespace colors = screen::colors;
    screen::addScenery(scene, "MenuMusic");
    engine::GameObject& canvas = engine::makeCanvas(scene);
    GdprClick& consent = canvas.addComponent<GdprClick>();

    engine::GameObject& panel =
        screen::makeScreenPanel(canvas, "ConsentPanel", {0.0f, 0.0f}, {860.0f, 460.0f});
    screen::makeTitle(panel, "Before you play", {0.0f, 170.0f}, 48.0f);
    const char* lines[] = {
        "Velmora Run is free and shows an ad now and then,", "for example after a lost level.",
        "May we show ads chosen for your interests?", "You will be asked again at every start."};
    float y = 96.0f;
    for (const char* line : lines) {
        engine::makeLabel(panel, "Text", {0.0f, y}, {800.0f, 34.0f}, line, 26.0f, colors::kText);
        y -= 40.0f;
    }
    engine::Button& yes = screen::makeScreenButton(panel, "YesButton", {-270.0f, -130.0f},
                                                   {240.0f, 60.0f}, "Yes, please", colors::kButton,
                                                   [&consent] { consent.YesButton(); });
    engine::Button& no =
        screen::makeScreenButton(panel, "NoButton", {0.0f, -130.0f}, {240.0f, 60.0f}, "No, thanks",
                                 colors::kButtonAlt, [&consent] { consent.NoButton(); });
    engine::Button& policy = screen::makeScreenButton(
        panel, "PolicyButton", {270.0f, -130.0f}, {240.0f, 60.0f}, "Privacy policy",
        colors::kButtonQuiet, [&consent] { consent.PolicyButton(); });

    ArrowDetect& arrows = panel.addComponent<ArrowDetect>();
    arrows.countColumns = 3;
    arrows.countRows = 1;
    arrows.Buttons = {&yes, &no, &policy};
    arrows.CancelButton = &no;
}

}  // namespace velmora
