/*
 * Searches for a winning run stretch by stretch, stepping back from dead ends, in passes that each
 * try more settings. searchPass() lets tryStretch() rank the settings from where the live run
 * stands, then plays the best one on the live run. A live run cannot go backwards, so after a step
 * back replayTo() plays the plan again from the start. This rests on equal settings giving equal
 * frames, and a replay that goes otherwise throws. In searchPass(), `plan` holds one pick for each
 * stretch behind the live run, and `choices` one more entry once the current stretch was tried.
 */
#include "proof_search.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <utility>

#include "forked_trials.hpp"
#include "level_run.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/storage.hpp"
#include "played_run.hpp"
#include "search_random.hpp"

namespace velmora {

namespace {

constexpr float kNowhere = std::numeric_limits<float>::max();
// Of the ways out of a stretch, the best this many are kept to step back to.
constexpr std::size_t kWaysKept = 4;
// A pass gives up when it would step back further than this behind the
// furthest stretch it reached: what blocks the way lies further on.
constexpr int kDeepestStepBack = 3;

PolicySettings candyKeen(int candyMin, bool airJump) {
    PolicySettings s;
    s.candyMin = candyMin;
    s.candyAirJump = airJump;
    return s;
}

// The order of the draws is part of the result: adding or moving one changes every later setting
// drawn from the same seed. Without the candy chance, candyMin stays 0 and the player does not
// jump for candies.
PolicySettings randomSettings(SearchRandom& random, float candyChance) {
    PolicySettings s;
    s.gapLead = random.uniform(0.3f, 2.5f);
    s.dropDepth = random.uniform(2.5f, 8.0f);
    s.wallLead = random.uniform(0.6f, 3.0f);
    s.dangerSeconds = random.uniform(0.3f, 0.9f);
    s.airJumpSpeed = random.uniform(-4.0f, 1.0f);
    if (random.chance(candyChance)) {
        s.candyMin = 1 + random.below(3);
        s.candyAirJump = random.chance(0.4f);
    }
    return s;
}

// Positions are compared exactly, since the same keys from the same frame must give the same
// numbers. The cause and the furthest x are left out.
bool sameEnd(const TrialResult& a, const TrialResult& b) {
    return a.end == b.end && a.frames == b.frames && a.candies == b.candies &&
           a.creatures == b.creatures && a.endX == b.endX && a.endY == b.endY;
}

}  // namespace

ProofSearch::ProofSearch(Options options) : options_(std::move(options)) {}

// Loads the level without stepping it, so the positions and the candy count are those of its
// start. The run closes when this returns, before the pass opens its own.
ProofSearch::Level ProofSearch::survey() const {
    engine::ScriptedInput nobody;
    LevelRun run(options_.level, nobody, options_.dataDir);
    const engine::GameObject* player = run.player();
    engine::Scene* scene = engine::Engine::instance().scenes().activeScene();
    const engine::GameObject* finish = scene != nullptr ? scene->findWithTag("Finish") : nullptr;
    if (player == nullptr || finish == nullptr) {
        throw std::runtime_error("level " + std::to_string(options_.level) +
                                 " has no player or no finish");
    }
    const int candies = static_cast<int>(scene->findAllWithTag("Point").size());
    return {player->transform().position().x, finish->transform().position().x, candies};
}

float ProofSearch::stretchStart(const Level& level, int stretch) const {
    return level.startX + options_.stretchLength * static_cast<float>(stretch);
}

std::vector<PolicySettings> ProofSearch::settingsFor(int pass) const {
    // Spreads the seeds so that their passes do not share random sequences: seed 1 uses 1000003,
    // 1000004 and so on, seed 2 begins at 2000006.
    SearchRandom random(options_.seed * 1000003ull + static_cast<std::uint64_t>(pass));
    const int count = options_.settingsPerStretch * (pass + 1);
    // The fixed settings come first, so they are tried in each pass whose count has room for them.
    // With one setting per stretch, pass 0 is cut down to the default alone.
    std::vector<PolicySettings> all{PolicySettings{}, candyKeen(2, false), candyKeen(1, true)};
    // Later passes lean towards candies: 0.4, 0.6, 0.8, then 0.9 from pass 3 on.
    const float candyChance = std::min(0.9f, 0.4f + 0.2f * static_cast<float>(pass));
    while (static_cast<int>(all.size()) < count) {
        all.push_back(randomSettings(random, candyChance));
    }
    all.resize(static_cast<std::size_t>(std::max(count, 1)));
    return all;
}

ProofSearch::Choice ProofSearch::tryStretch(PlayedRun& live, const Level& level, int stretch,
                                            const std::vector<PolicySettings>& settings,
                                            Effort& effort, TrialResult& furthest) {
    // A try plays on through the following stretch too, which shows whether its way out leads
    // anywhere. With a start of 0 and length 20, tries of stretch 3 stop at 100 and are out of it
    // at 80: reaching 100 is tier 2, dying at 85 tier 1, dying at 78 tier 0 and dropped.
    const float stop = stretchStart(level, stretch + 2);
    const std::int64_t from = live.frame();
    const std::vector<TrialResult> results =
        ForkedTrials::run(static_cast<int>(settings.size()), options_.jobs, [&](int i) {
            // Tries side by side must not write the same save files (a win writes them).
            const std::filesystem::path own = options_.dataDir / ("try" + std::to_string(i));
            std::error_code ignored;
            std::filesystem::create_directories(own, ignored);
            engine::Storage::setDataDirectory(own.string());
            // searchPass() plays its pick from the start of this stretch afterwards, so the tries
            // must leave the caller's `live` standing there.
            live.playFrom(stretch, settings[static_cast<std::size_t>(i)]);
            const TrialResult result = live.advance(stop, options_.maxFrames);
            std::filesystem::remove_all(own, ignored);
            return result;
        });
    ++effort.stretches;
    effort.tries += static_cast<int>(results.size());
    const float outOfIt = stretchStart(level, stretch + 1);
    auto tier = [&](const TrialResult& r) {
        if (r.won() || r.end == TrialResult::End::Reached) {
            return 2;
        }
        return r.end != TrialResult::End::Failed && r.furthestX >= outOfIt ? 1 : 0;
    };
    std::vector<int> order;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const TrialResult& r = results[i];
        // A result with fewer frames than the run already had adds nothing, rather than a negative
        // number.
        effort.framesTried += std::max<std::int64_t>(0, r.frames - from);
        if (tier(r) < 2 && r.furthestX > furthest.furthestX) {
            furthest = r;
        }
        if (tier(r) > 0) {
            order.push_back(static_cast<int>(i));
        }
    }
    // Getting through both stretches outweighs candies, and candies outweigh distance. The stable
    // sort leaves ties in the order of the settings, so the ranking is the same each time.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const TrialResult& ra = results[static_cast<std::size_t>(a)];
        const TrialResult& rb = results[static_cast<std::size_t>(b)];
        return std::make_tuple(tier(ra), ra.candies, ra.furthestX) >
               std::make_tuple(tier(rb), rb.candies, rb.furthestX);
    });
    Choice choice;
    for (int i : order) {
        const TrialResult& r = results[static_cast<std::size_t>(i)];
        // Settings that played this stretch the same way are one choice, not several.
        const bool seen = std::any_of(choice.results.begin(), choice.results.end(),
                                      [&](const TrialResult& other) { return sameEnd(r, other); });
        // `order` and `results` are filled together, so one index, `next`, serves both.
        if (!seen && choice.order.size() < kWaysKept) {
            choice.order.push_back(i);
            choice.results.push_back(r);
        }
    }
    return choice;
}

