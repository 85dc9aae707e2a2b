#include "jump_policy.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace velmora {

namespace {

// Ahead of the character, how much distance a candy jump looks at.
constexpr float kCandyFrom = 1.0f;
constexpr float kCandyTo = 9.0f;
// A gap or wall this close, or a danger this soon, cannot wait for a better moment.
constexpr float kLastMomentDistance = 0.4f;
constexpr float kLastMomentSeconds = 0.12f;
// The current flight ends this soon: the air jump cannot wait any more.
constexpr float kLastAirMoment = 0.25f;
// A player keen on candies plans its take-off this much earlier than the lead says.
constexpr float kPlanDistance = 4.0f;
constexpr float kPlanSeconds = 0.5f;
// Every player plans for a step this far beyond the lead: a high one needs
// the air jump, and the jump long before the step.
constexpr float kStepPlanDistance = 10.0f;
// The take-offs compared, in frames from now.
constexpr std::array<int, 7> kGroundDelays = {0, 3, 6, 9, 12, 18, 24};
constexpr std::array<int, 6> kAirDelays = {0, 4, 8, 12, 18, 24};
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Later than every take-off compared.
constexpr int kNotYet = 1000;

// One take-off: how many frames from now, and what it gathers.
struct TakeOff {
    int delay = 0;
    int candies = -1;  // -1: not safe
};

// Of the safe take-offs with the most candies, the one nearest `preferred`
// frames from now; none when no take-off is safe.
const TakeOff* bestOf(const std::vector<TakeOff>& options, int preferred) {
    const TakeOff* best = nullptr;
    for (const TakeOff& o : options) {
        if (o.candies < 0) {
            continue;
        }
        if (best == nullptr || o.candies > best->candies ||
            (o.candies == best->candies &&
             std::abs(o.delay - preferred) < std::abs(best->delay - preferred))) {
            best = &o;
        }
    }
    return best;
}

// The candies of a safe jump from `from` on the ground, -1 when it is not
// safe. A jump that would not end well counts when the air jump at its top
// saves it, for one candy less (the air jump is then spent).
int flightCandies(const LookAhead& eyes, engine::Vec2 from) {
    const Flight jump = eyes.jumpFrom(from, eyes.velocity().x, JumpPolicy::kFlightSeconds, true);
    if (jump.safe()) {
        return jump.candies;
    }
    const auto top = std::find_if(jump.path.begin(), jump.path.end(),
                                  [](const FlightPoint& p) { return p.velocity.y <= 0.0f; });
    if (top == jump.path.end()) {
        return -1;
    }
    const Flight saved = eyes.jumpFrom(top->at, top->velocity.x, JumpPolicy::kFlightSeconds);
    return saved.safe() ? std::max(0, top->candies + saved.candies - 1) : -1;
}

// What a run along the ground gathers until each take-off and in the flight
// after it (nothing but whether it is safe, unless `candies`).
std::vector<TakeOff> groundTakeOffs(const LookAhead& eyes, float latest, bool candies) {
    std::vector<TakeOff> options;
    const float speed = std::max(eyes.velocity().x, 0.1f);
    for (int delay : kGroundDelays) {
        const float run = speed * static_cast<float>(delay) * kFrameSeconds;
        if (delay > 0 && run > latest) {
            break;
        }
        const engine::Vec2 from = eyes.centre() + engine::Vec2{run, 0.0f};
        TakeOff o{delay, -1};
        const int flown = flightCandies(eyes, from);
        if (flown >= 0) {
            o.candies = candies ? eyes.candiesOnTheWay(run) + flown : 0;
        }
        options.push_back(o);
    }
    return options;
}

}  // namespace

Press JumpPolicy::decide(const PolicySettings& settings, LookAhead& eyes) {
    if (wait_ > 0) {
        --wait_;
        return Press::None;
    }
    const Press press = eyes.grounded() ? onGround(settings, eyes) : inTheAir(settings, eyes);
    if (press == Press::Jump) {
        wait_ = kFramesBetweenJumps;
    }
    return press;
}

