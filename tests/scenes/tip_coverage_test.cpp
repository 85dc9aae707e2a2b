// The tips teach what the levels show. Each level's map is read for what a
// player meets in it (gaps, walls, low ceilings, creatures, springs, hazards
// ...), and checked against the tip pages: whatever a level shows has been
// taught by a page shown in it or in an earlier level, and the level that
// first shows a page shows everything the page teaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "hud/game_gui_manager.hpp"
#include "platform/tiled/tiled_map.hpp"
#include "platform/tiled/tiled_map_loader.hpp"
#include "platform/tiled/tiled_property.hpp"
#include "scenes/build_list.hpp"
#include "scenes/player_prefab.hpp"
#include "scenes/tip_pages.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using engine::findTiledProperty;
using engine::TiledLayer;
using engine::TiledMap;
using engine::TiledObject;
using engine::TiledProperty;
using S = TipSubject;

const char* subjectName(TipSubject s) {
    switch (s) {
        case S::Jump:
            return "jump";
        case S::AirJump:
            return "air jump";
        case S::Slide:
            return "slide";
        case S::Candies:
            return "candies";
        case S::SpinningStars:
            return "spinning stars";
        case S::Pits:
            return "pits";
        case S::Walls:
            return "walls";
        case S::LowCeilings:
            return "low ceilings";
        case S::Creatures:
            return "creatures";
        case S::Spikes:
            return "spikes";
        case S::Spiders:
            return "spiders";
        case S::Springs:
            return "springs";
        case S::Platforms:
            return "platforms";
        case S::Magnet:
            return "the magnet";
        case S::Shield:
            return "the shield";
        case S::Lasers:
            return "lasers";
        case S::Bombs:
            return "bombs";
        case S::Cannons:
            return "cannons";
        case S::Stones:
            return "stones";
        case S::Rollers:
            return "rollers";
    }
    // Reached only by a value that matches none of the cases. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point at a subject added without a name.
    return "?";
}

// The number is padded to two digits: level 7 reads level07.tmj and level 12 reads level12.tmj.
fs::path levelMap(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.tmj", number);
    return fs::path(VELMORA_SOURCE_DIR) / "assets" / "levels" / name;
}

// The fallback stands in both for a property the map lacks and for one that get<double>() cannot
// give as a double.
double floatProperty(const TiledMap& map, std::string_view name, double fallback) {
    const TiledProperty* p = findTiledProperty(map.properties, name);
    return p != nullptr && p->get<double>() != nullptr ? *p->get<double>() : fallback;
}

// How far and how high one jump takes the character at the level's settings:
// a force over one physics step of 0.02 s, then a fall under gravity.
struct OneJump {
    double height = 0.0;
    double length = 0.0;
};

// The first step leaves the character rising at 0.02 * (force / mass + g). With force / mass = 500
// and g = -9.81 that is about 9.8 units a second, so the height is 9.8 * 9.8 / 19.62, about 4.9,
// and the flight lasts about 2 seconds. Settings the map does not give come from a default
// PlayerSettings. The effective gravity has to be negative, since both results divide by it.
OneJump oneJump(const TiledMap& map) {
    const PlayerSettings defaults;
    constexpr double kStep = 0.02;
    const double g = floatProperty(map, "gravity", -9.81) * floatProperty(map, "gravityScale", 1.0);
    const double rise = kStep * (floatProperty(map, "JumpForce", defaults.JumpForce) /
                                     floatProperty(map, "mass", defaults.mass) +
                                 g);
    // Time up and down again to the starting height, so the length is that of a jump between two
    // floors of equal height at full speed.
    const double flight = 2.0 * rise / -g;
    return {rise * rise / (-2.0 * g), flight * floatProperty(map, "MaxSpeed", defaults.MaxSpeed)};
}

// The ground as columns: where each column's floor (the ground standing on
// the map's bottom) tops out, 0 for a pit; and which cells are solid.
struct Columns {
    int width = 0;
    int height = 0;
    std::vector<int> floor;
    std::vector<std::vector<bool>> solid;  // [column][row from the bottom]

    // Cells outside the map read as empty, so callers may step past an edge without a check of
    // their own.
    bool at(int column, int row) const {
        return column >= 0 && column < width && row >= 0 && row < height &&
               solid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
};

// A map without the layer records a failure and gives zero columns, over which groundSubjects then
// finds nothing. ADD_FAILURE is used because the fatal assertions of GoogleTest return without a
// value and do not compile in a function that returns one.
Columns columnsOf(const TiledMap& map) {
    Columns c;
    const TiledLayer* ground = map.findLayer("Ground");
    if (ground == nullptr) {
        ADD_FAILURE() << "no Ground layer";
        return c;
    }
    c.width = ground->width;
    c.height = ground->height;
    c.solid.assign(static_cast<std::size_t>(c.width),
                   std::vector<bool>(static_cast<std::size_t>(c.height)));
    for (int column = 0; column < c.width; ++column) {
        for (int row = 0; row < c.height; ++row) {
            // The layer counts rows from the top, the columns from the bottom: in a map 10 cells
            // high, row 0 here is layer row 9.
            c.solid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] =
                ground->gidAt(column, c.height - 1 - row) != 0;
        }
        // Counts solid cells upward until the first empty one. Solid rows 0, 1, 2 and 5 give a
        // floor of 3, and row 5 is left to be found as a ceiling. A column solid to the top ends
        // the loop too, because at() is false beyond the height.
        int top = 0;
        while (c.at(column, top)) {
            ++top;
        }
        c.floor.push_back(top);
    }
    return c;
}

