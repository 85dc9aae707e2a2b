// The level authoring tool (tools/levels/) lays out courses and play-tests
// the maps with its own copy of the game's numbers, kept in
// tools/levels/physics.py: the physics step, the character's circle and
// probes, the springs, stomps and power-ups, and when the hazards wake. The
// tool is only as fair as those numbers are the game's, so each is read from
// the Python file and compared with the constant the game uses.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "hud/game_gui_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "player/collect_manager.hpp"
#include "player/magnet_area.hpp"
#include "player/player_script.hpp"
#include "scenes/hazard_prefabs.hpp"
#include "scenes/pickup_prefabs.hpp"
#include "scenes/player_prefab.hpp"
#include "world/delo.hpp"
#include "world/pavuk_follow.hpp"
#include "world/valec.hpp"

namespace velmora {
namespace {

// Reads a Python file as plain text and holds its assignments against the game's constants.
// SetUp() fills `tool` with each name and its unparsed value; one test then turns values into
// single numbers through toolNumber(), the other into name-to-number maps through dictionary(). No
// Python is run, so only numbers written out in the text are understood. The path is fixed at
// compile time, so the source tree must be there when the test runs.
constexpr const char* kToolNumbers = VELMORA_SOURCE_DIR "/tools/levels/physics.py";

// The top-level `NAME = value` assignments of the file, a dictionary's
// lines joined into one value; comments dropped.
std::map<std::string, std::string> assignments(const std::string& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> found;
    const std::regex assignment(R"(^([A-Z][A-Z0-9_]*) = (.*)$)");
    std::string line;
    std::string name;
    std::string value;
    while (std::getline(in, line)) {
        // Cut before the line is looked at, so a brace inside a comment cannot close a dictionary
        // early. With no '#', find() gives npos and substr() keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::smatch m;
        // A non-empty `name` means a dictionary is still open: its lines are then appended, not
        // tried as new assignments.
        if (name.empty() && std::regex_match(line, m, assignment)) {
            name = m[1];
            value = m[2];
        } else if (!name.empty()) {
            value += line;
        } else {
            continue;
        }
        // A value is complete if it opens no brace or its closing brace has come. `A = 3` is
        // stored at once; `B = {` waits through its entries until the line with `}`. One that
        // never closes is not stored.
        if (value.find('{') == std::string::npos || value.find('}') != std::string::npos) {
            found[name] = value;
            name.clear();
        }
    }
    return found;
}

// Takes the number at the start of the text, so spaces left before a dropped comment do no harm;
// text that starts with a name gives nullopt.
std::optional<double> number(const std::string& text) {
    std::istringstream in(text);
    double value = 0.0;
    if (!(in >> value)) {
        return std::nullopt;
    }
    return value;
}

// Collects each quoted key followed by a decimal number: `{"a": 1.5, "b": -2}` gives a = 1.5 and b
// = -2. Entries of another form are left out, which the size checks below would show.
std::map<std::string, double> dictionary(const std::string& text) {
    std::map<std::string, double> entries;
    const std::regex entry(R"re("(\w+)"\s*:\s*(-?[0-9.]+))re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
         it != std::sregex_iterator(); ++it) {
        entries[(*it)[1]] = std::stod((*it)[2]);
    }
    return entries;
}

class LevelToolNumbersTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so an unreadable file is reported
    // once and not as a string of missing names.
    void SetUp() override {
        tool = assignments(kToolNumbers);
        ASSERT_FALSE(tool.empty()) << "nothing read from " << kToolNumbers;
    }
    // The tool's number, as the float the game would hold.
    std::optional<float> toolNumber(const std::string& name) const {
        auto it = tool.find(name);
        if (it == tool.end()) {
            return std::nullopt;
        }
        std::optional<double> value = number(it->second);
        if (!value) {
            return std::nullopt;
        }
        return static_cast<float>(*value);
    }

