#include "core/score.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/process_wide.hpp"
#include "core/save_file.hpp"
#include "core/save_text.hpp"

namespace velmora {

namespace {

// Counters stop at the ends of 32 bits: a total read from the file as
// 2147483647 stays there after a win instead of turning negative.
int saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

const SaveFile& scoreFile() {
    static const SaveFile file(Score::kFileName, "score");
    return file;
}

}  // namespace

Score& Score::Instance() {
    return ProcessWide<Score>::Instance([] { return std::unique_ptr<Score>(new Score()); });
}

void Score::ResetForTests() {
    ProcessWide<Score>::Reset();
}

Score::Score() {
    loadLevelFromFile();
}

void Score::loadLevelFromFile() {
    // A file that cannot be read at all counts as a new player's totals; it
    // is not overwritten, so whatever is in it survives.
    totalScore = 0;
    totalCandies = 0;
    scoreFile().load("0;0", [this](const std::string& text) {
        std::vector<std::string> pieces = SaveText::splitDroppingEmpty(text);
        if (pieces.size() != 2) {
            return "it holds " + std::to_string(pieces.size()) + " pieces, not 2";
        }
        std::string problem;
        totalScore = SaveText::parseIntOr(pieces[0], 0, problem);
        totalCandies = SaveText::parseIntOr(pieces[1], 0, problem);
        return problem;
    });
}

void Score::saveLevelToFile() {
    scoreFile().save(std::to_string(totalScore) + ";" + std::to_string(totalCandies));
}

void Score::SetMultipler(int value) {
    multipler = value;
}

void Score::AddCadies(int count) {
    candiesCount = saturated(std::int64_t{candiesCount} + std::int64_t{count} * multipler);
    CandiesChanged.raise(candiesCount);
}

void Score::AddMonsters(int count) {
    montersCount = saturated(std::int64_t{montersCount} + count);
    MonsterChanged.raise(montersCount);
}

void Score::RemoveTotalCadies(int count) {
    totalCandies = saturated(std::int64_t{totalCandies} - count);
    if (totalCandies < 0) {
        totalCandies = 0;
    }
}

void Score::CalculateScore() {
    totalCandies = saturated(std::int64_t{totalCandies} + candiesCount);
    totalScore = saturated(std::int64_t{totalScore} + candiesCount + montersCount);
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
