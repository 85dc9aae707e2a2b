/*
 * Gives each fuzz input a clean game in a scratch folder that is made once per process and shared
 * by all the functions here. A target calls fresh() before it touches the game, then places and
 * inspects files by name and states its expectations through require(). The game's singletons,
 * storage and log level are process-wide, so fresh() has to reset them or one input could affect
 * the next.
 */
#include "fuzz_sandbox.hpp"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/level_manager.hpp"
#include "core/score.hpp"
#include "core/upgrade_manager.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"

namespace velmora::fuzz {

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path made = [] {
        // mkdtemp writes the final name over the X characters, so the pattern has to be a string
        // it may change.
        std::string pattern = (fs::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("velmora fuzz: cannot make a scratch folder");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder(), ignored);
        });
        return fs::path(pattern);
    }();
    return made;
}

}  // namespace

const fs::path& FuzzSandbox::fresh() {
    Score::ResetForTests();
    LevelManager::ResetForTests();
    UpgradeManager::ResetForTests();
    // Storage is reset before the data directory is set, so the folder set below is the one in
    // force when the target runs.
    engine::Storage::reset();
    engine::Log::setLevel(engine::LogLevel::Off);
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder(), ignored)) {
        fs::remove_all(entry.path(), ignored);
    }
    engine::Storage::setDataDirectory(folder().string());
    return folder();
}

std::string FuzzSandbox::pathOf(std::string_view fileName) {
    // Joining an absolute path would replace the folder, so names must come without a leading
    // slash.
    return (folder() / fileName).string();
}

void FuzzSandbox::writeFile(std::string_view fileName, std::string_view bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are handed over
    // before the function returns.
    std::ofstream(pathOf(fileName), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, just like an empty file. Use fileExists() to
// tell a missing one apart.
std::string FuzzSandbox::readFile(std::string_view fileName) {
    std::ifstream in(pathOf(fileName), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FuzzSandbox::fileExists(std::string_view fileName) {
    std::error_code ignored;
    return fs::exists(pathOf(fileName), ignored);
}

// Aborting makes a broken rule count as a crash, so a fuzzer keeps the input. Unlike assert, it
// also works in builds with NDEBUG.
void FuzzSandbox::require(bool holds, const std::string& what) {
    if (!holds) {
        std::fprintf(stderr, "velmora fuzz: %s\n", what.c_str());
        std::abort();
    }
}

}  // namespace velmora::fuzz