    std::map<std::string, std::string> tool;
};

// The mass is read from a live star, built from the prefab in a throwaway scene. The scene's
// builder writes to the local `mass`, so it has to run before openNow() returns. This resets the
// engine, so hold no scene or object across the call.
float starMass() {
    engine::Engine::reset();
    float mass = 0.0f;
    engine::Engine::instance().scenes().openNow("T", 1, [&mass](engine::Scene& s) {
        engine::GameObject& star = s.instantiate(*hviezdicaPrefab(), {});
        mass = star.getComponent<engine::Rigidbody2D>()->mass();
    });
    engine::Engine::instance().scenes().closeActive();
    return mass;
}

TEST_F(LevelToolNumbersTest, TheToolsNumbersAreTheGames) {
    struct Number {
        const char* name;
        float game;
    };
    const float step = engine::Time::fixedDeltaTime();
    // STAR_SPEED is derived: a force acting for one step changes the speed by force / mass * step,
    // and the minus sign turns a negative force into a positive speed. A force of -100 on a mass
    // of 2 with a step of 0.02 would give 1.
    const Number numbers[] = {
        {.name = "STEP", .game = step},
        {.name = "RADIUS", .game = PlayerSettings{}.colliderRadius},
        {.name = "PROBE", .game = PlayerScript::kProbeRadius},
        {.name = "SPRING_HEIGHT", .game = kSpringHeight},
        {.name = "SPRING_LOCK_SECONDS", .game = PlayerScript::kSpringJumpLockSeconds},
        {.name = "SPRING_RIGHT_IMPULSE", .game = PlayerScript::kSpringVerticalForce},
        {.name = "SPRING_RIGHT_SECONDS", .game = PlayerScript::kSpringVerticalSeconds},
        {.name = "STOMP_FORCE", .game = CollectManager::kStompForce},
        {.name = "STOMP_HEIGHT", .game = CollectManager::kStompHeight},
        // Ten seconds more for each upgrade level; the tool plays without upgrades.
        {.name = "POWER_SECONDS", .game = GameGuiManager::kCountdownBase + 1.0f},
        {.name = "MAGNET_RANGE", .game = PlayerSettings{}.MagnetRange},
        {.name = "MAGNET_NEAR_DISTANCE", .game = MagnetArea::kNearDistance},
        {.name = "MAGNET_NEAR_SPEED", .game = MagnetArea::kNearSpeed},
        {.name = "MAGNET_FAR_SPEED", .game = MagnetArea::kFarSpeed},
        {.name = "MAGNET_CREATURE_SPEED", .game = MagnetArea::kCreatureSpeed},
        {.name = "CANNON_RANGE", .game = Delo::kRange},
        {.name = "STAR_SPEED", .game = -Delo::kShotForce / starMass() * step},
        {.name = "STAR_SECONDS", .game = Delo::kProjectileLifetime},
        {.name = "ROLLER_RANGE", .game = Valec::kRange},
        {.name = "SPIDER_RANGE", .game = PavukFollow::kRange},
        {.name = "SPIDER_SPEED", .game = PavukFollow::kSpeed},
    };
    for (const Number& n : numbers) {
        const std::optional<float> value = toolNumber(n.name);
        // A missing name ends the test here, before the empty optional is read; a wrong value
        // below only records a failure, so the other numbers are still compared.
        ASSERT_TRUE(value) << n.name << " is not a plain number in " << kToolNumbers;
        EXPECT_FLOAT_EQ(*value, n.game) << n.name << " in " << kToolNumbers;
    }
}

TEST_F(LevelToolNumbersTest, TheToolsSpringsAreTheGames) {
    const std::map<std::string, double> forces = dictionary(tool["SPRING_FORCE"]);
    const std::map<std::string, double> rates = dictionary(tool["SPRING_SPEED_RATE"]);
    // The loop below finds only tags the tool lacks; the equal sizes also rule out tags the game
    // does not have.
    EXPECT_EQ(forces.size(), CollectManager::kSpringLaunches.size()) << tool["SPRING_FORCE"];
    EXPECT_EQ(rates.size(), CollectManager::kSpringLaunches.size()) << tool["SPRING_SPEED_RATE"];
    for (const CollectManager::SpringLaunch& launch : CollectManager::kSpringLaunches) {
        const std::string tag(launch.tag);
        // Checked first because at() throws on a missing key.
        ASSERT_TRUE(forces.contains(tag)) << tag << " missing from SPRING_FORCE";
        ASSERT_TRUE(rates.contains(tag)) << tag << " missing from SPRING_SPEED_RATE";
        EXPECT_FLOAT_EQ(static_cast<float>(forces.at(tag)), launch.force) << tag;
        EXPECT_FLOAT_EQ(static_cast<float>(rates.at(tag)), launch.velocityRate) << tag;
    }
}

}  // namespace
}  // namespace velmora
