#!/usr/bin/env python3
"""Writes the game's levels as Tiled maps: assets/levels/levelNN.tmj.

Each level below is a list of sections laid out left to right (see
course.py for what each section builds). Once a map exists it is the
source of truth: the tool writes a level only when asked by its number,
and never over a map that was edited (in Tiled or by hand) since the tool
wrote it, unless forced. It knows what it wrote by the SHA-256 of each file,
kept beside the maps in make_levels.sha256 (`sha256sum -c` reads it too).

  python3 tools/levels/make_levels.py                 which maps the tool owns, and whether
                                                      they are what it would write now
  python3 tools/levels/make_levels.py --only 3        write level 3 (--only 3,7 or --only 3 7:
                                                      several); refuses a map edited since
  python3 tools/levels/make_levels.py --only 3 --force   write it even so
  python3 tools/levels/make_levels.py --tileset       write the tileset ground.tsj
  python3 tools/levels/make_levels.py --check         play-test every map as it is
  python3 tools/levels/make_levels.py --check 3       play-test level 3 only, verbose
  python3 tools/levels/make_levels.py --only 3 --check   write level 3, then play-test it
  python3 tools/levels/make_levels.py --verify        fail when a map the tool still owns is
                                                      not what it writes

The tileset ground.tsj carries the size of ground.png, which the game's own
painters draw (see tests/art/tileset_image_test.cpp:
VELMORA_WRITE_TILESET=1 regenerates it).
"""

import argparse
import hashlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ in the source tree

from course import Course  # noqa: E402
from physics import RADIUS, Physics  # noqa: E402
import tmj  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "levels")

NAMES = ["Candy Meadow", "Lollipop Lane", "Gumdrop Hills", "Toffee Trail", "Marshmallow Bay",
         "Sherbet Springs", "Caramel Cliffs", "Licorice Woods", "Praline Pass", "Nougat Narrows",
         "Fudge Falls", "Meringue Heights", "Bonbon Bridges", "Jelly Jungle", "Truffle Tunnels",
         "Sugarplum Peaks", "Cocoa Canyon", "Macaron Mesa", "Brittle Ridge", "Velmora Castle"]


def tuning(number):
    """The physics and camera of a level: the run speeds up as the levels
    go on, and from level 11 gravity pulls harder with a stronger jump to
    match, so jumps stay about 3.4 units high but come down sooner."""
    speed = [8.0, 8.0, 8.0, 8.0, 8.5, 8.5, 8.5, 8.5, 9.0, 9.0,
             9.0, 9.0, 9.0, 9.5, 9.5, 9.5, 10.0, 10.0, 10.0, 10.0][number - 1]
    if number <= 10:
        jump, gravity = 1040.0, -9.81
    else:
        jump, gravity = 1080.0, -10.5
    physics = Physics(speed=speed, jump_force=jump, mass=2.5, gravity=gravity)
    props = {
        "JumpForce": ("float", jump),
        "MaxSpeed": ("float", speed),
        "mass": ("float", 2.5),
        "gravity": ("float", gravity),
        "gravityScale": ("float", 1.0),
        "colliderRadius": ("float", RADIUS),
        # Further ahead at higher speeds; y is the camera's resting height,
        # low enough that a double jump from the ground stays under the
        # band above 20.
        "cameraOffsetX": ("float", 10.0 if speed < 9.5 else 11.0),
        "cameraOffsetY": ("float", 8.0),
        "cameraSize": ("float", 9.0),
        "backgroundSpeed0": ("float", 0.02),
        "backgroundSpeed1": ("float", 0.04),
        "backgroundSpeed2": ("float", 2.0 * speed / 8.0),
        "backgroundSpeed3": ("float", 4.0 * speed / 8.0),
    }
    return physics, props


def pace(number):
    """How much of its flat run-out each section keeps: all of it in the
    first levels, two thirds of it in the last."""
    return 1.0 if number <= 10 else 0.85 if number <= 15 else 0.7


# ---- the levels
#
# Each level teaches one new thing, first alone with room to spare, then
# mixed with what came before. The tips' order: jump, jump again, slide,
# candies, gaps and walls, creatures, springs, power-ups, lasers and bombs,
# then cannons, stones and rollers; spiders, moving platforms and moving
# stars come one level each after that, and the last five combine them.


