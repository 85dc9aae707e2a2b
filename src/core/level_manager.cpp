#include "core/level_manager.hpp"

#include <algorithm>
#include <memory>

#include "core/process_wide.hpp"
#include "core/save_file.hpp"
#include "core/save_text.hpp"
#include "core/score.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/storage/storage.hpp"

namespace velmora {

using engine::Storage;

namespace {

constexpr std::size_t kMinimumStarEntries = LevelManager::TotalLevelCount + 1;

// Both files' errors are logged as the levels'.
const SaveFile& levelsFile() {
    static const SaveFile file(LevelManager::kLevelsFileName, "levels");
    return file;
}
const SaveFile& starsFile() {
    static const SaveFile file(LevelManager::kStarsFileName, "levels");
    return file;
}

std::vector<std::string> newStarEntries() {
    return std::vector<std::string>(kMinimumStarEntries, "0");
}

std::vector<std::string> starEntriesOf(const std::string& text) {
    std::vector<std::string> entries = SaveText::split(text);
    if (entries.size() < kMinimumStarEntries) {
        entries.resize(kMinimumStarEntries);
    }
    return entries;
}

// Empty entries are the file's own way of saying "no stars"; anything else
// that is not a number was damaged.
std::string damagedEntry(const std::vector<std::string>& entries, std::size_t from,
                         std::size_t to) {
    for (std::size_t i = from; i < to && i < entries.size(); ++i) {
        if (!entries[i].empty() && !SaveText::parseInt(entries[i])) {
            return "entry " + std::to_string(i) + " " + SaveText::quoted(entries[i]) +
                   " is not a whole number of 32 bits";
        }
    }
    return {};
}

}  // namespace

LevelManager& LevelManager::Instance() {
    return ProcessWide<LevelManager>::Instance(
        [] { return std::unique_ptr<LevelManager>(new LevelManager()); });
}

void LevelManager::ResetForTests() {
    ProcessWide<LevelManager>::Reset();
}

LevelManager::LevelManager() {
    loadLevelFromFile();
}

void LevelManager::loadLevelFromFile() {
    // Whatever goes wrong, the first level stays playable; a file that cannot
    // be read is not overwritten.
    maxLevel = 1;
    levelsFile().load("1", [this](const std::string& text) {
        // No range check: 0, negative values and values above the last level are kept.
        std::string problem;
        maxLevel = SaveText::parseIntOr(text, 1, problem);
        return problem;
    });
}

void LevelManager::saveLevelToFile() {
    levelsFile().save(std::to_string(maxLevel));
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
    starsFile().guarded([&] {
        const std::string path = starsFile().path();
        const bool existed = Storage::exists(path);
        const std::string text = existed ? starsFile().read() : std::string();
        std::vector<std::string> entries = existed ? starEntriesOf(text) : newStarEntries();
        const bool inRange =
            levelNumber >= 0 && static_cast<std::size_t>(levelNumber) < entries.size();
        if (existed && !inRange) {
            return;
        }
        if (inRange) {
            const auto at = static_cast<std::size_t>(levelNumber);
            // The entries around it are written back as they were; only this one is lost.
            starsFile().noteDamaged(text, damagedEntry(entries, at, at + 1));
            std::string& entry = entries[at];
            // A poorer run never takes away stars already earned.
            int stored = SaveText::parseInt(entry).value_or(0);
            entry = std::to_string(std::max(stored, starsCount));
        }
        Storage::writeAllText(path, SaveText::join(entries));
    });
}

std::vector<std::string> LevelManager::refreshStarsFile() {
    const std::string path = starsFile().path();
    const bool existed = Storage::exists(path);
    const std::string text = existed ? starsFile().read() : std::string();
    std::vector<std::string> entries = existed ? starEntriesOf(text) : newStarEntries();
    starsFile().noteDamaged(text, damagedEntry(entries, 0, entries.size()));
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
    int stars = 0;
    starsFile().guarded([&] {
        std::vector<std::string> entries = refreshStarsFile();
        if (levelNumber >= 0 && static_cast<std::size_t>(levelNumber) < entries.size()) {
            stars = SaveText::parseInt(entries[static_cast<std::size_t>(levelNumber)]).value_or(0);
        }
    });
    return stars;
}

std::optional<std::vector<int>> LevelManager::LoadStars() {
    std::optional<std::vector<int>> stars;
    starsFile().guarded([&] {
        std::vector<int> read;
        for (const std::string& entry : refreshStarsFile()) {
            read.push_back(SaveText::parseInt(entry).value_or(0));
        }
        stars = std::move(read);
    });
    return stars;
}

}  // namespace velmora
