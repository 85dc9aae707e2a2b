/*
 * Keeps the level of each shop upgrade in memory and turns candies into levels. The first
 * Instance() call builds the object and then reads the saved levels into it. Upgrade() takes its
 * price from the balance held by Score, so a purchase changes two objects, and each writes its own
 * file: Save() here stores the levels but not the balance.
 */
#include "core/upgrade_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "core/process_wide.hpp"
#include "core/save_file.hpp"
#include "core/save_text.hpp"
#include "core/score.hpp"

namespace velmora {

namespace {

const SaveFile& upgradeFile() {
    static const SaveFile file(UpgradeManager::kFileName, "upgrades");
    return file;
}

std::size_t indexOf(UpgradeType upgradeType) {
    // A negative value turns into a huge index here, so level.at() throws for it too.
    return static_cast<std::size_t>(upgradeType);
}

}  // namespace

UpgradeManager& UpgradeManager::Instance() {
    return ProcessWide<UpgradeManager>::Instance([] {
        auto created = std::make_unique<UpgradeManager>();
        created->loadUpgradeFromFile();
        return created;
    });
}

void UpgradeManager::ResetForTests() {
    ProcessWide<UpgradeManager>::Reset();
}

UpgradeManager::UpgradeManager() = default;

int UpgradeManager::GetLevel(UpgradeType upgradeType) const {
    return level.at(indexOf(upgradeType));
}

int UpgradeManager::CandyFactor() const {
    return CandyFactorAt(GetLevel(UpgradeType::multipler));
}

int UpgradeManager::CandyFactorAt(int level) {
    const std::int64_t factor = std::int64_t{level} + 1;
    return static_cast<int>(std::min<std::int64_t>(factor, std::numeric_limits<int>::max()));
}

void UpgradeManager::Upgrade(UpgradeType upgradeType) {
    Score& score = Score::Instance();
    // The balance must exceed the price: 800 candies buy nothing, 801 do.
    if (score.GetTotalCandies() <= price) {
        return;
    }
    int& current = level.at(indexOf(upgradeType));
    // A level read from the file above the top, such as 9, is refused here but not lowered.
    if (current >= kMaxLevel) {
        return;
    }
    current += 1;
    // Both tests have passed by now, so a refusal costs nothing; 801 candies leave 1.
    score.RemoveTotalCadies(price);
}

void UpgradeManager::Save() {
    saveUpgradeToFile();
}

void UpgradeManager::loadUpgradeFromFile() {
    // Zeroed first, so a text with the wrong number of pieces leaves all levels at 0.
    level.fill(0);
    upgradeFile().load("0;0;0;0", [this](const std::string& text) {
        std::vector<std::string> pieces = SaveText::splitDroppingEmpty(text);
        // Values are taken as they are, without a range test.
        if (pieces.size() != level.size()) {
            return "it holds " + std::to_string(pieces.size()) + " pieces, not " +
                   std::to_string(level.size());
        }
        std::string problem;
        for (std::size_t i = 0; i < level.size(); ++i) {
            // A piece that does not parse costs only its own level: "1;x;2;0" gives 1, 0, 2, 0.
            level[i] = SaveText::parseIntOr(pieces[i], 0, problem);
        }
        return problem;
    });
}

void UpgradeManager::saveUpgradeToFile() {
    // Every level is followed by the separator; the reader drops the empty last piece.
    std::string text;
    for (int value : level) {
        text += std::to_string(value) + SaveText::kSeparator;
    }
    upgradeFile().save(text);
}

}  // namespace velmora
