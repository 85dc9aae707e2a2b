// The game's art as a whole: every name the game draws has a painter, each
// painter draws something within a budget of triangles, and none of them
// trips over a missing animator or a strange size.
#include "art/game_art.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "art_fixture.hpp"
#include "platform/render/art_registry.hpp"

namespace velmora::art_test {
namespace {

using engine::Vec2;

// The names the scenes, prefabs and menus ask for.
const std::vector<std::string> kPlainNames{
    // world sprites
    "player", "candy", "magnet", "shield", "spring", "springRight", "springUp", "springUp2",
    "springDown", "springBack", "enemy", "enemyTeren", "fly", "roller", "cannon", "cannonball",
    "stone", "spider", "bombChain", "bombChainEnemy", "bombSmall", "laser", "movingStar",
    "platform", "platform2", "finish", "ground", "groundTop", "effectStars", "effectHitGround",
    "magnetAura", "shieldAura", "hintZone", "background0", "background1", "background2",
    "background3", "checkpointFlag", "playerGhost",
    // interface icons
    "star", "starEmpty", "lock", "iconCandy", "iconMonster", "iconMagnet", "iconShield",
    "iconMultiplier", "iconBonus", "iconWarning", "arrowUp", "arrowDown", "pause", "play",
    "restart", "menu", "next", "close"};

// Besides the meadow's, each world draws its own sky, layers and ground.
const std::vector<std::string> kExpectedNames = [] {
    // Starts from the plain names, which stand for the meadow, and adds one dotted name per world
    // and scenery piece: "ground" and "shore" give "ground.shore". Four worlds times six pieces
    // add 24 names.
    std::vector<std::string> names = kPlainNames;
    for (const char* world : {"shore", "cliffs", "caves", "castle"}) {
        for (const char* base :
             {"ground", "groundTop", "background0", "background1", "background2", "background3"}) {
            names.push_back(std::string(base) + "." + world);
        }
    }
    return names;
}();

TEST_F(ArtTest, EveryNameTheGameDrawsIsRegisteredAndListedOnce) {
    for (const std::string& name : kExpectedNames) {
        EXPECT_NE(engine::ArtRegistry::find(name), nullptr) << name;
    }
    // The vector keeps repeats and the set drops them, so the two sizes differ exactly when a name
    // is listed twice.
    std::vector<std::string> listed = allArtNames();
    std::set<std::string> unique(listed.begin(), listed.end());
    EXPECT_EQ(unique.size(), listed.size()) << "a name is listed twice";
    // Equality works both ways: a listed name that is absent from kExpectedNames fails as well, so
    // new art has to be added to both lists.
    EXPECT_EQ(unique, std::set<std::string>(kExpectedNames.begin(), kExpectedNames.end()));
}

// Most triangles one sprite may take at its typical size and scale. A level
// shows about 400 sprites a frame, most of them candies and ground.
std::size_t budgetFor(const std::string& name) {
    // Ground and backgrounds are judged by their base name, so that "groundTop.caves" gets the
    // same 80 triangles as "groundTop". The ground limit is the tightest because a level repeats
    // those tiles so often.
    const std::string_view base = baseArtName(name);
    if (base == "ground" || base == "groundTop") {
        return 80;
    }
    if (base.starts_with("background")) {
        return 3500;
    }
    if (name == "player" || name == "iconMonster") {
        return 420;
    }
    return 320;
}

class EveryArt : public ArtTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryArt, DrawsSomethingWithinItsBudget) {
    const std::string& name = GetParam();
    engine::NullPainter painter;
    // The object is new, so art that plays once from its first showing, such as effectStars, is at
    // its start here and still has something to draw.
    paint(painter, name, make(name), typicalSize(name), 0.3, 0.3, typicalScale(name));
    // This must return before the checks below, which demand at least one triangle.
    if (name == "hintZone") {
        EXPECT_EQ(painter.triangleCount, 0u) << "hint zones are invisible in the game";
        return;
    }
    EXPECT_GT(painter.triangleCount, 0u) << name;
    EXPECT_LE(painter.triangleCount, budgetFor(name)) << name;
}

// Twelve sizes at four scales make 48 drawings per art, all on one object, so whatever a painter
// remembers about the object carries over from one odd size to the next.
TEST_P(EveryArt, SurvivesOddSizesAndScales) {
    const std::string& name = GetParam();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const Vec2 sizes[] = {{0, 0},      {0, 1},    {1e-7f, 1e-7f}, {-1, -1},
                          {-2, 0.5f},  {1e4f, 1}, {1, 1e4f},      {1e5f, 1e5f},
                          {0.01f, 50}, {kNaN, 1}, {kInf, 1},      {kInf, kInf}};
    const float scales[] = {kLevelPixelsPerUnit, 0.0f, 1e-4f, 4000.0f};
    engine::GameObject& object = make(name);
    for (Vec2 size : sizes) {
        for (float scale : scales) {
            engine::NullPainter painter;
            paint(painter, name, object, size, 12.5, 7.25, scale);
            // The cap catches work that grows with the size instead of with what is visible: a
            // ground of 1e5 by 1e5 units drawn cell by cell would need billions of triangles.
            EXPECT_LE(painter.triangleCount, 60000u)
                << name << " at " << size.x << "x" << size.y << ", scale " << scale;
        }
    }
}

// GoogleTest asks for these values while it registers tests, before any SetUp runs, so
// allArtNames() has to work without the art being registered.
INSTANTIATE_TEST_SUITE_P(GameArt, EveryArt, ::testing::ValuesIn(allArtNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // Test names may hold only letters, digits and underscores, so
                             // "ground.shore" becomes "ground_shore".
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST_F(ArtTest, PaintersTakeTheTintAndFade) {
    for (const char* name : {"candy", "player", "star"}) {
        RecordingPainter painter;
        // The fixture's paint() has no tint parameter, so the painter is looked up and called
        // directly with a context that carries one.
        const engine::ArtPainter* art = engine::ArtRegistry::find(name);
        ASSERT_NE(art, nullptr);
        engine::GameObject& object = make(name);
        // With no green or blue in the tint, any vertex that still has some was coloured without
        // it. Its alpha is likewise the most a faded vertex may keep.
        engine::Color halfRed{1.0f, 0.0f, 0.0f, 0.5f};
        (*art)(painter, engine::ArtContext{object, typicalSize(name), halfRed, 0.0, 0.0});
        // Without this the loop below would pass on an empty drawing.
        ASSERT_FALSE(painter.vertices.empty()) << name;
        for (const auto& v : painter.vertices) {
            EXPECT_EQ(v.rgba.g, 0) << name;
            EXPECT_EQ(v.rgba.b, 0) << name;
            EXPECT_LE(v.rgba.a, engine::Rgba8::of(halfRed).a) << name;
        }
    }
}

TEST_F(ArtTest, HintZonesShowOnlyInTheDebugView) {
    engine::GameObject& zone = make("HintZone");
    RecordingPainter hidden;
    paint(hidden, "hintZone", zone, {4, 6});
    EXPECT_EQ(hidden.triangles(), 0u);
    EXPECT_TRUE(hidden.texts.empty());

    // Registering again replaces the painters set up by the fixture, so the same zone object is
    // drawn differently from here on.
    registerGameArt({.showHintZones = true});
    RecordingPainter shown;
    paint(shown, "hintZone", zone, {4, 6});
    EXPECT_GT(shown.triangles(), 0u);
}

TEST_F(ArtTest, PaintingIntoARectangleFitsTheSpriteInIt) {
    RecordingPainter painter;
    engine::GameObject& object = make("Tile");
    // 64 by 32 pixels for 2 by 1 units is 32 pixels per unit both ways, so the sprite must lie
    // within x 100 to 164 and y 200 to 232, give or take float rounding.
    paintArtInRect(painter, "ground", {100, 200, 64, 32}, {2, 1}, object, 0.0, 0.0);
    ASSERT_FALSE(painter.vertices.empty());
    for (const auto& v : painter.vertices) {
        EXPECT_GE(v.position.x, 100.0f - 1e-3f);
        EXPECT_LE(v.position.x, 164.0f + 1e-3f);
        EXPECT_GE(v.position.y, 200.0f - 1e-3f);
        EXPECT_LE(v.position.y, 232.0f + 1e-3f);
    }
    // A name with no painter draws nothing.
    RecordingPainter unknown;
    paintArtInRect(unknown, "noSuchArt", {0, 0, 64, 64}, {1, 1}, object, 0.0, 0.0);
    EXPECT_TRUE(unknown.vertices.empty());
}

}  // namespace
}  // namespace velmora::art_test