// What the ground asks of the player: pits, the walls of steps up (a pit
// between included), ceilings low enough for the air jump to hit.
void groundSubjects(const TiledMap& map, std::set<TipSubject>& shown) {
    const Columns c = columnsOf(map);
    const OneJump jump = oneJump(map);
    constexpr double kDiameter = 1.0;
    // The height of the last column that had ground, or -1 before there was one. It keeps a pit at
    // the left edge of the map from counting, as there is nothing to jump from.
    int lastFloor = -1;
    int pit = 0;
    for (int column = 0; column < c.width; ++column) {
        const int floor = c.floor[static_cast<std::size_t>(column)];
        if (floor == 0) {
            ++pit;
            continue;
        }
        // A pit is judged at its far side, once its width is known, so one that runs to the right
        // edge of the map never counts. Columns are compared directly with the jump's length: at a
        // length of 4.9, a pit of 4 needs one jump and a pit of 5 the air jump as well.
        if (pit > 0 && lastFloor > 0) {
            shown.insert({S::Jump, S::Pits});
            if (pit > jump.length) {
                shown.insert(S::AirJump);
            }
        }
        // The pit count plays no part here, so floors of 2 and 5 with a pit between them still
        // make a wall of 3. Steps down show nothing.
        if (lastFloor > 0 && floor > lastFloor) {
            shown.insert({S::Jump, S::Walls});
            if (floor - lastFloor > jump.height) {
                shown.insert(S::AirJump);
            }
        }
        // The cell at the floor's height is empty or above the map, so the first solid cell found
        // is the underside of the lowest ceiling, and row - floor is the free space beneath it.
        // With a jump height of 2 the limit is 2 * 2 + 1 = 5: a space of 4 counts as low, a space
        // of 5 does not.
        for (int row = floor; row < c.height; ++row) {
            if (c.at(column, row)) {
                if (row - floor < 2.0 * jump.height + kDiameter) {
                    shown.insert(S::LowCeilings);
                }
                break;
            }
        }
        // Pit columns leave the loop body earlier, so they neither change the last floor nor reset
        // the width being counted.
        lastFloor = floor;
        pit = 0;
    }
}

// The object types of a map and what each shows.
const std::map<std::string, std::vector<TipSubject>, std::less<>>& objectSubjects() {
    // Built on the first call and shared afterwards. An empty list differs from a missing entry:
    // the first marks a type as known with nothing to teach, the second makes subjectsOf report a
    // failure.
    static const std::map<std::string, std::vector<TipSubject>, std::less<>> table{
        {"Candy", {S::Candies}},
        {"CandyRow", {S::Candies}},
        {"MovingStar", {S::SpinningStars}},
        {"Enemy", {S::Creatures}},
        {"Fly", {S::Creatures}},
        {"EnemyTeren", {S::Spikes}},
        {"Spider", {S::Spiders}},
        {"Spring", {S::Springs}},
        {"SpringRight", {S::Springs}},
        {"SpringUp", {S::Springs}},
        {"SpringUp2", {S::Springs}},
        {"SpringDown", {S::Springs}},
        {"SpringBack", {S::Springs}},
        {"Platform", {S::Platforms}},
        {"Platform2", {S::Platforms}},
        {"Magnet", {S::Magnet}},
        {"Shield", {S::Shield}},
        {"Laser", {S::Lasers}},
        {"BombaMala", {S::Bombs}},
        {"BombaRetaz", {S::Bombs}},
        {"Cannon", {S::Cannons}},
        {"Stone", {S::Stones}},
        {"Roller", {S::Rollers}},
        // The start, the finish and the hint zones (but "slide") show nothing to learn.
        {"PlayerStart", {}},
        {"Finish", {}},
        {"HintZone", {}},
    };
    return table;
}

// Joins what the ground shows with what the objects show. Repeats collapse in the set, and a
// missing layer or unknown type is recorded as a failure while the rest of the result is still
// returned.
std::set<TipSubject> subjectsOf(const TiledMap& map) {
    std::set<TipSubject> shown;
    groundSubjects(map, shown);
    const TiledLayer* objects = map.findLayer("Objects");
    if (objects == nullptr) {
        ADD_FAILURE() << "no Objects layer";
        return shown;
    }
    for (const TiledObject& o : objects->objects) {
        auto known = objectSubjects().find(o.type);
        if (known == objectSubjects().end()) {
            ADD_FAILURE() << "no tip knows the object type \"" << o.type
                          << "\": say here which page teaches it";
            continue;
        }
        shown.insert(known->second.begin(), known->second.end());
        // The table gives hint zones no subject, so sliding is shown solely by a zone whose hint
        // is the string "slide". Other hints, or none, add nothing.
        const TiledProperty* hint = findTiledProperty(o.properties, "MyHintType");
        if (o.type == "HintZone" && hint != nullptr && hint->get<std::string>() != nullptr &&
            *hint->get<std::string>() == "slide") {
            shown.insert(S::Slide);
        }
    }
    return shown;
}