def level01(c):
    """Candy Meadow: jumping over small gaps and onto steps."""
    c.begin()
    c.hint("jump")
    c.run(14)
    c.gap(3)
    c.run(14)
    c.gap(4)
    c.run(18, "wave")
    c.step(1)
    c.run(10)
    c.step(-1)
    c.run(14)
    c.gap(5)
    c.run(16, "double")
    c.step(2)
    c.step(-2)
    c.run(14)
    c.gap(5)
    c.run(10)
    c.step(1)
    c.step(1)
    c.run(12, "double")
    c.step(-2)
    c.run(14, "wave")
    c.gap(6)
    c.run(16)
    c.step(2)
    c.gap(5)
    c.step(-2)
    c.run(12, "double")
    c.gap(6)
    c.finish(50)


def level02(c):
    """Lollipop Lane: the air jump over wide gaps and tall steps; sliding
    (never needed, but shown)."""
    c.begin()
    c.gap(5)
    c.run(10)
    c.hint("dobleJump")
    c.run(10)
    c.wide_gap(12)
    c.run(14, "wave")
    c.gap(6)
    c.run(12)
    c.step(4)
    c.run(6)
    c.step(-4)
    c.run(8)
    c.hint("slide")
    c.run(22, "row")
    c.wide_gap(14)
    c.run(14, "double")
    c.step(2)
    c.step(2)
    c.step(-4)
    c.run(10)
    c.wide_gap(14)
    c.run(12, "wave")
    c.gap(7)
    c.run(6)
    c.step(4)
    c.run(8)
    c.wide_gap(12)
    c.step(-4)
    c.run(12, "double")
    c.wide_gap(13)
    c.finish(54)


def level03(c):
    """Gumdrop Hills: creatures. Stomp the round ones, jump the spiky ones."""
    c.begin()
    c.hint("jump")
    c.creature()
    c.step(1)
    c.run(10)
    c.step(-1)
    c.hazard("EnemyTeren")
    c.gap(5)
    c.run(10, "wave")
    c.creature()
    c.step(2)
    c.hazard("EnemyTeren", after=12)
    c.step(-2)
    c.run(10)
    c.creature(kind="Fly")
    c.gap(6)
    c.hazard("EnemyTeren", after=12)
    c.step(1)
    c.creature()
    c.step(-1)
    c.wide_gap(12)
    c.hazard("EnemyTeren")
    c.finish(57)


def level04(c):
    """Toffee Trail: springs, each kind in turn."""
    c.begin()
    c.spring_cliff()
    c.step(-6)
    c.run(10)
    c.creature()
    c.spring_right(gap=16)
    c.run(10, "wave")
    c.spring_back()
    c.gap(6)
    c.spring_down()
    c.spring_cliff(rise=6)
    c.step(-3)
    c.step(-3)
    c.spring_right(gap=18)
    c.creature(kind="Fly")
    c.hazard("EnemyTeren")
    c.spring_back()
    c.finish(60)


def level05(c):
    """Marshmallow Bay: up through the camera's bands on springs."""
    c.begin()
    c.climb()
    c.creature()
    c.gap(6)
    c.sky()
    c.hazard("EnemyTeren")
    c.wide_gap(13)
    c.climb(mid_run=24)
    c.spring_right(gap=16)
    c.finish(63)


def level06(c):
    """Sherbet Springs: the magnet brings in candies out of reach."""
    c.begin()
    c.powerup("Magnet", n=30)
    c.run(16, "high")
    c.gap(6)
    c.creature()
    c.spring_cliff()
    c.powerup("Magnet")
    c.run(12, "high")
    c.step(-6)
    c.sky()
    c.hazard("EnemyTeren")
    c.wide_gap(13)
    c.powerup("Magnet", n=28)
    c.run(12, "high")
    c.spring_right(gap=16)
    c.creature(kind="Fly")
    c.spring_back()
    c.finish(66)


