#include "core/upgrade_manager.hpp"

#include <exception>
#include <memory>
#include <vector>

#include "core/save_text.hpp"
#include "core/score.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"

namespace velmora {

using engine::Storage;

namespace {

std::string upgradePath() {
    return Storage::dataDirectory() + UpgradeManager::kFileName;
}

std::size_t indexOf(UpgradeType upgradeType) {
    return static_cast<std::size_t>(upgradeType);
}

}  // namespace

std::atomic<UpgradeManager*> UpgradeManager::instance{nullptr};
std::mutex UpgradeManager::syncRoot;

UpgradeManager& UpgradeManager::Instance() {
    if (UpgradeManager* existing = instance.load(std::memory_order_acquire)) {
        return *existing;
    }
    std::lock_guard lock(syncRoot);
    if (UpgradeManager* existing = instance.load(std::memory_order_relaxed)) {
        return *existing;
    }
    auto created = std::make_unique<UpgradeManager>();
    created->loadUpgradeFromFile();
    instance.store(created.get(), std::memory_order_release);
    return *created.release();
}

void UpgradeManager::ResetForTests() {
    std::lock_guard lock(syncRoot);
    delete instance.exchange(nullptr);
}

UpgradeManager::UpgradeManager() = default;

int UpgradeManager::GetLevel(UpgradeType upgradeType) const {
    return level.at(indexOf(upgradeType));
}

void UpgradeManager::Upgrade(UpgradeType upgradeType) {
    Score& score = Score::Instance();
    // The balance must exceed the price: 800 candies buy nothing, 801 do.
    if (score.GetTotalCandies() <= price) {
        return;
    }
    int& current = level.at(indexOf(upgradeType));
    if (current >= kMaxLevel) {
        return;
    }
    current += 1;
    score.RemoveTotalCadies(price);
}

void UpgradeManager::Save() {
    saveUpgradeToFile();
}

void UpgradeManager::loadUpgradeFromFile() {
    try {
        const std::string path = upgradePath();
        if (!Storage::exists(path)) {
            level.fill(0);
            Storage::writeAllText(path, "0;0;0;0");
            return;
        }
        std::vector<std::string> pieces = SaveText::splitDroppingEmpty(Storage::readAllText(path));
        // Values are taken as they are, without a range test.
        if (pieces.size() != level.size()) {
            return;
        }
        for (std::size_t i = 0; i < level.size(); ++i) {
            level[i] = SaveText::parseInt(pieces[i]).value_or(0);
        }
    } catch (const std::exception& e) {
        engine::Log::error(std::string("upgrades: ") + e.what());
    }
}

void UpgradeManager::saveUpgradeToFile() {
    // Every level is followed by the separator; the reader drops the empty last piece.
    std::string text;
    for (int value : level) {
        text += std::to_string(value) + SaveText::kSeparator;
    }
    try {
        Storage::writeAllText(upgradePath(), text);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("upgrades: ") + e.what());
    }
}

}  // namespace velmora
