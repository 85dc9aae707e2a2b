"""The character's motion as the game computes it, for laying out a course.

The game steps its physics every 0.02 s. A jump (and a spring, and a stomp)
is a force over one step, so the launch speed is F / m x 0.02 less one step
of gravity; the character then flies on a parabola at the run speed it had.
These numbers place candy arcs, spring landings and safe run-outs; the
play-test (playtest.py) checks every level against the same rules.
"""

import math

# ---- the game's own numbers
#
# The course builder and the play-test both take them from here. The game
# has its own in C++; tests/scenes/level_tool_numbers_test.cpp reads this
# file and fails when the two disagree, so keep each a plain literal.

STEP = 0.02  # the physics step, s
RADIUS = 0.5  # the character's circle
PROBE = 0.2  # the character's ground and ceiling probes

# Forces the game gives its springs and stomps (they do not depend on the level),
# and the share of the run speed a spring launch keeps.
SPRING_FORCE = {"Spring": 2200.0, "SpringUp": 3000.0, "SpringUp2": 4700.0,
                "SpringDown": -3000.0, "SpringBack": 1000.0}
SPRING_SPEED_RATE = {"Spring": 1.0, "SpringUp": 1.0, "SpringUp2": 0.5,
                     "SpringDown": 1.0, "SpringBack": -1.0}
SPRING_HEIGHT = 0.6  # a spring's coil: its top is where a launch starts
SPRING_LOCK_SECONDS = 0.1  # a launch blocks the next one this long
SPRING_RIGHT_IMPULSE = 22.0
SPRING_RIGHT_SECONDS = 2.0
STOMP_FORCE = 2000.0
STOMP_HEIGHT = 3.0

POWER_SECONDS = 9.0  # a magnet or shield without upgrades
MAGNET_RANGE = 30.0
MAGNET_NEAR_DISTANCE = 10.0
MAGNET_NEAR_SPEED = 45.0
MAGNET_FAR_SPEED = 30.0
MAGNET_CREATURE_SPEED = 10.0

CANNON_RANGE = 40.0  # how near the character comes before a cannon fires
STAR_SPEED = 30.0  # the cannon's shot: its force over one step, on the star's mass
STAR_SECONDS = 4.5  # a cannon's star is gone after this long
ROLLER_RANGE = 20.0
SPIDER_RANGE = 40.0
SPIDER_SPEED = 10.0


class Physics:
    """One level's tuning: what its map properties say."""

    def __init__(self, speed=8.0, jump_force=1040.0, mass=2.5, gravity=-9.81,
                 gravity_scale=1.0):
        self.speed = speed
        self.jump_force = jump_force
        self.mass = mass
        self.gravity = gravity * gravity_scale  # what the character feels
        self.gravity_scale = gravity_scale
        self.world_gravity = gravity

    def launch_speed(self, force):
        """Vertical speed after the step that applies `force` from rest."""
        return STEP * (force / self.mass + self.gravity)

    def flight(self, force, vx, y0):
        """(t, x offset, y) every step of a launch from height y0 until it
        falls 40 units below where it began."""
        vy = self.launch_speed(force)
        x, y, t = 0.0, y0, 0.0
        points = []
        while y > y0 - 40.0:
            x += vx * STEP
            y += vy * STEP
            t += STEP
            points.append((t, x, y))
            vy += self.gravity * STEP
        return points

    def jump_flight(self, y0, vx=None):
        return self.flight(self.jump_force, self.speed if vx is None else vx, y0)

    def apex(self, force, y0):
        return max(y for _, _, y in self.flight(force, 0.0, y0))

    def jump_height(self):
        return self.apex(self.jump_force, 0.0)

    def landing(self, force, vx, y0, top):
        """Where a launch from y0 comes down with its bottom on `top`: x offset
        and time; None if it never rises above it."""
        rose = False
        for t, x, y in self.flight(force, vx, y0):
            if y - RADIUS > top:
                rose = True
            elif rose:
                return x, t
        return None

    def jump_length(self):
        """Ground covered by a jump on flat ground."""
        x, _ = self.landing(self.jump_force, self.speed, RADIUS, 0.0)
        return x

    def height_at(self, force, vx, y0, dx):
        """The centre's height dx ahead of a launch (on the way down past the apex)."""
        for _, x, y in self.flight(force, vx, y0):
            if x >= dx:
                return y
        return -math.inf

    def double_flight(self, y0, air_at=None):
        """A jump from the ground at height y0 - RADIUS with the air jump at
        `air_at` seconds (at the top by default): (t, x offset, y) until it
        comes back down to where it began."""
        v0 = self.launch_speed(self.jump_force)
        if air_at is None:
            air_at = v0 / -self.gravity
        vy, x, y, t = v0, 0.0, y0, 0.0
        points = []
        jumped = False
        while True:
            if not jumped and t + 1e-9 >= air_at:
                vy = self.launch_speed(self.jump_force)
                jumped = True
            x += self.speed * STEP
            y += vy * STEP
            t += STEP
            vy += self.gravity * STEP
            if y < y0 and jumped:
                return points
            points.append((t, x, y))