def level07(c):
    """Caramel Cliffs: the shield; creatures in a row fall to it."""
    c.begin()
    c.powerup("Shield", n=12)
    c.crowd(3)
    c.step(2)
    c.run(8)
    c.step(-2)
    c.spring_cliff()
    c.step(-3)
    c.step(-3)
    c.creature()
    c.wide_gap(14)
    c.powerup("Shield", n=12)
    c.crowd(4)
    c.hazard("EnemyTeren")
    c.step(3)
    c.gap(6)
    c.step(-3)
    c.climb(mid_run=24)
    c.creature(kind="Fly")
    c.wide_gap(12)
    c.finish(68)


def level08(c):
    """Licorice Woods: lasers. Jump the low ones, run under the hanging
    ones; the shield switches them off."""
    c.begin()
    c.laser_post()
    c.gap(5)
    c.laser_hanging()
    c.laser_post()
    c.creature()
    c.powerup("Shield", n=10)
    c.laser_gate()
    c.laser_post(before=4, after=12)
    c.spring_cliff()
    c.step(-6)
    c.laser_hanging(bottom=3.2)
    c.wide_gap(13)
    c.laser_post()
    c.hazard("EnemyTeren")
    c.laser_gate()
    c.spring_right(gap=16)
    c.laser_post()
    c.gap(7)
    c.laser_hanging()
    c.finish(70)


def level09(c):
    """Praline Pass: bombs. Jump the small ones and the chains, run under
    the hanging ones."""
    c.begin()
    c.hazard("BombaMala")
    c.chain(2)
    c.gap(6)
    c.hazard("BombaMala")
    c.bombs_hanging()
    c.creature()
    c.chain(3)
    c.powerup("Shield", n=10)
    c.chain(3, before=2)
    c.hazard("BombaMala", before=2)
    c.laser_post()
    c.spring_cliff()
    c.step(-6)
    c.wide_gap(13)
    c.chain(4)
    c.climb(mid_run=24)
    c.hazard("BombaMala", after=10)
    c.laser_hanging()
    c.chain(2)
    c.finish(72)


def level10(c):
    """Nougat Narrows: cannons fire as you come near; jump their stars."""
    c.begin()
    c.cannon()
    c.gap(6)
    c.cannon(before=46)
    c.creature()
    c.hazard("BombaMala")
    c.cannon(before=44)
    c.step(2)
    c.run(8)
    c.step(-2)
    c.laser_post()
    c.spring_cliff()
    c.cannon(before=44)
    c.step(-6)
    c.wide_gap(13)
    c.chain(3)
    c.cannon(before=42)
    c.powerup("Shield", n=10)
    c.laser_gate()
    c.gap(6)
    c.finish(74)


def level11(c):
    """Fudge Falls: stones drop as you come near; jump the stone."""
    c.begin()
    c.stone()
    c.gap(6)
    c.stone(height=11.0, distance=34)
    c.creature()
    c.stone(before=4)
    c.cannon()
    c.step(2)
    c.stone(height=8.0)
    c.step(-2)
    c.chain(3)
    c.spring_cliff()
    c.stone(before=6, height=7.0, distance=26)
    c.step(-6)
    c.wide_gap(13)
    c.laser_post()
    c.stone()
    c.hazard("BombaMala")
    c.gap(7)
    c.stone(height=10.0)
    c.bombs_hanging()
    c.stone(before=6)
    c.finish(76)


def level12(c):
    """Meringue Heights: rollers roll at you; jump as they come."""
    c.begin()
    c.roller(rollDistance=60.0)
    c.gap(6)
    c.roller()
    c.creature()
    c.stone()
    c.roller()
    c.climb(mid_run=24)
    c.roller(before=28)
    c.cannon()
    c.step(2)
    c.step(-2)
    c.roller()
    c.chain(3)
    c.wide_gap(13)
    c.sky()
    c.roller()
    c.laser_post()
    c.finish(78)


def level13(c):
    """Bonbon Bridges: moving and lifting platforms over pits."""
    c.begin()
    c.platform()
    c.lift()
    c.platform()
    c.creature()
    c.lift()
    c.roller()
    c.platform(before=4)
    c.gap(6)
    c.stone()
    c.lift()
    c.cannon()
    c.platform()
    c.wide_gap(13)
    c.chain(3)
    c.lift()
    c.platform()
    c.hazard("EnemyTeren")
    c.lift()
    c.gap(7)
    c.platform()
    c.finish(80)


