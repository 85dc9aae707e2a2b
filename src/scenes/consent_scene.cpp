#include "scenes/consent_scene.hpp"

#include "menus/arrow_detect.hpp"
#include "menus/gdpr_click.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/screen_kit.hpp"

namespace velmora {

void buildConsentScene(engine::Scene& scene) {
    namespace colors = screen::colors;
    screen::addScenery(scene, "MenuMusic");
    engine::GameObject& canvas = engine::makeCanvas(scene);
    GdprClick& consent = canvas.addComponent<GdprClick>();
    consent.PrivacyPolicyPage = privacyPolicyPage();

    engine::GameObject& panel =
        screen::makeScreenPanel(canvas, "ConsentPanel", {0.0f, 0.0f}, {900.0f, 500.0f});
    screen::makeTitle(panel, "Before you play", {0.0f, 190.0f}, 48.0f);
    // Plain words: when an ad comes, and that either answer is fine.
    const char* lines[] = {"Velmora Run is free. After a lost level, an ad may be shown.",
                           "May those ads be chosen by your interests?",
                           "Either answer is fine; the game plays the same.",
                           "You will be asked again at every start."};
    float y = 118.0f;
    for (const char* line : lines) {
        engine::makeLabel(panel, "Text", {0.0f, y}, {800.0f, 34.0f}, line, 25.0f, colors::kText);
        y -= 40.0f;
    }
    // The two answers look alike and sit side by side under the policy, out
    // at the sides: where the menu's buttons come up half a second after an
    // answer, so that a second tap on an answer lands on none of them.
    engine::Button& policy = screen::makeScreenButton(
        panel, "PolicyButton", {0.0f, -68.0f}, {300.0f, 52.0f}, "Privacy policy",
        colors::kButtonQuiet, [&consent] { consent.PolicyButton(); });
    engine::Button& yes = screen::makeScreenButton(
        panel, "YesButton", {-290.0f, -160.0f}, {240.0f, 60.0f}, "Yes, please", colors::kButtonAlt,
        [&consent] { consent.YesButton(); });
    engine::Button& no = screen::makeScreenButton(panel, "NoButton", {290.0f, -160.0f},
                                                  {240.0f, 60.0f}, "No, thanks", colors::kButtonAlt,
                                                  [&consent] { consent.NoButton(); });

    // Nothing is lit at start, so no press answers for the player (the screen
    // comes at every start, and a returning player's Enter is a reflex): a
    // first Enter only lights "No, thanks", the answer that shares nothing.
    ArrowDetect& arrows = panel.addComponent<ArrowDetect>();
    arrows.countColumns = 2;
    arrows.countRows = 2;
    arrows.Buttons = {&policy, &policy, &yes, &no};
    arrows.CancelButton = &no;
    arrows.FirstAnswer = &no;
}

}  // namespace velmora
