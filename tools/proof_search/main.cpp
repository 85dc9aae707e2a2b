// velmora_proof_search: finds a winning run of each level given and stores it
// as the level's proof run, assets/replays/levelNN.replay. Prints per level
// the run's outcome line and how much searching it took.
//
//   velmora_proof_search [--seed S] [--jobs J] [--settings K] [--passes P]
//                        [--stretch UNITS] [--max-tries T] [--out DIR] [--missed] LEVEL...
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "level_run.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/replay_player.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/storage/log.hpp"
#include "proof_search.hpp"
#include "scenes/asset_paths.hpp"
#include "scenes/build_list.hpp"

namespace {

using velmora::ProofSearch;

// What the command line asks for. `search` is a template: searchLevel() copies it and fills in the
// level and the data folder for each entry of `levels`, which are searched in the order given.
struct Arguments {
    ProofSearch::Options search;
    std::filesystem::path out;
    std::vector<int> levels;
    bool listMissed = false;
};

const char* const kUsage =
    "usage: velmora_proof_search [--seed S] [--jobs J] [--settings K] [--passes P]\n"
    "                            [--stretch UNITS] [--max-tries T] [--out DIR] [--missed]\n"
    "                            LEVEL...\n"
    "Finds a winning run of each level (1 to 20) and writes it to DIR/levelNN.replay\n"
    "(DIR defaults to the assets' replays folder). --missed lists the candies the run leaves.\n";

// Reads the whole of `text` as a number of zero or more. stoll stops at the first character it
// cannot use and reports how many it took: "12x" gives used 2 against a size of 3 and is refused.
// "abc" or a number too large makes it throw, which leaves used at 0.
long long number(const std::string& text, const std::string& option) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0) {
        throw std::invalid_argument(option + " needs a whole number, not \"" + text + "\"");
    }
    return value;
}

// Options may stand before, between or after the levels, and a later value of the same option
// replaces the earlier one. Arguments it refuses leave as std::invalid_argument, which main()
// answers with the usage text.
Arguments parse(int argc, char** argv) {
    Arguments a;
    a.out = velmora::assetsDir() / "replays";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the option's value and moves i past it, so that the loop does not read it again:
        // in "--seed 7 3" the 7 goes to the seed and the 3 is a level.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::invalid_argument(arg + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--seed") {
            a.search.seed = static_cast<std::uint64_t>(number(value(), arg));
        } else if (arg == "--jobs") {
            a.search.jobs = static_cast<int>(number(value(), arg));
        } else if (arg == "--settings") {
            a.search.settingsPerStretch = static_cast<int>(number(value(), arg));
        } else if (arg == "--passes") {
            a.search.passes = static_cast<int>(number(value(), arg));
        } else if (arg == "--stretch") {
            a.search.stretchLength = static_cast<float>(number(value(), arg));
        } else if (arg == "--max-tries") {
            a.search.maxTries = static_cast<int>(number(value(), arg));
        } else if (arg == "--missed") {
            a.listMissed = true;
        } else if (arg == "--out") {
            a.out = value();
        } else if (arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            // Anything not matched above must be a level, so a misspelt option ends here too,
            // refused as not being a number.
            const long long level = number(arg, "a level");
            if (level < velmora::kFirstLevelIndex || level > velmora::kLevelCount) {
                throw std::invalid_argument("no level " + arg + " (1 to 20)");
            }
            a.levels.push_back(static_cast<int>(level));
        }
    }
    // PolicyInput divides by the stretch length, so a length of 0 must not get past here.
    if (a.levels.empty() || a.search.settingsPerStretch < 1 || a.search.stretchLength < 1.0f) {
        throw std::invalid_argument("nothing to search");
    }
    return a;
}

// mkdtemp creates the folder and writes its name over the six X's in place, so it needs the
// string's own writable buffer, and `pattern` holds the real path afterwards.
std::filesystem::path makeDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-proof-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return pattern;
}

