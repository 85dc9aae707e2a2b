#include "jump_policy.hpp"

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
    const float gap = eyes.gapAhead(s.gapLead, s.dropDepth);
    const float wall = eyes.wallAhead(s.wallLead);
    LookAhead::Danger danger;
    const bool threatened = eyes.dangerAhead(s.dangerSeconds, danger);
    if (gap != LookAhead::kNone || wall != LookAhead::kNone || threatened) {
        const bool lastMoment = gap <= kLastMomentDistance || wall <= kLastMomentDistance ||
                                (threatened && danger.seconds <= kLastMomentSeconds);
        // A jump into a ceiling or a hazard waits for a better moment, if there is one.
        if (lastMoment || eyes.jumpNow(kFlightSeconds).safe()) {
            return Press::Jump;
        }
    } else if (s.candyMin > 0) {
        const int overhead = eyes.candiesOverhead(kCandyFrom, kCandyTo);
        if (overhead >= s.candyMin) {
            const int onTheRun = eyes.candiesOnTheRunLine(kCandyTo);
            const Flight jump = eyes.jumpNow(kFlightSeconds);
            if (jump.safe() && jump.candies >= s.candyMin && jump.candies > onTheRun) {
                return Press::Jump;
            }
        }
    }
    if (s.slideUnderCeilings && eyes.lowCeilingAhead(1.5f)) {
        return Press::Slide;
    }
    return Press::None;
}

Press JumpPolicy::inTheAir(const PolicySettings& s, const LookAhead& eyes) const {
    if (!eyes.airJumpLeft() || eyes.velocity().y > s.airJumpSpeed) {
        return Press::None;
    }
    const Flight current = eyes.flyOn(kFlightSeconds);
    const Flight jump = eyes.jumpNow(kFlightSeconds);
    if (!current.safe()) {
        if (jump.safe()) {
            return Press::Jump;
        }
        // Neither ends well: jump at the last moment, when it gets further.
        if (current.seconds <= kLastAirMoment && jump.at.x > current.at.x) {
            return Press::Jump;
        }
        return Press::None;
    }
    if (s.candyAirJump && jump.safe() && jump.candies > current.candies + 1) {
        return Press::Jump;
    }
    return Press::None;
}

}  // namespace velmora
