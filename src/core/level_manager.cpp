#include "core/level_manager.hpp"

#include <algorithm>
#include <exception>
#include <memory>

#include "core/save_text.hpp"
#include "core/score.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"

namespace velmora {

using engine::Storage;

namespace {

constexpr std::size_t kMinimumStarEntries = LevelManager::TotalLevelCount + 1;

std::string levelsPath() {
    return Storage::dataDirectory() + LevelManager::kLevelsFileName;
}
std::string starsPath() {
    return Storage::dataDirectory() + LevelManager::kStarsFileName;
}

std::vector<std::string> newStarEntries() {
    return std::vector<std::string>(kMinimumStarEntries, "0");
}

std::vector<std::string> readStarEntries(const std::string& path) {
    std::vector<std::string> entries = SaveText::split(Storage::readAllText(path));
    if (entries.size() < kMinimumStarEntries) {
        entries.resize(kMinimumStarEntries);
    }
    return entries;
}

void logError(const std::exception& e) {
    engine::Log::error(std::string("levels: ") + e.what());
}

}  // namespace

std::atomic<LevelManager*> LevelManager::instance{nullptr};
std::mutex LevelManager::syncRoot;

LevelManager& LevelManager::Instance() {
    if (LevelManager* existing = instance.load(std::memory_order_acquire)) {
        return *existing;
    }
    std::lock_guard lock(syncRoot);
    if (LevelManager* existing = instance.load(std::memory_order_relaxed)) {
        return *existing;
    }
    std::unique_ptr<LevelManager> created(new LevelManager());
    instance.store(created.get(), std::memory_order_release);
    return *created.release();
}

void LevelManager::ResetForTests() {
    std::lock_guard lock(syncRoot);
    delete instance.exchange(nullptr);
}

LevelManager::LevelManager() {
    loadLevelFromFile();
}

void LevelManager::loadLevelFromFile() {
    // Whatever goes wrong, the first level stays playable; a file that cannot
    // be read is not overwritten.
    maxLevel = 1;
    try {
        const std::string path = levelsPath();
        if (!Storage::exists(path)) {
            Storage::writeAllText(path, "1");
            return;
        }
        // No range check: 0, negative values and values above the last level are kept.
        maxLevel = SaveText::parseInt(Storage::readAllText(path)).value_or(1);
    } catch (const std::exception& e) {
        logError(e);
    }
}

void LevelManager::saveLevelToFile() {
    try {
        Storage::writeAllText(levelsPath(), std::to_string(maxLevel));
    } catch (const std::exception& e) {
        logError(e);
    }
}

int LevelManager::StarsFor(int candies) {
    if (candies > 100) {
        return 3;
    }
    if (candies > 50) {
        return 2;
    }
    if (candies > 10) {
        return 1;
    }
    return 0;
}

void LevelManager::UnlockNextLevel() {
    const int level = engine::Scenes::activeBuildIndex();
    current = level;
    // Greater or equal: winning the highest unlocked level unlocks the next.
    if (level >= maxLevel) {
        maxLevel = std::min(level + 1, TotalLevelCount);
        UnlockedNextLevel.raise(maxLevel);
        saveLevelToFile();
    }
    SaveStars(current, StarsFor(Score::Instance().GetCurrentCandiesCount()));
}

void LevelManager::OpenNextLevel() {
    const int index = engine::Scenes::activeBuildIndex();
    if (index < TotalLevelCount) {
        engine::Scenes::load(index + 1);
        return;
    }
    engine::Scenes::load(kGameCompletedScene);
}

void LevelManager::SaveStars(int levelNumber, int starsCount) {
    try {
        const std::string path = starsPath();
        const bool existed = Storage::exists(path);
        std::vector<std::string> entries = existed ? readStarEntries(path) : newStarEntries();
        const bool inRange =
            levelNumber >= 0 && static_cast<std::size_t>(levelNumber) < entries.size();
        if (existed && !inRange) {
            return;
        }
        if (inRange) {
            std::string& entry = entries[static_cast<std::size_t>(levelNumber)];
            // A poorer run never takes away stars already earned.
            int stored = SaveText::parseInt(entry).value_or(0);
            entry = std::to_string(std::max(stored, starsCount));
        }
        Storage::writeAllText(path, SaveText::join(entries));
    } catch (const std::exception& e) {
        logError(e);
    }
}

std::vector<std::string> LevelManager::refreshStarsFile() {
    const std::string path = starsPath();
    std::vector<std::string> entries =
        Storage::exists(path) ? readStarEntries(path) : newStarEntries();
    // An entry that cannot be read is worth no stars; writing it as "0" heals the file.
    for (std::string& entry : entries) {
        if (!SaveText::parseInt(entry)) {
            entry.assign(1, '0');  // not = "0": GCC 12 warns falsely (-Wrestrict) on that
        }
    }
    Storage::writeAllText(path, SaveText::join(entries));
    return entries;
}

int LevelManager::LoadStars(int levelNumber) {
    try {
        std::vector<std::string> entries = refreshStarsFile();
        if (levelNumber < 0 || static_cast<std::size_t>(levelNumber) >= entries.size()) {
            return 0;
        }
        return SaveText::parseInt(entries[static_cast<std::size_t>(levelNumber)]).value_or(0);
    } catch (const std::exception& e) {
        logError(e);
        return 0;
    }
}

std::optional<std::vector<int>> LevelManager::LoadStars() {
    try {
        std::vector<int> stars;
        for (const std::string& entry : refreshStarsFile()) {
            stars.push_back(SaveText::parseInt(entry).value_or(0));
        }
        return stars;
    } catch (const std::exception& e) {
        logError(e);
        return std::nullopt;
    }
}

}  // namespace velmora