// Where the candies still in the level are, for a designer to see what the run leaves.
std::string candiesLeft() {
    std::string text;
    engine::Scene* scene = engine::Engine::instance().scenes().activeScene();
    for (const engine::GameObject* candy : scene->findAllWithTag("Point")) {
        const auto* collider = candy->getComponent<engine::Collider2D>();
        // Being found by its tag is not enough: a candy whose collider is off counts as taken.
        if (collider != nullptr && collider->enabled()) {
            char at[40];
            const engine::Vec3 p = candy->transform().position();
            std::snprintf(at, sizeof at, " (%.1f, %.1f)", p.x, p.y);
            text += at;
        }
    }
    return text;
}

// Plays the replay from a clean start, as the tests and `velmora --headless
// --replay` do, and gives its outcome line (and the candies left, when asked).
std::string playBack(const engine::Replay& replay, const std::filesystem::path& dataDir,
                     std::string* left) {
    engine::ReplayPlayer player(replay);
    velmora::LevelRun run(replay.header().level, player, dataDir);
    while (!run.outcome().over(replay.frameCount())) {
        run.step();
        if (run.outcome().ended()) {
            break;
        }
    }
    // Has to happen while `run` still exists, because candiesLeft() reads the active scene.
    if (left != nullptr) {
        *left = candiesLeft();
    }
    return run.outcome().line();
}

std::string replayName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.replay", level);
    return name;
}

// Searches the level, plays the found run once more from the start, and saves it only if that
// second playing wins as well. Returns true only when save() reported no error. An exception from
// the search is not caught here: it ends the levels still to come too.
bool searchLevel(const Arguments& args, int level, const std::filesystem::path& dataDir) {
    ProofSearch::Options options = args.search;
    options.level = level;
    options.dataDir = dataDir;
    const auto began = std::chrono::steady_clock::now();
    const ProofSearch::Found found = ProofSearch(options).run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const ProofSearch::Effort& e = found.effort;
    std::printf(
        "level %d: search: %d passes, %d tries, %lld frames tried, %d steps back, "
        "%d stretches, %.1f s, seed %llu\n",
        level, e.passes, e.tries, static_cast<long long>(e.framesTried), e.stepsBack, e.stretches,
        seconds, static_cast<unsigned long long>(options.seed));
    if (!found.won) {
        std::printf("level %d: no winning run found; %s\n", level, found.failure.c_str());
        return false;
    }
    std::string left;
    const std::string line = playBack(found.replay, dataDir, args.listMissed ? &left : nullptr);
    std::printf("level %d: %s (of %d candies in the level)\n", level, line.c_str(),
                found.candiesInLevel);
    if (args.listMissed) {
        std::printf("level %d: candies left at%s\n", level, left.c_str());
    }
    // This prefix is the only test of the second playing, so it has to match the wording of the
    // outcome line.
    if (!line.starts_with("result: won ")) {
        std::printf("level %d: the run found does not win when played back\n", level);
        return false;
    }
    // With an error code, a folder that cannot be made does not throw; the text that save()
    // returns decides whether the level counts as done.
    std::error_code ignored;
    std::filesystem::create_directories(args.out, ignored);
    const std::filesystem::path file = args.out / replayName(level);
    if (std::string error = found.replay.save(file.string()); !error.empty()) {
        std::printf("level %d: %s\n", level, error.c_str());
        return false;
    }
    std::printf("level %d: wrote %s\n", level, file.string().c_str());
    return true;
}

}  // namespace

// Exits with 0 when every level was won and written, 1 when a level failed or an exception ended
// the work, and 2 when the arguments were refused.
int main(int argc, char** argv) {
    Arguments args;
    try {
        args = parse(argc, argv);
    } catch (const std::invalid_argument& bad) {
        std::fprintf(stderr, "velmora_proof_search: %s\n%s", bad.what(), kUsage);
        return 2;
    }
    // The warnings of every try (a level played from the course laid out in
    // code) would drown the report; errors (a map refused) still show.
    engine::Log::setLevel(engine::LogLevel::Error);
    bool allWon = true;
    try {
        const std::filesystem::path dataDir = makeDataDir();
        for (int level : args.levels) {
            // The search stands left of && so that it runs even after an earlier level failed; the
            // other way round, the first failure would skip the rest.
            allWon = searchLevel(args, level, dataDir) && allWon;
            // Brings out each level's report as soon as it is done, also when the output goes to a
            // file or pipe.
            std::fflush(stdout);
        }
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora_proof_search: %s\n", e.what());
        return 1;
    }
    return allWon ? 0 : 1;
}