// Both ends of the range are included, so {3, 5} gives pages 3, 4 and 5. Stopping at kTipPageCount
// keeps the upper end within the page list the tests index.
std::vector<int> pagesShownIn(int level) {
    const std::array<int, 2> range = GameGuiManager::tipPagesOfLevel(level);
    std::vector<int> pages;
    for (int page = range[0]; page <= range[1] && page < kTipPageCount; ++page) {
        pages.push_back(page);
    }
    return pages;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique.
std::string levelName(const testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

std::vector<int> allLevels() {
    std::vector<int> numbers;
    for (int n = 1; n <= kLevelCount; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

class TipCoverageTest : public testing::TestWithParam<int> {};

// Pages add up from level 1 to the tested level, so a subject passes if at least one page shown so
// far teaches it. The touch pages can speak for every device because
// EveryDeviceGetsTheSamePagesInItsOwnWords holds the subjects equal.
TEST_P(TipCoverageTest, EverythingTheLevelShowsHasBeenTaughtByThen) {
    const int level = GetParam();
    std::set<int> taughtPages;
    for (int earlier = 1; earlier <= level; ++earlier) {
        for (int page : pagesShownIn(earlier)) {
            taughtPages.insert(page);
        }
    }
    const auto& pages = tipPages(ControlDevice::Touch);
    for (TipSubject subject : subjectsOf(engine::loadTiledMap(levelMap(level)))) {
        const bool taught = std::any_of(taughtPages.begin(), taughtPages.end(), [&](int page) {
            return pages[static_cast<std::size_t>(page)].teaches(subject);
        });
        EXPECT_TRUE(taught) << levelSceneName(level) << " shows " << subjectName(subject)
                            << ", which no tip page up to this level teaches";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, TipCoverageTest, testing::ValuesIn(allLevels()), levelName);

TEST(TipPagesTest, TheLevelThatFirstShowsAPageShowsWhatItTeaches) {
    std::map<int, int> firstShownIn;
    // Runs from the last level down so that the earliest one writes last: a page shown in levels 1
    // and 3 ends up with 1.
    for (int level = kLevelCount; level >= 1; --level) {
        for (int page : pagesShownIn(level)) {
            firstShownIn[page] = level;
        }
    }
    const auto& pages = tipPages(ControlDevice::Touch);
    for (int page = 1; page < kTipPageCount; ++page) {
        // Has to come before the lookup below, where operator[] would insert level 0 for a page
        // nobody shows.
        ASSERT_TRUE(firstShownIn.contains(page)) << "no level shows page " << page;
        const int level = firstShownIn[page];
        const std::set<TipSubject> shown = subjectsOf(engine::loadTiledMap(levelMap(level)));
        const TipPage& tip = pages[static_cast<std::size_t>(page)];
        // Without this check a page with no subjects would pass, as the loop below would have
        // nothing to test.
        EXPECT_FALSE(tip.subjects.empty()) << "page " << page << " teaches nothing";
        for (TipSubject subject : tip.subjects) {
            EXPECT_TRUE(shown.contains(subject))
                << "page " << page << " (\"" << tip.title << "\") teaches " << subjectName(subject)
                << ", but " << levelSceneName(level) << ", where it is first shown, has none";
        }
    }
}

TEST(TipPagesTest, EveryDeviceGetsTheSamePagesInItsOwnWords) {
    struct Device {
        ControlDevice device;
        const char* jumpControl;  // what page 1 names as the jump
    };
    const Device devices[] = {
        {.device = ControlDevice::Touch, .jumpControl = "Tap the up arrow"},
        {.device = ControlDevice::Desktop, .jumpControl = "Press Up"},
        {.device = ControlDevice::Remote, .jumpControl = "remote"},
    };
    // Titles and subjects are measured against the touch pages, so for the touch device itself
    // only the jump control check can fail.
    const auto& reference = tipPages(ControlDevice::Touch);
    for (const Device& d : devices) {
        const auto& pages = tipPages(d.device);
        for (int page = 0; page < kTipPageCount; ++page) {
            const std::size_t i = static_cast<std::size_t>(page);
            EXPECT_EQ(pages[i].title, reference[i].title);
            EXPECT_EQ(pages[i].subjects, reference[i].subjects);
        }
        EXPECT_NE(pages[1].line2.find(d.jumpControl), std::string::npos) << pages[1].line2;
    }
    // Only the television's pages speak of the remote, only the touch screen's of tapping.
    for (const TipPage& page : tipPages(ControlDevice::Desktop)) {
        for (const std::string& line : {page.line1, page.line2, page.line3}) {
            EXPECT_EQ(line.find("remote"), std::string::npos) << line;
            EXPECT_EQ(line.find("Tap"), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace velmora
