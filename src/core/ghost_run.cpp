/*
 * Turns a run's path into compact JSON and back, and decides which of two runs is worth keeping.
 * toText() rounds positions to whole units and writes the moves between them; fromText() adds the
 * moves up again and refuses the whole text at the first bad value, so a ghost is never partly
 * loaded. load() and save() put DataFile around these two, and both turn away a level out of range
 * before touching a file.
 */
#include "core/ghost_run.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/data_file.hpp"
#include "core/level_manager.hpp"
#include "platform/storage/json_limits.hpp"
#include "platform/storage/storage.hpp"

namespace velmora {

namespace {

using nlohmann::json;

constexpr const char* kWhat = "a best run's ghost";
constexpr double kPositionUnits = 1000.0;
constexpr double kSpeedUnits = 100.0;
// Bits of the pose number, so a step that has both flags is written as 3.
constexpr int kOnGround = 1;
constexpr int kSliding = 2;
// Far beyond any level: a number past it is no position of ours.
constexpr double kFarthest = 1e6;

// NaN passes through the clamp and becomes 0, while an infinity is held at the limit, so llround
// gets a finite number that fits. With 1000 units, 2.1 becomes 2100.
std::int64_t units(float value, double per) {
    const double v = std::clamp(static_cast<double>(value), -kFarthest, kFarthest);
    return std::llround(std::isfinite(v) ? v * per : 0.0);
}

float fromUnits(std::int64_t value, double per) {
    return static_cast<float>(static_cast<double>(value) / per);
}

bool isLevel(int level) {
    return level >= 1 && level <= LevelManager::TotalLevelCount;
}

// An integer of the file within `limit` either way, or none.
std::optional<std::int64_t> integer(const json& value, double limit) {
    // A number written with a fraction, even 3.0, is a float to the parser and is refused.
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    // The size is tested as a double first: an unsigned number too large for 64 signed bits is
    // refused before the conversion below could change its value.
    const double v = value.get<double>();
    if (!(std::fabs(v) <= limit)) {
        return std::nullopt;
    }
    return value.get<std::int64_t>();
}

}  // namespace

std::string GhostRun::fileName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "ghost_%02d.json", level);
    return name;
}

std::string GhostRun::path(int level) {
    return engine::Storage::dataDirectory() + "/" + fileName(level);
}

bool GhostRun::beats(const GhostRun& kept) const {
    // How far a run got decides first. At the same distance candies count just between two wins,
    // and a full tie leaves the kept run in place.
    if (reached != kept.reached) {
        return reached > kept.reached;
    }
    return won && kept.won && candies > kept.candies;
}

// Goes through the same two helpers as toText() and fromText(), so a step rounded here equals the
// one that comes back from its own units.
GhostRun::Step GhostRun::rounded(const Step& step) {
    Step r = step;
    r.x = fromUnits(units(step.x, kPositionUnits), kPositionUnits);
    r.y = fromUnits(units(step.y, kPositionUnits), kPositionUnits);
    r.vSpeed = fromUnits(units(step.vSpeed, kSpeedUnits), kSpeedUnits);
    return r;
}

std::string GhostRun::toText() const {
    json object = {{"level", level}, {"won", won}, {"candies", candies}, {"reached", reached}};
    // The start is the first step's own position, so the first move is always 0, 0.
    std::int64_t x = steps.empty() ? 0 : units(steps.front().x, kPositionUnits);
    std::int64_t y = steps.empty() ? 0 : units(steps.front().y, kPositionUnits);
    object["start"] = {x, y};
    json packed = json::array();
    for (const Step& s : steps) {
        // Moves are differences of rounded positions, not rounded differences, so rounding errors
        // do not add up along the run. For x at 2.0, 2.1 and 2.25 the start is 2000 and the moves
        // are 0, 100 and 150.
        const std::int64_t nx = units(s.x, kPositionUnits);
        const std::int64_t ny = units(s.y, kPositionUnits);
        packed.push_back(nx - x);
        packed.push_back(ny - y);
        packed.push_back(units(s.vSpeed, kSpeedUnits));
        packed.push_back((s.ground ? kOnGround : 0) | (s.slide ? kSliding : 0));
        x = nx;
        y = ny;
    }
    object["steps"] = std::move(packed);
    return object.dump() + "\n";
}

