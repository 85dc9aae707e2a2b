/*
 * Fills the engine's art registry by running each family's define function, and keeps the name
 * tables that callers can list. Scenery exists once per world: the first world uses the plain
 * names, the others add a dot and the world's name, and worldArtNames joins both kinds into one
 * list. paintArtInRect looks its painter up in the same registry, so registerGameArt has to run
 * before it or nothing is drawn.
 */
#include "art/game_art.hpp"

#include <array>
#include <string>
#include <vector>

#include "art/art_themes.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora {

namespace {

// The size is written out by hand: a larger number than the texts below would leave empty names at
// the end. The six scenery names stand here too, because worldArtNames adds variants only from the
// second world on.
constexpr std::array<std::string_view, 39> kWorldArt{
    "player",      "candy",          "magnet",     "shield",      "spring",      "springRight",
    "springUp",    "springUp2",      "springDown", "springBack",  "enemy",       "enemyTeren",
    "fly",         "roller",         "cannon",     "cannonball",  "stone",       "spider",
    "bombChain",   "bombChainEnemy", "bombSmall",  "laser",       "movingStar",  "platform",
    "platform2",   "finish",         "ground",     "groundTop",   "effectStars", "effectHitGround",
    "magnetAura",  "shieldAura",     "hintZone",   "background0", "background1", "background2",
    "background3", "checkpointFlag", "playerGhost"};

constexpr std::array<std::string_view, 6> kSceneryArt{"ground",      "groundTop",   "background0",
                                                      "background1", "background2", "background3"};

// The order matters: the front entry is the world whose art goes without a suffix.
constexpr std::array<std::string_view, 5> kSceneryWorlds{"meadow", "shore", "cliffs", "caves",
                                                         "castle"};

constexpr std::array<std::string_view, 18> kInterfaceArt{
    "star",       "starEmpty",      "lock",      "iconCandy",   "iconMonster", "iconMagnet",
    "iconShield", "iconMultiplier", "iconBonus", "iconWarning", "arrowUp",     "arrowDown",
    "pause",      "play",           "restart",   "menu",        "next",        "close"};

}  // namespace

void registerGameArt(const GameArtOptions& options) {
    art::defineCharacterArt();
    art::definePickupArt();
    art::defineCreatureArt();
    art::defineHazardArt();
    art::defineSpringArt();
    art::defineSceneryArt(options);
    art::defineEffectArt();
    art::defineUiArt();
    art::definePracticeArt();
}

// "ground" with "cliffs" gives "ground.cliffs", and with "meadow" just "ground". Neither text is
// checked against the tables.
std::string worldArtName(std::string_view base, std::string_view world) {
    if (world == kSceneryWorlds.front()) {
        return std::string(base);
    }
    std::string name(base);
    name += '.';
    name += world;
    return name;
}

std::span<const std::string_view> worldArtNames() {
    // The plain names, then the other worlds' scenery; the texts live as long as the program.
    static const std::vector<std::string> variants = [] {
        std::vector<std::string> names;
        for (std::string_view world : std::span(kSceneryWorlds).subspan(1)) {
            for (std::string_view base : kSceneryArt) {
                names.push_back(worldArtName(base, world));
            }
        }
        return names;
    }();
    // These views point into the strings of variants, so variants must be built first and never
    // change afterwards. The list holds 39 plain names and 4 x 6 variants, 63 in all.
    static const std::vector<std::string_view> all = [] {
        std::vector<std::string_view> names(kWorldArt.begin(), kWorldArt.end());
        names.insert(names.end(), variants.begin(), variants.end());
        return names;
    }();
    return all;
}

std::span<const std::string_view> sceneryArtNames() {
    return kSceneryArt;
}

std::span<const std::string_view> sceneryWorlds() {
    return kSceneryWorlds;
}

std::span<const std::string_view> interfaceArtNames() {
    return kInterfaceArt;
}

void paintArtInRect(engine::Painter& painter, std::string_view name, engine::Rect canvasRect,
                    engine::Vec2 size, const engine::GameObject& object, double time,
                    double gameTime) {
    const engine::ArtPainter* art = engine::ArtRegistry::find(name);
    if (art == nullptr || !art::drawable(size)) {
        return;
    }
    // The sprite's frame (origin at its centre, y up) laid over the rectangle.
    float scale = std::min(canvasRect.w / std::fabs(size.x), canvasRect.h / std::fabs(size.y));
    engine::Vec2 center = canvasRect.center();
    // The negative y scale turns the canvas's y-down into the sprite's y-up. The smaller ratio
    // keeps the proportions: a size of 2 x 2 in a rectangle of 100 x 50 gets scale 25 and covers
    // the middle 50 x 50.
    painter.push(engine::Affine::translate(center) * engine::Affine::scale({scale, -scale}));
    engine::ArtContext ctx{object, size, engine::Color::white(), time, gameTime};
    (*art)(painter, ctx);
    painter.pop();
}

}  // namespace velmora
