/*
 * Gives a test a save folder of its own and collects what the log reports. The constructor makes
 * the folder first, then redirects storage and the log to it and to this object. The destructor
 * resets the game, lifts any write fault and removes the folder, in that order. The file helpers
 * resolve names through pathOf, and openScene works on the shared engine, filling its build list
 * on first use.
 */
#include "support/game/core_fixture.hpp"

#include <stdlib.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/game_settings.hpp"
#include "core/level_manager.hpp"
#include "platform/android/desktop_java_runtime.hpp"
#include "platform/engine/engine.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"
#include "platform/storage/write_fault.hpp"
#include "scenes/reset_all.hpp"

namespace velmora::test {

namespace {

std::filesystem::path makeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place and creates the folder, so the pattern has to be a
    // writable string and each sandbox gets a folder of its own.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    return pattern;
}

// The variable under the name the platform has now and under the game's own,
// which the app gives it when it starts.
std::vector<std::string> writeFaultVariables() {
    std::string game = GameSettings::kAppName;
    for (char& c : game) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return {engine::WriteFault::variable(), game + "_TEST_WRITE_FAULT"};
}

}  // namespace

// The rest of the process-wide state is fresh already: the tests' main resets
// it around every test.
CoreSandbox::CoreSandbox() : dataDir_(makeTemporaryDirectory()) {
    engine::DesktopJavaRuntime::setTelevisionMode(false);
    engine::Storage::setDataDirectory(dataDir_.string());
    engine::Log::setSink([this](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            // Copied into a string, since the view need not outlive this call.
            errors_.emplace_back(line);
        }
        if (level == engine::LogLevel::Warning) {
            warnings_.emplace_back(line);
        }
    });
}

CoreSandbox::~CoreSandbox() {
    // The scenes and the process-wide objects go while the folder they may
    // still save into is there.
    resetAll();
    for (const std::string& variable : writeFaultVariables()) {
        ::unsetenv(variable.c_str());
    }
    std::error_code ec;
    // A test may have taken away the right to write here, which would stop the removal. Errors go
    // to ec because a destructor must not throw; a folder that cannot be removed is left behind.
    std::filesystem::permissions(dataDir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dataDir_, ec);
}

void CoreSandbox::failWrites() const {
    for (const std::string& variable : writeFaultVariables()) {
        ::setenv(variable.c_str(), "*:created:fail", 1);
    }
}

std::string CoreSandbox::pathOf(std::string_view fileName) const {
    // Joined as text: with the path operator/, a name such as "/score.jv" counts as absolute and
    // would replace the folder instead of landing in it.
    return dataDir_.string() + std::string(fileName);
}

void CoreSandbox::writeFile(std::string_view fileName, std::string_view text) const {
    std::ofstream out(pathOf(fileName), std::ios::binary | std::ios::trunc);
    out << text;
}

// A missing file reads as an empty string; fileExists tells the two apart.
std::string CoreSandbox::readFile(std::string_view fileName) const {
    std::ifstream in(pathOf(fileName), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool CoreSandbox::fileExists(std::string_view fileName) const {
    return std::filesystem::exists(pathOf(fileName));
}

void CoreSandbox::addBuildList(engine::SceneManager& scenes, engine::SceneBuilder level) {
    scenes.addToBuild("Consent", nullptr);
    for (int n = 1; n <= LevelManager::TotalLevelCount; ++n) {
        scenes.addToBuild("Level" + std::to_string(n), level);
    }
    scenes.addToBuild("Menu", nullptr);
    scenes.addToBuild("Shop", nullptr);
    scenes.addToBuild(LevelManager::kGameCompletedScene, nullptr);
}

void CoreSandbox::openScene(int buildIndex) {
    engine::SceneManager& scenes = engine::Engine::instance().scenes();
    // A build list registered earlier, such as the one HudLevel adds, is kept.
    if (scenes.sceneCountInBuild() == 0) {
        addBuildList(scenes);
    }
    scenes.openNow(buildIndex);
}

}  // namespace velmora::test