Press JumpPolicy::onGround(const PolicySettings& s, LookAhead& eyes) const {
    const bool keen = s.candyMin > 0;
    const float plan = keen ? kPlanDistance : 0.0f;
    const float gap = eyes.gapAhead(s.gapLead + plan, s.dropDepth);
    const float wall = eyes.wallAhead(s.wallLead + kStepPlanDistance);
    LookAhead::Danger danger;
    const bool threatened =
        eyes.dangerAhead(s.dangerSeconds + (keen ? kPlanSeconds : 0.0f), danger);
    const float speed = std::max(eyes.velocity().x, 0.1f);
    if (gap != LookAhead::kNone || wall != LookAhead::kNone || threatened) {
        // How far the character may still run before it must be off the ground.
        const float dangerDistance = threatened ? danger.seconds * speed : LookAhead::kNone;
        const float latest = std::min({gap - kLastMomentDistance, wall - kLastMomentDistance,
                                       dangerDistance - kLastMomentSeconds * speed});
        const bool lastMoment = latest <= 0.0f;
        // How far on the lead says to take off: the soonest of the threats there are.
        float leadAt = LookAhead::kNone;
        if (gap != LookAhead::kNone) {
            leadAt = std::min(leadAt, gap - s.gapLead);
        }
        if (wall != LookAhead::kNone) {
            leadAt = std::min(leadAt, wall - s.wallLead);
        }
        if (threatened) {
            leadAt = std::min(leadAt, dangerDistance - s.dangerSeconds * speed);
        }
        leadAt = std::max(leadAt, 0.0f);
        if ((keen || wall != LookAhead::kNone) && !lastMoment) {
            const std::vector<TakeOff> options = groundTakeOffs(eyes, latest, keen);
            const int preferred = static_cast<int>(leadAt / speed / kFrameSeconds);
            if (const TakeOff* best = bestOf(options, preferred)) {
                return best->delay == 0 ? Press::Jump : Press::None;
            }
        }
        const bool due = leadAt <= 0.0f;
        // A jump into a ceiling or a hazard waits for a better moment, if there is one.
        if (lastMoment || (due && eyes.jumpNow(kFlightSeconds).safe())) {
            return Press::Jump;
        }
    } else if (keen && eyes.candiesOverhead(kCandyFrom, kCandyTo) >= s.candyMin) {
        const std::vector<TakeOff> options = groundTakeOffs(eyes, LookAhead::kNone, true);
        const TakeOff* best = bestOf(options, 0);
        // Staying on the ground over the same stretch as a jump takes.
        const int onTheRun = eyes.candiesOnTheWay(kCandyTo + 4.0f);
        if (best != nullptr && best->delay == 0 && best->candies >= onTheRun + s.candyMin) {
            return Press::Jump;
        }
    }
    if (s.slideUnderCeilings && eyes.lowCeilingAhead(1.5f)) {
        return Press::Slide;
    }
    return Press::None;
}

Press JumpPolicy::inTheAir(const PolicySettings& s, const LookAhead& eyes) const {
    if (!eyes.airJumpLeft()) {
        return Press::None;
    }
    const Flight current = eyes.flyOn(kFlightSeconds, true);
    if (current.safe() && !s.candyAirJump) {
        return Press::None;
    }
    // The air jump taken now or from a point further along the current flight.
    // The settings prefer it once the character rises slower than their speed.
    std::vector<TakeOff> options;
    int preferred = kNotYet;
    for (int delay : kAirDelays) {
        const int step = LookAhead::stepsOf(delay);
        if (delay > 0 && step > static_cast<int>(current.path.size())) {
            break;
        }
        const FlightPoint here = delay == 0 || current.path.empty()
                                     ? FlightPoint{eyes.centre(), eyes.velocity(), 0}
                                     : current.path[static_cast<std::size_t>(step - 1)];
        if (preferred == kNotYet && here.velocity.y <= s.airJumpSpeed) {
            preferred = delay;
        }
        const Flight jump = eyes.jumpFrom(here.at, here.velocity.x, kFlightSeconds);
        options.push_back({delay, jump.safe() ? here.candies + jump.candies : -1});
    }
    const TakeOff* best = bestOf(options, preferred);
    if (current.safe()) {
        // Only for candies, and only when it gathers clearly more.
        return best != nullptr && best->delay == 0 && best->candies > current.candies + 1
                   ? Press::Jump
                   : Press::None;
    }
    if (best != nullptr) {
        return best->delay == 0 ? Press::Jump : Press::None;
    }
    // Nothing ends well: jump at the last moment, when it gets further.
    const Flight now = eyes.jumpNow(kFlightSeconds);
    if (current.seconds <= kLastAirMoment && now.at.x > current.at.x) {
        return Press::Jump;
    }
    return Press::None;
}

}  // namespace velmora