def level14(c):
    """Jelly Jungle: spiders keep above you; no air jumps under them."""
    c.begin()
    c.climb(mid_run=44, spider=True)
    c.creature()
    c.platform()
    c.roller()
    c.gap(6)
    c.cannon()
    c.lift()
    c.stone()
    c.climb(mid_run=50, spider=True)
    c.chain(3)
    c.wide_gap(13)
    c.spider(n=20)
    c.hazard("EnemyTeren", before=8, after=12)
    c.gap(6)
    c.hazard("BombaMala", before=8, after=12)
    c.gap(5)
    c.hazard("EnemyTeren", before=8, after=10)
    c.finish(82)


def level15(c):
    """Truffle Tunnels: moving stars, and tunnels with room for one jump."""
    c.begin()
    c.moving_stars()
    c.tunnel([("run", 10), ("gap", 5), ("run", 10), ("hazard", "EnemyTeren"), ("run", 6)])
    c.creature()
    c.moving_stars()
    c.roller()
    c.tunnel([("run", 8), ("hazard", "BombaMala"), ("gap", 6), ("run", 8),
              ("hazard", "EnemyTeren"), ("run", 6)])
    c.stone()
    c.platform()
    c.cannon()
    c.moving_stars(count=4)
    c.climb(mid_run=24)
    c.tunnel([("run", 8), ("gap", 5), ("run", 8), ("hazard", "BombaMala"), ("gap", 6),
              ("run", 8)])
    c.lift()
    c.chain(3)
    c.moving_stars()
    c.wide_gap(13)
    c.finish(84)


def level16(c):
    """Sugarplum Peaks: climbs and launches, with stones on the way."""
    c.begin()
    c.climb(mid_run=30)
    c.stone()
    c.spring_cliff()
    c.stone(before=4, height=8.0)
    c.roller(before=24)
    c.step(-6)
    c.sky()
    c.cannon()
    c.creature()
    c.climb(mid_run=36, spider=True)
    c.spring_right(gap=18)
    c.chain(3)
    c.spring_cliff(rise=6)
    c.hazard("BombaMala")
    c.step(-6)
    c.wide_gap(14)
    c.lift()
    c.finish(86)


def level17(c):
    """Cocoa Canyon: wide gaps, bridges and cannons across the canyon."""
    c.begin()
    c.wide_gap(14)
    c.platform()
    c.cannon()
    c.wide_gap(16)
    c.lift()
    c.roller()
    c.gap(7)
    c.creature()
    c.spring_right(gap=20)
    c.stone()
    c.platform()
    c.cannon()
    c.wide_gap(15)
    c.chain(3)
    c.climb(mid_run=30)
    c.lift()
    c.moving_stars()
    c.wide_gap(16)
    c.hazard("EnemyTeren")
    c.platform()
    c.wide_gap(17)
    c.finish(88)


def level18(c):
    """Macaron Mesa: stones, rollers, bombs and lasers on the plateaus."""
    c.begin()
    c.spring_cliff(rise=6)
    c.stone()
    c.roller()
    c.chain(3)
    c.step(-6)
    c.powerup("Shield", n=10)
    c.laser_gate()
    c.chain(2, before=2)
    c.laser_hanging()
    c.cannon()
    c.spring_cliff(rise=6)
    c.roller()
    c.hazard("BombaMala")
    c.stone()
    c.step(-6)
    c.creature()
    c.wide_gap(14)
    c.bombs_hanging()
    c.laser_post()
    c.sky()
    c.roller()
    c.moving_stars()
    c.platform()
    c.laser_post()
    c.finish(90)


