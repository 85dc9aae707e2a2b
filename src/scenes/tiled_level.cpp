/*
 * Turns a Tiled map into a level: a setup of plain values and a course, which is a function that
 * builds the level through a LevelBuilder. TiledLevel::fromMap finds the two required layers,
 * reads the map properties, merges the ground tiles into blocks and turns each placeable object
 * into a Placement, a stored call to be made later. The checks run while the map is read, so a map
 * they refuse yields no level at all. The code after a props.fail call counts on it not returning.
 */
#include "scenes/tiled_level.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "core/hint_type.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/tiled/tiled_error.hpp"
#include "platform/tiled/tiled_map_loader.hpp"
#include "platform/tiled/tiled_property_reader.hpp"
#include "scenes/game_layers.hpp"
#include "scenes/hazard_prefabs.hpp"
#include "scenes/level_builder.hpp"
#include "scenes/pickup_prefabs.hpp"

namespace velmora {

namespace {

using engine::loadTiledMap;
using engine::TiledError;
using engine::TiledLayer;
using engine::TiledLayerKind;
using engine::TiledMap;
using engine::TiledObject;
using engine::TiledPropertyReader;
using engine::Vec2;

constexpr std::string_view kGroundLayer = "Ground";
constexpr std::string_view kObjectsLayer = "Objects";
// An object type, not a layer. It is missing from objectReaders because it sets the start and
// places nothing.
constexpr std::string_view kPlayerStart = "PlayerStart";

// What a map may ask the level to hold, far beyond any real level (the
// largest places a few hundred things on a course a thousand units long), so
// that a broken map is refused instead of filling memory.
constexpr int kMaxCandiesInRow = 1000;
constexpr long long kMaxPlacedThings = 20000;
// World units: positions within this of the origin, sizes up to kMaxSide.
constexpr int kMaxReach = 1 << 20;
// Both limits are powers of two, which a float holds exactly, so the brace conversions in the
// range checks compile and lose nothing.
constexpr int kMaxSide = 1 << 16;

std::string inQuotes(std::string_view text) {
    // Built by appending: GCC 12 gives a false -Wrestrict warning on "\"" + string.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// A stream keeps small values readable: 1e-300 prints as 1e-300, where std::to_string would give
// 0.000000.
std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string_view kindName(TiledLayerKind kind) {
    switch (kind) {
        case TiledLayerKind::Tiles:
            return "tile layer";
        case TiledLayerKind::Objects:
            return "object layer";
        case TiledLayerKind::Image:
            return "image layer";
    }
    return "layer";
}

std::string aKind(TiledLayerKind kind) {
    return (kind == TiledLayerKind::Tiles ? "a " : "an ") + std::string(kindName(kind));
}

// The one layer called `name`, which must be of `kind`.
const TiledLayer& requireLayer(const TiledMap& map, std::string_view name, TiledLayerKind kind) {
    const TiledLayer* found = nullptr;
    // The search goes by name alone and runs to the end, so a second layer with the name is
    // refused even if its kind differs, and a lone one of the wrong kind gets its own message
    // instead of counting as missing.
    for (const TiledLayer& layer : map.layers) {
        if (layer.name != name) {
            continue;
        }
        if (found != nullptr) {
            throw TiledError::at(
                map.fileName, layer.describe(),
                "a second layer " + inQuotes(name) + " (the first is " + found->describe() + ")");
        }
        found = &layer;
    }
    if (found == nullptr) {
        throw TiledError::at(map.fileName, "map",
                             "no " + std::string(kindName(kind)) + " " + inQuotes(name));
    }
    if (found->kind != kind) {
        throw TiledError::at(map.fileName, found->describe(),
                             "must be " + aKind(kind) + ", not " + aKind(found->kind));
    }
    return *found;
}

// --- map properties ---

// The property as the float the level uses; checked after the conversion, so
// that 1e-300 is not "above 0" once it has become 0.
float floatProperty(const TiledPropertyReader& props, std::string_view name, float fallback) {
    // Read as a double first, so that a value such as 1e300 is seen to overflow to infinity and is
    // refused.
    const double value = props.getFloat(name, fallback);
    const auto narrowed = static_cast<float>(value);
    if (!std::isfinite(narrowed)) {
        props.fail("property " + inQuotes(name) + " is beyond what a float holds, got " +
                   number(value));
    }
    return narrowed;
}

float positiveFloat(const TiledPropertyReader& props, std::string_view name, float fallback) {
    const float value = floatProperty(props, name, fallback);
    if (!(value > 0.0f)) {
        // Reads the property again as a double, so that the message shows 1e-300 as written and
        // not the 0 it became.
        props.fail("property " + inQuotes(name) + " must be above 0, got " +
                   number(props.getFloat(name, fallback)));
    }
    return value;
}

float anyFloat(const TiledPropertyReader& props, std::string_view name, float fallback) {
    return floatProperty(props, name, fallback);
}

// Everything but the player's start, which the objects give.
LevelSetup readSetup(const TiledMap& map) {
    const TiledPropertyReader props = TiledPropertyReader::ofMap(map);
    LevelSetup setup;
    // The struct's own defaults serve as fallbacks, so a map need only state what it changes.
    PlayerSettings& player = setup.player;
    player.JumpForce = positiveFloat(props, "JumpForce", player.JumpForce);
    player.MaxSpeed = positiveFloat(props, "MaxSpeed", player.MaxSpeed);
    player.mass = positiveFloat(props, "mass", player.mass);
    player.gravityScale = anyFloat(props, "gravityScale", player.gravityScale);
    player.colliderRadius = positiveFloat(props, "colliderRadius", player.colliderRadius);
    setup.gravity.y = anyFloat(props, "gravity", setup.gravity.y);
    setup.cameraOffset.x = anyFloat(props, "cameraOffsetX", setup.cameraOffset.x);
    setup.cameraOffset.y = anyFloat(props, "cameraOffsetY", setup.cameraOffset.y);
    setup.cameraSize = positiveFloat(props, "cameraSize", setup.cameraSize);
    for (int i = 0; i < 4; ++i) {
        // A reference, so the element is both the fallback and the target; the properties are
        // backgroundSpeed0 to backgroundSpeed3.
        float& speed = setup.backgroundSpeeds[i];
        speed = anyFloat(props, "backgroundSpeed" + std::to_string(i), speed);
    }
    return setup;
}

// --- ground ---

bool solid(const TiledLayer& layer, int column, int row) {
    // In Tiled, gid 0 marks an empty cell; any other tile counts as ground, whatever it looks
    // like.
    return layer.gidAt(column, row) != 0;
}

// Finds the parts of a block's top with no ground above. A block over columns 2 to 6 with a tile
// above column 4 gives the spans {2, 2} and {5, 2}. For a block in row 0 the row above is -1, so
// gidAt has to accept a row outside the layer.
std::vector<GroundBlock::Span> openSpans(const TiledLayer& layer, const GroundBlock& block) {
    std::vector<GroundBlock::Span> spans;
    for (int c = block.column; c < block.column + block.columns; ++c) {
        if (solid(layer, c, block.row - 1)) {
            continue;
        }
        if (!spans.empty() && spans.back().column + spans.back().columns == c) {
            ++spans.back().columns;
        } else {
            spans.push_back({c, 1});
        }
    }
    return spans;
}

struct GroundPiece {
    float x0 = 0.0f;
    float x1 = 0.0f;
    float top = 0.0f;
    float depth = 0.0f;
    // Open stretches of the top: x0, x1.
    std::vector<std::pair<float, float>> open;
};

std::vector<GroundPiece> readGround(const TiledMap& map, const TiledLayer& layer) {
    // The layer's offset moves its tiles as Tiled draws them.
    const float dx = static_cast<float>(layer.offsetX / map.tileWidth);
    // Tiled gives offsets in pixels with y down, while a tile is one world unit and y goes up,
    // hence the division and the minus sign: 35 pixels down with 70 pixel tiles is -0.5.
    const float dy = static_cast<float>(-layer.offsetY / map.tileHeight);
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(std::fabs(dx) <= float{kMaxReach} && std::fabs(dy) <= float{kMaxReach})) {
        throw TiledError::at(
            map.fileName, layer.describe(),
            "its offset puts the ground more than " + std::to_string(kMaxReach) + " units away");
    }
    std::vector<GroundPiece> pieces;
    for (const GroundBlock& block : mergeGroundTiles(layer)) {
        GroundPiece piece;
        piece.x0 = static_cast<float>(block.column) + dx;
        piece.x1 = static_cast<float>(block.column + block.columns) + dx;
        // Row 0 is the top of the map and y 0 its bottom edge: in a map 20 high, a block at row 17
        // with 3 rows has its top at 3 and reaches down to 0.
        piece.top = static_cast<float>(map.height - block.row) + dy;
        piece.depth = static_cast<float>(block.rows);
        for (const GroundBlock::Span& span : block.openTop) {
            piece.open.emplace_back(static_cast<float>(span.column) + dx,
                                    static_cast<float>(span.column + span.columns) + dx);
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// --- objects ---

using Placement = std::function<void(LevelBuilder&)>;

// Where an object sits in the world.
struct Site {
    // Points into the map, so a Site is for reading only; placements copy the numbers they need
    // and do not keep it.
    const TiledObject* object = nullptr;
    Vec2 centre;
    Vec2 size;  // 0 x 0 for a point
    float rotation = 0.0f;

    // What the object stands on.
    float bottom() const { return centre.y - size.y * 0.5f; }
};

void requirePositiveField(const TiledPropertyReader& props, std::string_view field, double value) {
    if (!(value > 0.0)) {
        props.fail("field " + inQuotes(field) + " must be above 0, got " + number(value));
    }
}

// Objects that take their size from their rectangle.
Vec2 requireArea(const TiledPropertyReader& props, const Site& site) {
    requirePositiveField(props, "width", site.object->width);
    requirePositiveField(props, "height", site.object->height);
    return site.size;
}

int positiveInt(const TiledPropertyReader& props, std::string_view name, int fallback) {
    const int value = props.getInt(name, fallback);
    if (value <= 0) {
        props.fail("property " + inQuotes(name) + " must be above 0, got " + std::to_string(value));
    }
    return value;
}

HintType readHint(const TiledPropertyReader& props) {
    static const std::map<std::string, HintType, std::less<>> hints{
        {"slide", HintType::slide}, {"jump", HintType::jump}, {"dobleJump", HintType::dobleJump}};
    // No fallback is given: the zone has to name its hint, spelled exactly as in the table.
    const std::string written = props.requireString("MyHintType");
    auto it = hints.find(written);
    if (it == hints.end()) {
        props.fail("property \"MyHintType\" names no hint: " + inQuotes(written));
    }
    return it->second;
}

int readCreatureLayer(const TiledPropertyReader& props) {
    // An object that says nothing goes on the Enemy layer; a misspelt name is refused and does not
    // fall back to it.
    const std::string written = props.getString("layer", "Enemy");
    if (written == "Point") {
        return layer::kPoint;
    }
    if (written != "Enemy") {
        props.fail("property \"layer\" names no creature layer: " + inQuotes(written));
    }
    return layer::kEnemy;
}

using ReadObject = Placement (*)(const TiledPropertyReader&, const Site&);

// The prefab is made while reading; the returned function keeps it and a copy of the centre, so it
// can run after the map is gone and more than once.
Placement atCentre(engine::PrefabRef prefab, const Site& site) {
    return [prefab = std::move(prefab), at = site.centre](LevelBuilder& b) { b.place(prefab, at); };
}

Placement turnedAtCentre(engine::PrefabRef prefab, const Site& site) {
    return [prefab = std::move(prefab), at = site.centre, turn = site.rotation](LevelBuilder& b) {
        b.place(prefab, at, turn);
    };
}

// Springs are placed by the bottom edge of their object: centre y 2 and height 1 give a top of
// 1.5, the surface they stand on.
Placement springOn(SpringKind kind, const Site& site) {
    return
        [kind, x = site.centre.x, top = site.bottom()](LevelBuilder& b) { b.spring(kind, x, top); };
}

// Called for the placement and again for the level's total, so both work from the same checked
// number.
int candiesInRow(const TiledPropertyReader& props) {
    const int count = props.requireInt("count");
    if (count < 1) {
        props.fail("property \"count\" must be at least 1, got " + std::to_string(count));
    }
    if (count > kMaxCandiesInRow) {
        props.fail("property \"count\" must be at most " + std::to_string(kMaxCandiesInRow) +
                   ", got " + std::to_string(count));
    }
    return count;
}

Placement readCandyRow(const TiledPropertyReader& props, const Site& site) {
    const int count = candiesInRow(props);
    requirePositiveField(props, "width", site.object->width);
    // Handled apart because the step below divides by count - 1.
    if (count == 1) {
        return [at = site.centre](LevelBuilder& b) { b.candy(at); };
    }
    // From the left edge to the right edge, evenly spaced.
    const Vec2 from{site.centre.x - site.size.x * 0.5f, site.centre.y};
    // A width of 6 and a count of 4 give a step of 2, so the candies are at -3, -1, 1 and 3 from
    // the centre; the first and last lie on the edges.
    const Vec2 step{site.size.x / static_cast<float>(count - 1), 0.0f};
    return [from, count, step](LevelBuilder& b) { b.candyRow(from, count, step); };
}

Placement readEnemy(const TiledPropertyReader& props, const Site& site) {
    const int onLayer = readCreatureLayer(props);
    return [prefab = enemyPrefab(addBurst, onLayer), x = site.centre.x,
            top = site.bottom()](LevelBuilder& b) { b.creature(prefab, x, top); };
}

Placement readStone(const TiledPropertyReader& props, const Site& site) {
    return atCentre(kamenPrefab(positiveInt(props, "distance", 40)), site);
}

Placement readRoller(const TiledPropertyReader& props, const Site& site) {
    const float rollDistance = positiveFloat(props, "rollDistance", 120.0f);
    const float rollSeconds = positiveFloat(props, "rollSeconds", 10.0f);
    return atCentre(valecPrefab(rollDistance, rollSeconds), site);
}

Placement readHintZone(const TiledPropertyReader& props, const Site& site) {
    const HintType hint = readHint(props);
    // A rectangle is the zone; a point gets the template's own size.
    const bool sized = site.size.x > 0.0f && site.size.y > 0.0f;
    // A rectangle with only one side above 0 counts as a point.
    return turnedAtCentre(sized ? hintZonePrefab(hint, site.size) : hintZonePrefab(hint), site);
}

const std::map<std::string, ReadObject, std::less<>>& objectReaders() {
    using P = const TiledPropertyReader&;
    using S = const Site&;
    // The one table of placeable object types, keyed by the name written in the map. A new type
    // needs an entry here; one that places more than a single thing also needs a case in
    // thingsPlacedBy. Entries whose first parameter has no name read no properties.
    static const std::map<std::string, ReadObject, std::less<>> readers{
        {"Candy", [](P, S s) { return atCentre(candyPrefab(), s); }},
        {"CandyRow", readCandyRow},
        {"Magnet", [](P, S s) { return atCentre(magnetPickupPrefab(), s); }},
        {"Shield", [](P, S s) { return atCentre(shieldPickupPrefab(), s); }},
        {"Spring", [](P, S s) { return springOn(SpringKind::Spring, s); }},
        {"SpringRight", [](P, S s) { return springOn(SpringKind::SpringRight, s); }},
        {"SpringUp", [](P, S s) { return springOn(SpringKind::SpringUp, s); }},
        {"SpringUp2", [](P, S s) { return springOn(SpringKind::SpringUp2, s); }},
        {"SpringDown", [](P, S s) { return springOn(SpringKind::SpringDown, s); }},
        {"SpringBack", [](P, S s) { return springOn(SpringKind::SpringBack, s); }},
        {"Finish",
         [](P, S s) -> Placement {
             // The return type is spelled out because a bare lambda would return the closure's own
             // type, and the entry would no longer convert to ReadObject.
             return [x = s.centre.x, top = s.bottom()](LevelBuilder& b) { b.finish(x, top); };
         }},
        {"Enemy", readEnemy},
        {"EnemyTeren", [](P, S s) { return atCentre(enemyTerenPrefab(addBurst), s); }},
        {"Fly", [](P, S s) { return atCentre(muchaPrefab(addBurst), s); }},
        {"Cannon", [](P, S s) { return atCentre(deloPrefab(), s); }},
        {"Stone", readStone},
        {"Roller", readRoller},
        {"Spider", [](P, S s) { return atCentre(pavukPrefab(), s); }},
        {"BombaRetaz", [](P, S s) { return atCentre(bombaRetazPrefab(addBurst), s); }},
        {"BombaMala", [](P, S s) { return atCentre(bombaMalaPrefab(addBurst), s); }},
        {"Laser", [](P p, S s) { return turnedAtCentre(laserPrefab(requireArea(p, s)), s); }},
        {"MovingStar", [](P, S s) { return atCentre(hviezdicaPohyblivaPrefab(), s); }},
        {"Platform", [](P p, S s) { return turnedAtCentre(platformPrefab(requireArea(p, s)), s); }},
        {"Platform2",
         [](P p, S s) { return turnedAtCentre(platform2Prefab(requireArea(p, s)), s); }},
        {"RestartCrate", [](P, S s) { return atCentre(restartCratePrefab(), s); }},
        {"HintZone", readHintZone},
    };
    return readers;
}

// In world units, as floats; checked after the conversion, which is where a
// number too large for a float would turn into infinity.
Site siteOf(const TiledMap& map, const TiledLayer& layer, const TiledObject& object,
            const TiledPropertyReader& props) {
    Site site;
    site.object = &object;
    site.centre = map.objectCentreWorld(layer, object);
    site.size = map.sizeToWorld(object.width, object.height);
    site.rotation = static_cast<float>(object.worldRotationDegrees());
    // As with the ground's offset, the negated tests catch NaN as well as values out of range.
    if (!(std::fabs(site.centre.x) <= float{kMaxReach} &&
          std::fabs(site.centre.y) <= float{kMaxReach})) {
        props.fail("it stands more than " + std::to_string(kMaxReach) + " units away, at x " +
                   number(site.centre.x) + ", y " + number(site.centre.y));
    }
    if (!(site.size.x <= float{kMaxSide} && site.size.y <= float{kMaxSide})) {
        props.fail("it is more than " + std::to_string(kMaxSide) + " units wide or high");
    }
    if (!std::isfinite(site.rotation)) {
        props.fail("field \"rotation\" is beyond what a float holds");
    }
    return site;
}

// How many things an object puts in the level.
long long thingsPlacedBy(const TiledObject& object, const TiledPropertyReader& props) {
    return object.type == "CandyRow" ? candiesInRow(props) : 1;
}

struct ReadObjects {
    Vec2 playerStart;
    std::vector<Placement> placements;
};

ReadObjects readObjects(const TiledMap& map, const TiledLayer& layer) {
    ReadObjects read;
    // Remembers the first PlayerStart, both to refuse a second and to name the first in the
    // message.
    const TiledObject* start = nullptr;
    long long placed = 0;
    for (const TiledObject& object : layer.objects) {
        const TiledPropertyReader props = TiledPropertyReader::ofObject(map, object);
        if (object.type.empty()) {
            props.fail("has no type");
        }
        const Site site = siteOf(map, layer, object, props);
        if (object.type == kPlayerStart) {
            if (start != nullptr) {
                props.fail("a second PlayerStart (the first is " + start->describe() + ")");
            }
            start = &object;
            read.playerStart = site.centre;
            // The start is neither looked up in the table nor counted towards the limit.
            continue;
        }
        auto reader = objectReaders().find(object.type);
        if (reader == objectReaders().end()) {
            props.fail("unknown type " + inQuotes(object.type));
        }
        read.placements.push_back(reader->second(props, site));
        // Counted as the objects are read, so a broken map stops at the object that goes over:
        // twenty rows of 1000 candies just fit, and one more object is refused.
        placed += thingsPlacedBy(object, props);
        if (placed > kMaxPlacedThings) {
            props.fail("with it the level holds more than " + std::to_string(kMaxPlacedThings) +
                       " objects and candies");
        }
    }
    if (start == nullptr) {
        throw TiledError::at(map.fileName, layer.describe(), "no PlayerStart object");
    }
    return read;
}

}  // namespace

const std::vector<std::string>& tiledLevelObjectTypes() {
    // Taken from the reader table, so the list cannot fall behind it: PlayerStart first, then the
    // other types in the table's sorted order. Built once, so the returned reference stays valid.
    static const std::vector<std::string> types = [] {
        std::vector<std::string> all{std::string(kPlayerStart)};
        for (const auto& [type, reader] : objectReaders()) {
            all.push_back(type);
        }
        return all;
    }();
    return types;
}

// Joins solid cells into rectangles row by row. Each unbroken run extends the block above if that
// has the same first column and width, and otherwise starts a new block. With rows XX., XX. and
// XXX the result is a block 2 wide and 2 high, then one 3 wide and 1 high whose open top is column
// 2 alone, counting from 0.
std::vector<GroundBlock> mergeGroundTiles(const TiledLayer& layer) {
    std::vector<GroundBlock> blocks;
    // The blocks that reach the row above, by their first column.
    std::map<int, std::size_t> reachingDown;
    for (int row = 0; row < layer.height; ++row) {
        // Holds indices and not pointers, because blocks moves its elements when it grows.
        std::map<int, std::size_t> next;
        int column = 0;
        while (column < layer.width) {
            if (!solid(layer, column, row)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < layer.width && solid(layer, column, row)) {
                ++column;
            }
            const int columns = column - first;
            auto above = reachingDown.find(first);
            if (above != reachingDown.end() && blocks[above->second].columns == columns) {
                ++blocks[above->second].rows;
                next[first] = above->second;
            } else {
                blocks.push_back({first, row, columns, 1, {}});
                next[first] = blocks.size() - 1;
            }
        }
        // Only blocks touched in this row can be extended by the next; a gap of one row ends a
        // block.
        reachingDown = std::move(next);
    }
    for (GroundBlock& block : blocks) {
        block.openTop = openSpans(layer, block);
    }
    return blocks;
}

TiledLevel TiledLevel::fromMap(const TiledMap& map) {
    const TiledLayer& groundLayer = requireLayer(map, kGroundLayer, TiledLayerKind::Tiles);
    const TiledLayer& objectLayer = requireLayer(map, kObjectsLayer, TiledLayerKind::Objects);

    TiledLevel level;
    level.name = TiledPropertyReader::ofMap(map).getString("name", "");
    level.setup = readSetup(map);
    std::vector<GroundPiece> ground = readGround(map, groundLayer);
    ReadObjects objects = readObjects(map, objectLayer);
    level.setup.playerStart = objects.playerStart;

    // Shared, so that copies of the course do not copy the whole level.
    auto groundShared = std::make_shared<const std::vector<GroundPiece>>(std::move(ground));
    auto placements = std::make_shared<const std::vector<Placement>>(std::move(objects.placements));
    // The lambda holds the two shared lists and nothing of the map, so the course can outlive the
    // map and be run again for another builder.
    level.course = [groundShared, placements](LevelBuilder& b) {
        for (const GroundPiece& piece : *groundShared) {
            engine::GameObject& block = b.ground(piece.x0, piece.x1, piece.top, piece.depth);
            for (const auto& [x0, x1] : piece.open) {
                b.groundTop(x0, x1, piece.top, &block);
            }
        }
        // Objects are placed in the order they have in the map's layer.
        for (const Placement& place : *placements) {
            place(b);
        }
    };
    return level;
}

TiledLevel TiledLevel::load(const std::filesystem::path& file) {
    return fromMap(loadTiledMap(file));
}

// Reads the whole map, so a fault in the ground or the objects throws here too. A caller that
// wants the course as well does better with one fromMap call.
LevelSetup levelSetupFromMap(const TiledMap& map) {
    return TiledLevel::fromMap(map).setup;
}

// Reads the whole map as well; the setup, including the player's start, is dropped and has to come
// from elsewhere.
CourseBuilder courseFromMap(const TiledMap& map) {
    return TiledLevel::fromMap(map).course;
}

}  // namespace velmora
