/*
 * Lays out the upgrade shop: scenery, a canvas carrying the UpgradeGuiManager, a panel of four
 * cards and a panel with the candy balance. The cards come from the kOffers table, and a click on
 * one runs the manager's method named in its row. The manager is created first because the buttons
 * refer to it; once the widgets exist it is given the panels and the notice, and ArrowDetect gets
 * the buttons for navigation by direction.
 */
#include "scenes/shop_scene.hpp"

#include "menus/arrow_detect.hpp"
#include "menus/upgrade_gui_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "platform/ui/ui_sprite.hpp"
#include "scenes/screen_kit.hpp"

namespace velmora {

namespace {
using engine::Button;
using engine::Color;
using engine::GameObject;
namespace colors = screen::colors;

struct Offer {
    const char* button;
    const char* icon;
    const char* title;
    const char* text;
    // A member pointer lets one click handler serve every card. The layout and the navigation grid
    // below are sized for four offers.
    void (UpgradeGuiManager::*buy)();
};

// What each card says it does; the line below it (now and next) and the price
// are written by the shop from the upgrade's level.
constexpr Offer kOffers[] = {
    {"ButtonShield", "iconShield", "Shield", "Guards you for longer",
     &UpgradeGuiManager::ShieldUpgrade},
    {"ButtonMagnet", "iconMagnet", "Magnet", "Pulls candies for longer",
     &UpgradeGuiManager::MagnetUpgrade},
    {"ButtonMultipler", "iconMultiplier", "Multiplier", "Each candy counts more",
     &UpgradeGuiManager::MultiplerUpgrade},
    {"ButtonBonus", "iconBonus", "Bonus", "A thank-you to us", &UpgradeGuiManager::BonusUpgrade},
};

// One upgrade's card: a big button with its picture, name, what it does now
// and next, the price, and four level marks along the bottom.
Button& offerCard(GameObject& panel, const Offer& offer, float x, UpgradeGuiManager& shop) {
    // The handler copies the method pointer but holds the shop by reference, so the manager has to
    // live as long as the card.
    Button& card = engine::makeButton(panel, offer.button, {x, 16.0f}, {230.0f, 300.0f},
                                      engine::UiLook(colors::kButtonAlt, 26.0f), "",
                                      [&shop, buy = offer.buy] { (shop.*buy)(); });
    card.hoverColor = Color::hex(0xffffff);
    card.normalColor = Color::hex(0xdddddd);
    GameObject& o = card.gameObject();
    engine::makeSprite(o, "Icon", {0.0f, 86.0f}, {88.0f, 88.0f}, offer.icon);
    engine::Label& title = engine::makeLabel(o, "Name", {0.0f, 20.0f}, {210.0f, 36.0f}, offer.title,
                                             30.0f, Color::hex(0x3b2456));
    title.bold = true;
    engine::makeLabel(o, "About", {0.0f, -14.0f}, {210.0f, 26.0f}, offer.text, 17.0f,
                      Color::hex(0x3b2456));
    engine::makeLabel(o, "Effect", {0.0f, -40.0f}, {210.0f, 26.0f}, "", 17.0f, Color::hex(0x3b2456))
        .bold = true;
    engine::makeLabel(o, "Price", {0.0f, -76.0f}, {210.0f, 30.0f}, "", 22.0f, Color::hex(0x7a1f5c));
    const char* marks[] = {"Level1", "Level2", "Level3", "Level4"};
    // The marks sit 44 apart at x -66, -22, 22 and 66, centred on the card.
    for (int i = 0; i < 4; ++i) {
        engine::UiSprite& mark =
            engine::makeSprite(o, marks[i], {-66.0f + 44.0f * static_cast<float>(i), -112.0f},
                               {34.0f, 18.0f}, engine::UiLook(colors::kMarkUnlit, 9.0f));
        mark.color = colors::kMarkUnlit;
    }
    return card;
}
}  // namespace

void buildShopScene(engine::Scene& scene) {
    screen::addScenery(scene, "MenuMusic");
    GameObject& canvas = engine::makeCanvas(scene);
    UpgradeGuiManager& shop = canvas.addComponent<UpgradeGuiManager>();

    GameObject& upgrades =
        screen::makeScreenPanel(canvas, "UpgradesPanel", {0.0f, -10.0f}, {1080.0f, 500.0f});
    screen::makeTitle(upgrades, "Candy Shop", {0.0f, 212.0f}, 48.0f);
    std::vector<engine::Ref<Button>> nav;
    // Cards are centred at x -375, -125, 125 and 375; at 230 wide they leave gaps of 20 and stay
    // inside the 1080 wide panel.
    float x = -375.0f;
    for (const Offer& offer : kOffers) {
        nav.push_back(&offerCard(upgrades, offer, x, shop));
        x += 250.0f;
    }
    Button& back =
        screen::makeScreenButton(upgrades, "ButtonMenu", {0.0f, -212.0f}, {260.0f, 54.0f}, "Menu",
                                 colors::kButtonQuiet, [&shop] { shop.Menu(); });
    // The grid is 4 by 2: entries 0 to 3 are the cards, and the second row is the same button four
    // times, so that every column has something below its card.
    for (int i = 0; i < 4; ++i) {
        nav.push_back(&back);
    }

    GameObject& balance =
        screen::makeScreenPanel(canvas, "CandiesPanel", {440.0f, 300.0f}, {320.0f, 70.0f});
    engine::makeSprite(balance, "Candy", {-110.0f, 0.0f}, {50.0f, 50.0f}, "iconCandy");
    engine::makeLabel(balance, "TotalCandies", {30.0f, 0.0f}, {220.0f, 50.0f}, "0", 36.0f,
                      colors::kTitle)
        .bold = true;

    shop.panels = {upgrades, balance};
    // Lies between the cards, which end at y -134, and the menu button, which begins at y -185.
    shop.Notice = &engine::makeLabel(upgrades, "Notice", {0.0f, -164.0f}, {700.0f, 28.0f}, "",
                                     22.0f, colors::kTitle);

    ArrowDetect& arrows = upgrades.addComponent<ArrowDetect>();
    // Columns times rows has to match the eight entries in nav.
    arrows.countColumns = 4;
    arrows.countRows = 2;
    arrows.Buttons = std::move(nav);
    arrows.CancelButton = &back;
}

}  // namespace velmora
