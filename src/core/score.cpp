#include "core/score.hpp"

#include <cstdint>
#include <exception>
#include <memory>

#include "core/save_text.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/storage.hpp"

namespace velmora {

namespace {

// Counters wrap around at 32 bits instead of overflowing into undefined behaviour.
int wrapped(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

}  // namespace

std::atomic<Score*> Score::instance{nullptr};
std::mutex Score::syncRoot;

Score& Score::Instance() {
    if (Score* existing = instance.load(std::memory_order_acquire)) {
        return *existing;
    }
    std::lock_guard lock(syncRoot);
    if (Score* existing = instance.load(std::memory_order_relaxed)) {
        return *existing;
    }
    std::unique_ptr<Score> created(new Score());
    instance.store(created.get(), std::memory_order_release);
    return *created.release();
}

void Score::ResetForTests() {
    std::lock_guard lock(syncRoot);
    delete instance.exchange(nullptr);
}

Score::Score() {
    loadLevelFromFile();
}

std::string Score::path() {
    return engine::Storage::dataDirectory() + kFileName;
}

void Score::loadLevelFromFile() {
    // A file that cannot be read at all counts as a new player's totals; it
    // is not overwritten, so whatever is in it survives.
    totalScore = 0;
    totalCandies = 0;
    try {
        const std::string file = path();
        if (!engine::Storage::exists(file)) {
            engine::Storage::writeAllText(file, "0;0");
            return;
        }
        std::vector<std::string> pieces =
            SaveText::splitDroppingEmpty(engine::Storage::readAllText(file));
        if (pieces.size() != 2) {
            return;
        }
        totalScore = SaveText::parseInt(pieces[0]).value_or(0);
        totalCandies = SaveText::parseInt(pieces[1]).value_or(0);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("score: ") + e.what());
    }
}

void Score::saveLevelToFile() {
    try {
        engine::Storage::writeAllText(
            path(), std::to_string(totalScore) + ";" + std::to_string(totalCandies));
    } catch (const std::exception& e) {
        engine::Log::error(std::string("score: ") + e.what());
    }
}

void Score::SetMultipler(int value) {
    multipler = value;
}

void Score::AddCadies(int count) {
    candiesCount = wrapped(std::int64_t{candiesCount} + std::int64_t{count} * multipler);
    CandiesChanged.raise(candiesCount);
}

void Score::AddMonsters(int count) {
    montersCount = wrapped(std::int64_t{montersCount} + count);
    MonsterChanged.raise(montersCount);
}

void Score::RemoveTotalCadies(int count) {
    totalCandies = wrapped(std::int64_t{totalCandies} - count);
    if (totalCandies < 0) {
        totalCandies = 0;
    }
}

void Score::CalculateScore() {
    totalCandies = wrapped(std::int64_t{totalCandies} + candiesCount);
    totalScore = wrapped(std::int64_t{totalScore} + candiesCount + montersCount);
    saveLevelToFile();
}

void Score::Reset() {
    candiesCount = 0;
    montersCount = 0;
    CandiesChanged.raise(0);
    MonsterChanged.raise(0);
}

void Score::Save() {
    saveLevelToFile();
}

}  // namespace velmora