def level19(c):
    """Brittle Ridge: everything so far, one after the other, at full speed."""
    c.begin()
    c.creature()
    c.roller()
    c.wide_gap(14)
    c.cannon()
    c.chain(3)
    c.stone()
    c.platform()
    c.spring_right(gap=18)
    c.laser_post()
    c.lift()
    c.climb(mid_run=34, spider=True)
    c.moving_stars()
    c.hazard("EnemyTeren")
    c.gap(7)
    c.powerup("Shield", n=10)
    c.laser_gate()
    c.chain(3, before=2)
    c.tunnel([("run", 8), ("gap", 6), ("run", 8), ("hazard", "BombaMala"), ("run", 6)])
    c.cannon()
    c.spring_back()
    c.roller()
    c.stone()
    c.wide_gap(15)
    c.finish(94)


def level20(c):
    """Velmora Castle: the whole journey, up to the castle and the last
    spider at its gate."""
    c.begin()
    c.creature()
    c.wide_gap(14)
    c.roller()
    c.cannon()
    c.platform()
    c.chain(3)
    c.stone()
    c.spring_cliff()
    c.step(-6)
    c.powerup("Magnet")
    c.sky()
    c.laser_post()
    c.spring_right(gap=20)
    c.creature(kind="Fly")
    c.tunnel([("run", 8), ("gap", 6), ("run", 8), ("hazard", "EnemyTeren"), ("gap", 5),
              ("run", 8)])
    c.moving_stars()
    c.climb(mid_run=30, spider=True)
    c.powerup("Shield", n=10)
    c.laser_gate()
    c.chain(3, before=2)
    c.lift()
    c.platform()
    c.wide_gap(15)
    c.spider(n=20)
    c.hazard("BombaMala", before=8, after=12)
    c.gap(6)
    c.hazard("EnemyTeren", before=8, after=12)
    c.gap(6)
    c.finish(100)


LEVELS = [level01, level02, level03, level04, level05, level06, level07, level08, level09,
          level10, level11, level12, level13, level14, level15, level16, level17, level18,
          level19, level20]


def build(number):
    physics, props = tuning(number)
    course = Course(number, NAMES[number - 1], physics, props)
    course.pace = pace(number)
    LEVELS[number - 1](course)
    return course


TILESET = "ground.tsj"
MANIFEST = "make_levels.sha256"


def level_file(number):
    return f"level{number:02d}.tmj"


def every_file():
    return [TILESET] + [level_file(n) for n in range(1, len(LEVELS) + 1)]


def how_to_write(name):
    return "--tileset" if name == TILESET else f"--only {int(name[5:7])}"


def sha256(text):
    return hashlib.sha256(text.encode()).hexdigest()


def write_text(path, text):
    """Replaces the file whole: a map is never left half written."""
    temporary = path + ".tmp"
    with open(temporary, "w") as f:
        f.write(text)
    os.replace(temporary, path)


class Maps:
    """The maps' folder as the tool sees it: the files, and the record of
    what the tool last wrote to each (the manifest)."""

    def __init__(self, folder):
        self.folder = folder
        self.written = {}  # file name -> SHA-256 of what the tool last wrote there
        manifest = os.path.join(folder, MANIFEST)
        if os.path.exists(manifest):
            with open(manifest) as f:
                for line in f:
                    digest, _, name = line.strip().partition("  ")
                    if name:
                        self.written[name] = digest

    def path(self, name):
        return os.path.join(self.folder, name)

    def on_disk(self, name):
        if not os.path.exists(self.path(name)):
            return None
        with open(self.path(name)) as f:
            return f.read()

    def tool_text(self, name):
        """What the tool writes as `name` today."""
        if name == TILESET:
            width, height = tmj.png_size(self.path("ground.png"))
            return tmj.tileset_json(width, height)
        return tmj.map_json(build(int(name[5:7])))

    def state(self, name):
        """'missing'; 'current' (what the tool writes today); 'stale' (what
        the tool last wrote, but it would write it differently today); or
        'edited' (neither: changed in Tiled or by hand, so the map is the
        source now)."""
        text = self.on_disk(name)
        if text is None:
            return "missing"
        if text == self.tool_text(name):
            return "current"
        return "stale" if self.written.get(name) == sha256(text) else "edited"

    def write(self, names, force):
        """Writes `names`, all or none: a map edited since the tool wrote it
        stops the run unless `force`."""
        refused = [name for name in names if not force and self.state(name) == "edited"]
        for name in refused:
            print(f"{name} was edited since make_levels.py wrote it; not overwritten "
                  f"(--force overwrites it)")
        if refused:
            return 1
        os.makedirs(self.folder, exist_ok=True)
        for name in names:
            text = self.tool_text(name)
            write_text(self.path(name), text)
            self.written[name] = sha256(text)
            print(f"wrote {name}")
        write_text(self.path(MANIFEST),
                   "".join(f"{self.written[n]}  {n}\n" for n in sorted(self.written)))
        return 0

    def status(self):
        for name in every_file():
            what = self.state(name)
            if what == "missing":
                print(f"{name}: missing; {how_to_write(name)} writes it")
            elif what == "edited":
                print(f"{name}: edited since make_levels.py wrote it; the map is the source")
            elif what == "stale":
                print(f"{name}: the tool's own, but it would now write it differently; "
                      f"{how_to_write(name)} rewrites it")
            else:
                print(f"{name}: the tool's own, up to date")
        return 0

    def verify(self):
        failed = False
        for name in every_file():
            what = self.state(name)
            if what == "edited":
                print(f"{name}: edited since make_levels.py wrote it; not checked")
            elif what == "stale" or (what == "missing" and name in self.written):
                failed = True
                print(f"{name} is not what make_levels.py writes "
                      f"(python3 tools/levels/make_levels.py {how_to_write(name)})")
        return 1 if failed else 0