std::optional<GhostRun> GhostRun::fromText(std::string_view text) {
    if (!engine::JsonLimits::problemWith(text).empty()) {
        return std::nullopt;
    }
    const json object = json::parse(text.begin(), text.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return std::nullopt;
    }
    GhostRun run;
    const auto level = object.find("level");
    const auto won = object.find("won");
    const auto candies = object.find("candies");
    const auto reached = object.find("reached");
    const auto start = object.find("start");
    const auto steps = object.find("steps");
    // The shape is settled before any element is read: the indexing below relies on two start
    // values and on whole groups of four.
    if (level == object.end() || won == object.end() || candies == object.end() ||
        reached == object.end() || start == object.end() || steps == object.end() ||
        !won->is_boolean() || !reached->is_number() || !start->is_array() || start->size() != 2 ||
        !steps->is_array() || steps->size() % 4 != 0 || steps->size() / 4 > kMaxSteps) {
        return std::nullopt;
    }
    // The limit of 100 keeps the later cast to int exact; isLevel() then applies the real range.
    const std::optional<std::int64_t> levelNumber = integer(*level, 100.0);
    const std::optional<std::int64_t> candyCount =
        integer(*candies, static_cast<double>(std::numeric_limits<int>::max()));
    const double share = reached->get<double>();
    if (!levelNumber || !isLevel(static_cast<int>(*levelNumber)) || !candyCount ||
        *candyCount < 0 || !(share >= 0.0 && share <= 1.0)) {
        return std::nullopt;
    }
    run.level = static_cast<int>(*levelNumber);
    run.won = won->get<bool>();
    run.candies = static_cast<int>(*candyCount);
    run.reached = static_cast<float>(share);

    const double farthest = kFarthest * kPositionUnits;
    std::optional<std::int64_t> x = integer((*start)[0], farthest);
    std::optional<std::int64_t> y = integer((*start)[1], farthest);
    if (!x || !y) {
        return std::nullopt;
    }
    run.steps.reserve(steps->size() / 4);
    for (std::size_t i = 0; i < steps->size(); i += 4) {
        const std::optional<std::int64_t> dx = integer((*steps)[i], farthest);
        const std::optional<std::int64_t> dy = integer((*steps)[i + 1], farthest);
        const std::optional<std::int64_t> vSpeed =
            integer((*steps)[i + 2], kFarthest * kSpeedUnits);
        // The limit works both ways, so -3 to -1 pass it and are refused by the sign test below.
        const std::optional<std::int64_t> pose = integer((*steps)[i + 3], 3.0);
        if (!dx || !dy || !vSpeed || !pose || *pose < 0) {
            return std::nullopt;
        }
        *x += *dx;
        *y += *dy;
        // Each move can be within the limit while the sum is not: 900000000 followed by 200000000
        // is refused here.
        if (std::fabs(static_cast<double>(*x)) > farthest ||
            std::fabs(static_cast<double>(*y)) > farthest) {
            return std::nullopt;
        }
        run.steps.push_back(Step{fromUnits(*x, kPositionUnits), fromUnits(*y, kPositionUnits),
                                 fromUnits(*vSpeed, kSpeedUnits), (*pose & kOnGround) != 0,
                                 (*pose & kSliding) != 0});
    }
    return run;
}

std::optional<GhostRun> GhostRun::load(int level) {
    if (!isLevel(level)) {
        return std::nullopt;
    }
    const std::string file = path(level);
    const std::optional<std::string> text = DataFile::read(file, kMaxBytes, kWhat);
    if (!text) {
        return std::nullopt;
    }
    std::optional<GhostRun> run = fromText(*text);
    // The level inside must match the one in the file name, or a copied or renamed file would show
    // a path from another level. An empty file gives none without being kept aside, as it holds
    // nothing.
    if (!run || run->level != level) {
        if (!text->empty()) {
            DataFile::keepAside(file, kWhat, run ? "another level's run" : "not a run of ours");
        }
        return std::nullopt;
    }
    return run;
}

bool GhostRun::save() const {
    // fromText() refuses more than kMaxSteps steps, so writing a longer run would replace a usable
    // ghost with one that cannot be loaded. Returning here leaves the existing file as it was.
    if (!isLevel(level) || steps.size() > kMaxSteps) {
        return false;
    }
    return DataFile::write(path(level), toText(), kWhat);
}

}  // namespace velmora