// Gives a new run standing at the start of `stretch`; `plan` needs a pick for each stretch before
// it. Settings have to change in the same frame as in the search, which is why it goes boundary by
// boundary instead of handing over all settings at once. For stretch 0 it is simply a fresh run.
std::unique_ptr<PlayedRun> ProofSearch::replayTo(const Level& level, const std::vector<int>& plan,
                                                 const std::vector<PolicySettings>& settings,
                                                 int stretch) {
    auto live = std::make_unique<PlayedRun>(options_.level, std::vector<PolicySettings>{},
                                            level.startX, options_.stretchLength, options_.dataDir);
    // As the search played it: each stretch's settings from the frame it was entered.
    for (int s = 0; s < stretch; ++s) {
        live->playFrom(s, settings[static_cast<std::size_t>(plan[static_cast<std::size_t>(s)])]);
        const TrialResult got = live->advance(stretchStart(level, s + 1), options_.maxFrames);
        if (got.end != TrialResult::End::Reached) {
            throw std::runtime_error("a run played again did not go as it went before");
        }
    }
    return live;
}

ProofSearch::Found ProofSearch::searchPass(const Level& level, int pass, Effort& effort) {
    const std::vector<PolicySettings> settings = settingsFor(pass);
    std::vector<int> plan;
    std::vector<Choice> choices;
    TrialResult furthest;
    std::unique_ptr<PlayedRun> live = replayTo(level, plan, settings, 0);
    int stretch = 0;
    int furthestStretch = 0;
    Found found;
    // The limit is looked at between stretches only, so the last stretch tried may go past it:
    // with a limit of 100 and 30 settings, 90 tries still allow another 30.
    while (effort.tries < options_.maxTries) {
        furthestStretch = std::max(furthestStretch, stretch);
        if (static_cast<int>(choices.size()) == stretch) {
            choices.push_back(tryStretch(*live, level, stretch, settings, effort, furthest));
        }
        Choice& choice = choices.back();
        if (choice.next >= choice.order.size()) {
            // If stretch 7 was the furthest, the pass may step back as far as stretch 4 and ends
            // once that has no ways left either.
            if (stretch == 0 || stretch <= furthestStretch - kDeepestStepBack) {
                break;
            }
            // Nothing gets out of this stretch from where the last one left off.
            choices.pop_back();
            --stretch;
            // The way taken out of the stretch before led to a dead end, so its next best one is
            // up.
            ++choices.back().next;
            ++effort.stepsBack;
            plan.resize(static_cast<std::size_t>(stretch));
            // One level at a time: the old run closes its scene as it goes.
            live.reset();
            live = replayTo(level, plan, settings, stretch);
            continue;
        }
        const int pick = choice.order[choice.next];
        const TrialResult expected = choice.results[choice.next];
        plan.resize(static_cast<std::size_t>(stretch));
        plan.push_back(pick);
        live->playFrom(stretch, settings[static_cast<std::size_t>(pick)]);
        // playFrom() dropped all later stretches, so these settings hold to the finish, as they
        // did in the try; no stop is set.
        if (expected.won()) {
            const TrialResult got = live->advance(kNowhere, options_.maxFrames);
            if (!sameEnd(got, expected)) {
                throw std::runtime_error("the winning try did not win again");
            }
            found.won = true;
            found.run = got;
            found.replay = live->recording();
            return found;
        }
        // Only tries that got past this boundary were kept, so the live run has to reach it as
        // well. The next stretch then begins in that very frame.
        const TrialResult got = live->advance(stretchStart(level, stretch + 1), options_.maxFrames);
        if (got.end != TrialResult::End::Reached) {
            // The game would not be deterministic, and no replay of it could be trusted.
            throw std::runtime_error("stretch " + std::to_string(stretch) +
                                     " played again went otherwise than its try: " +
                                     describeEnd(got) + " in frame " + std::to_string(got.frames) +
                                     ", the try reached x " + std::to_string(expected.furthestX));
        }
        ++stretch;
    }
    found.failure = "the furthest try: " + describeEnd(furthest);
    found.run = furthest;
    return found;
}

ProofSearch::Found ProofSearch::run() {
    const Level level = survey();
    Effort effort;
    std::optional<Found> best;
    std::string failure;
    for (int pass = 0; pass < options_.passes && effort.tries < options_.maxTries; ++pass) {
        effort.passes = pass + 1;
        Found found = searchPass(level, pass, effort);
        if (!found.won) {
            // Winning does not end the search: later passes may find more candies, until
            // `wantedCandies` is met. On a tie the earlier run stays.
            failure = found.failure;
        } else if (!best || found.run.candies > best->run.candies) {
            best = std::move(found);
        }
        if (best && best->run.candies >= options_.wantedCandies) {
            break;
        }
    }
    Found result = best ? std::move(*best) : Found{};
    // The reason kept is that of the last pass, and it is given only when no pass won.
    if (!result.won) {
        result.failure = failure;
    }
    result.effort = effort;
    result.candiesInLevel = level.candies;
    return result;
}

}  // namespace velmora