def level_numbers(text):
    """'3', '3,7': level numbers from 1 to 20."""
    numbers = []
    for part in text.split(","):
        if not part.isdigit() or not 1 <= int(part) <= len(LEVELS):
            raise argparse.ArgumentTypeError(
                f"expected level numbers from 1 to {len(LEVELS)}, got {part!r}")
        numbers.append(int(part))
    return numbers


def arguments(argv):
    parser = argparse.ArgumentParser(
        description="Writes, checks and play-tests the level maps in assets/levels.")
    parser.add_argument("--only", metavar="N", type=level_numbers, nargs="+", action="extend",
                        default=[], help="write these levels (3, 3,7 or 3 7; may be repeated)")
    parser.add_argument("--tileset", action="store_true", help="write the tileset ground.tsj")
    parser.add_argument("--force", action="store_true",
                        help="overwrite maps edited since the tool wrote them")
    parser.add_argument("--check", metavar="N", type=level_numbers, nargs="*",
                        help="play-test the maps as they are: these levels, the ones "
                             "written, or all")
    parser.add_argument("--verify", action="store_true",
                        help="fail when a map the tool owns is not what it writes")
    args = parser.parse_args(argv)
    args.only = sorted({n for group in args.only for n in group})
    if args.check is not None:
        args.check = sorted({n for group in args.check for n in group})
    return args


def main(argv, folder=OUT):
    args = arguments(argv)
    maps = Maps(folder)
    if args.verify:
        return maps.verify()
    names = ([TILESET] if args.tileset else []) + [level_file(n) for n in args.only]
    if names and maps.write(names, args.force) != 0:
        return 1
    if args.check is not None:
        return check(maps, args.check or args.only or list(range(1, len(LEVELS) + 1)))
    if not names:
        return maps.status()
    return 0


def check(maps, numbers):
    import playtest
    failed = False
    for n in numbers:
        path = maps.path(level_file(n))
        if not os.path.exists(path):
            failed = True
            print(f"level {n:2d} has no map: {path}")
            continue
        r = playtest.report(path)
        ok = r["won"] and r["candies"] > 100 and 45 <= r["length_seconds"] <= 120
        failed |= not ok
        print(f"level {n:2d} {r['name']:<17} {'won ' if r['won'] else 'LOST'} "
              f"{r['length_seconds']:5.1f} s long, run {r['seconds']:5.1f} s, "
              f"candies {r['candies']}/{r['candies_placed']}, stomps {r['stomps']}, "
              f"jumps {r['jumps']}, narrowest window {r['narrowest']} steps"
              + ("" if r["won"] else f", ended by {r['dead']} at x {r['at']}"))
        if len(numbers) == 1 or not r["won"]:
            for step, x, what, width in r["windows"]:
                print(f"    step {step:5d} x {x:6.1f}: {what:<12} window {width}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
