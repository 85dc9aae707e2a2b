// The few numbers that make one way of playing a level: how far ahead the
// player jumps for gaps, steps and dangers, when the air jump is taken, and
// how keen the player is on candies. The search tries many of them.
#pragma once

namespace velmora {

struct PolicySettings {
    // Jump when the ground ends this close ahead of the centre (units).
    float gapLead = 1.0f;
    // Ground further below the feet than this does not count as ground.
    float dropDepth = 4.0f;
    // Jump when a step or wall is this close ahead of the front (units).
    float wallLead = 1.5f;
    // Jump when a creature or hazard at body height is met this soon (s).
    float dangerSeconds = 0.55f;
    // The air jump waits until the character rises slower than this (units/s).
    float airJumpSpeed = 0.0f;
    // Jump for at least this many candies overhead; 0 never jumps for candies.
    int candyMin = 0;
    // The air jump is spent on candies too when the flight is safe either way.
    bool candyAirJump = false;
    // Hold slide under a low ceiling.
    bool slideUnderCeilings = true;
};

}  // namespace velmora
