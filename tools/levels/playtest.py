"""Plays a level map the way the game does, to check that it is fair.

A small stand-in for the game's physics and contact rules, read from the
.tmj file itself: the character runs at the level's speed on the ground,
jumps (once more in the air), is thrown by springs and stomps, dies on a
flat wall face, a ceiling, a pit, a spiky thing, a roller, a cannon's star,
and, without the shield, on lasers and bombs. Moving hazards start as the
game starts them (cannons at 40, rollers at 20, stones at their distance,
spiders follow within 40).

`solve` searches for a winning run with the simple policy a player (or the
replay search) uses: run on, and where the run would end, try a jump at each
physics step before it, and an air jump after it when one jump is not
enough. For every place that needs a jump it reports the window of take-off
steps that work, so narrow spots show up.

This is a layout check, not the game: the real proof runs are replays of
the game itself.
"""

import bisect
import json
import math

from physics import (CANDY_RADIUS, CANNON_RANGE, MAGNET_CREATURE_SPEED, MAGNET_FAR_SPEED,
                     MAGNET_NEAR_DISTANCE, MAGNET_NEAR_SPEED, MAGNET_RANGE, POWER_SECONDS,
                     PROBE, RADIUS as R, ROLLER_RANGE, SPIDER_RANGE, SPIDER_SPEED,
                     SPRING_FORCE, SPRING_HEIGHT, SPRING_LOCK_SECONDS, SPRING_RIGHT_IMPULSE,
                     SPRING_RIGHT_SECONDS, SPRING_SPEED_RATE, STAR_SECONDS, STAR_SPEED, STEP,
                     STOMP_FORCE, STOMP_HEIGHT)

DEADLY = {"EnemyTeren": 0.6, "BombaMala": 0.6}


class Level:
    """The static part of a map: ground faces, objects, settings."""

    def __init__(self, path):
        with open(path) as f:
            doc = json.load(f)
        self.path = path
        self.width = doc["width"]
        self.height = doc["height"]
        props = {p["name"]: p["value"] for p in doc.get("properties", [])}
        self.name = props.get("name", "")
        self.speed = float(props.get("MaxSpeed", 8.0))
        self.jump_force = float(props.get("JumpForce", 1040.0))
        self.mass = float(props.get("mass", 2.5))
        self.world_gravity = float(props.get("gravity", -9.81))
        self.gravity = self.world_gravity * float(props.get("gravityScale", 1.0))
        ground = next(l for l in doc["layers"] if l["name"] == "Ground")
        data = ground["data"]
        w, h = self.width, self.height
        # solid[c][r]: column c, row r counted from the bottom.
        self.solid = [bytearray(h) for _ in range(w)]
        for i, gid in enumerate(data):
            if gid:
                c, top_row = i % w, i // w
                self.solid[c][h - 1 - top_row] = 1
        self._faces()
        objects = next(l for l in doc["layers"] if l["name"] == "Objects")["objects"]
        self.objects = [self._object(o) for o in objects]

    def jump_speed(self):
        return STEP * (self.jump_force / self.mass + self.gravity)

    def is_solid(self, c, r):
        return 0 <= c < self.width and 0 <= r < self.height and self.solid[c][r] == 1

    def _faces(self):
        """The outline of the ground as segments, merged along straight runs."""
        self.hsegs = {}  # column -> [(y, x0, x1, up)]
        self.vsegs = {}  # column -> [(x, y0, y1, facing_right)]
        w, h = self.width, self.height
        for r in range(h + 1):
            for up in (True, False):
                c = 0
                while c < w:
                    if self._hface(c, r, up):
                        c0 = c
                        while c < w and self._hface(c, r, up):
                            c += 1
                        seg = (float(r), float(c0), float(c), up)
                        for cc in range(c0 - 1, c + 1):
                            self.hsegs.setdefault(cc, []).append(seg)
                    else:
                        c += 1
        for c in range(w + 1):
            for right in (True, False):
                r = 0
                while r < h:
                    if self._vface(c, r, right):
                        r0 = r
                        while r < h and self._vface(c, r, right):
                            r += 1
                        seg = (float(c), float(r0), float(r), right)
                        for cc in (c - 1, c):
                            self.vsegs.setdefault(cc, []).append(seg)
                    else:
                        r += 1

    def _hface(self, c, r, up):
        # The top face of cell (c, r-1) or the bottom face of cell (c, r).
        if up:
            return self.is_solid(c, r - 1) and not self.is_solid(c, r)
        return self.is_solid(c, r) and not self.is_solid(c, r - 1)

    def _vface(self, c, r, right):
        # The right face of cell (c-1, r) or the left face of cell (c, r).
        if right:
            return self.is_solid(c - 1, r) and not self.is_solid(c, r)
        return self.is_solid(c, r) and not self.is_solid(c - 1, r)

    def _object(self, o):
        t = o.get("type") or o.get("class", "")
        w, h = o.get("width", 0) / 32, o.get("height", 0) / 32
        x = o["x"] / 32
        top = self.height - o["y"] / 32
        props = {p["name"]: p["value"] for p in o.get("properties", [])}
        if o.get("point"):
            cx, cy, bottom = x, top, top
        else:
            cx, cy, bottom = x + w / 2, top - h / 2, top - h
        return {"type": t, "x": cx, "y": cy, "w": w, "h": h, "bottom": bottom, "left": x,
                "props": props, "id": o["id"]}

    def ground_top_below(self, x, y):
        """The top of the highest ground at column x at or below y."""
        c = int(math.floor(x))
        if not 0 <= c < self.width:
            return -math.inf
        r = min(int(math.floor(y)), self.height - 1)
        while r >= 0:
            if self.solid[c][r] and not self.is_solid(c, r + 1):
                if r + 1 <= y + 1e-6:
                    return float(r + 1)
            r -= 1
        return -math.inf


class Thing:
    """A placed object with its state in a run."""

    __slots__ = ("kind", "x", "y", "r", "w", "h", "state", "t", "x0", "y0", "props", "id")

    def __init__(self, kind, x, y, r=0.0, w=0.0, h=0.0, props=None, oid=0):
        self.kind, self.x, self.y, self.r, self.w, self.h = kind, x, y, r, w, h
        self.state, self.t, self.x0, self.y0 = 0, 0.0, x, y
        self.props = props or {}
        self.id = oid

    def copy(self):
        c = Thing.__new__(Thing)
        for s in Thing.__slots__:
            setattr(c, s, getattr(self, s))
        return c


def candy_centres(level):
    """(object id, x, y) of every candy, a row's one by one."""
    centres = []
    for o in level.objects:
        if o["type"] == "Candy":
            centres.append((o["id"], o["x"], o["y"]))
        elif o["type"] == "CandyRow":
            n = o["props"]["count"]
            for i in range(n):
                x = o["left"] + (o["w"] * i / (n - 1) if n > 1 else o["w"] / 2)
                centres.append((o["id"], x, o["y"]))
    return centres


def candies_in_ground(level):
    """The candies whose circle overlaps a solid tile: nobody can take them."""
    buried = []
    r = CANDY_RADIUS
    for oid, x, y in candy_centres(level):
        cells = ((c, row) for c in range(int(math.floor(x - r)), int(math.floor(x + r)) + 1)
                 for row in range(int(math.floor(y - r)), int(math.floor(y + r)) + 1))
        if any(level.is_solid(c, row) and _overlap_circle_box(x, y, r, c + 0.5, row + 0.5, 1, 1)
               for c, row in cells):
            buried.append((oid, round(x, 2), round(y, 2)))
    return buried


def _overlap_circle_box(cx, cy, r, bx, by, bw, bh):
    px = min(max(cx, bx - bw / 2), bx + bw / 2)
    py = min(max(cy, by - bh / 2), by + bh / 2)
    return (cx - px) ** 2 + (cy - py) ** 2 < r * r


class Run:
    """One run through a level: the character and every moving or spent thing."""

    def __init__(self, level):
        self.level = level
        self.step_no = 0
        self.dead = None  # what ended the run
        self.won = False
        self.candies = 0
        self.stomps = 0
        start = next(o for o in level.objects if o["type"] == "PlayerStart")
        self.x, self.y = start["x"], start["y"]
        self.vx, self.vy = 0.0, 0.0
        self.force = 0.0
        self.grounded = False
        self.double = False
        self.spring_lock = 0.0
        self.spring_jump = False
        self.speedup = 0.0
        self.mode, self.mode_t = None, 0.0
        self.inside = set()
        self.max_x = self.x
        self.things = []
        self.candy_x = []
        for o in level.objects:
            self._add(o)
        self.things.sort(key=lambda t: t.x)
        self.keys = [t.x for t in self.things]
        self._owned = set(range(len(self.things)))
        self.movers = [i for i, t in enumerate(self.things) if t.kind in
                       ("Cannon", "Stone", "Roller", "Spider", "Platform", "Platform2",
                        "BombaRetaz", "PointEnemy", "Star")]

    def _add(self, o):
        k, x, y = o["type"], o["x"], o["y"]
        p = o["props"]
        add = self.things.append
        if k == "Candy":
            add(Thing("Candy", x, y, 0.5))
        elif k == "CandyRow":
            n = p["count"]
            x0 = o["left"]
            for i in range(n):
                add(Thing("Candy", x0 + (o["w"] * i / (n - 1) if n > 1 else o["w"] / 2), y, 0.5))
        elif k in ("Magnet", "Shield", "MovingStar"):
            add(Thing(k, x, y, 0.6 if k == "MovingStar" else 0.5))
        elif k in SPRING_FORCE or k == "SpringRight":
            base = o["bottom"]
            add(Thing(k, x, base + SPRING_HEIGHT / 2, 0, 1.2, SPRING_HEIGHT))
        elif k == "Finish":
            add(Thing(k, x, o["bottom"] + 3.0, 0, 1.0, 60.0))
        elif k in ("Enemy", "EnemyTeren"):
            kind = "PointEnemy" if p.get("layer") == "Point" else k
            add(Thing(kind, x, o["bottom"] + 0.6, 0.6))
        elif k == "Fly":
            add(Thing("Enemy", x, y, 0.6))
        elif k == "Cannon":
            add(Thing(k, x, y))
        elif k == "Stone":
            add(Thing(k, x, y, 1.1, props={"distance": p.get("distance", 40)}))
        elif k == "Roller":
            add(Thing(k, x, y, 1.0, props={"speed": p.get("rollDistance", 120.0) /
                                           p.get("rollSeconds", 10.0),
                                           "seconds": p.get("rollSeconds", 10.0)}))
        elif k == "Spider":
            add(Thing(k, x, y, 0.8))
        elif k == "BombaRetaz":
            add(Thing(k, x, y, 0.7))
        elif k == "BombaMala":
            add(Thing(k, x, y, 0.6))
        elif k == "Laser":
            add(Thing(k, x, y, 0, o["w"], o["h"]))
        elif k in ("Platform", "Platform2"):
            add(Thing(k, x, y, 0, o["w"], o["h"]))
        elif k in ("PlayerStart", "HintZone", "RestartCrate"):
            pass
        else:
            raise ValueError(f"{self.level.path}: unknown object type {k!r}")

    def copy(self):
        """A snapshot. Things are shared until one of the two runs changes
        one (copy on write), so both forget which things they own."""
        c = Run.__new__(Run)
        c.__dict__.update(self.__dict__)
        c.inside = set(self.inside)
        c.things = list(self.things)
        c._owned = set()
        self._owned = set()
        return c

    def _mut(self, i):
        if i not in self._owned:
            self.things[i] = self.things[i].copy()
            self._owned.add(i)
        return self.things[i]

    # ---- the step

    def step(self, jump=False):
        if self.dead or self.won:
            return
        lv = self.level
        self.step_no += 1
        self._probes()
        if self.dead:
            return
        if self.grounded:
            self.double = False
        # As in the game: a launch under way takes no jump.
        if jump and not self.spring_jump:
            if self.grounded:
                self._jump()
            elif not self.double:
                self.double = True
                self._jump()
        if self.grounded and not self.spring_jump and self.speedup <= 0:
            self.vx = lv.speed
        # Timers.
        if self.spring_lock > 0:
            self.spring_lock -= STEP
            if self.spring_lock <= 1e-9:
                self.spring_jump = False
                self.double = True
        if self.speedup > 0:
            self.speedup -= STEP
            if self.speedup <= 1e-9:
                self.vx = lv.speed
        if self.mode:
            self.mode_t -= STEP
            if self.mode_t <= 0:
                self.mode = None
        self._move_things()
        self.vy += STEP * (lv.gravity + self.force / lv.mass)
        self.force = 0.0
        self._integrate()
        if self.dead:
            return
        # The game ends the run at -20; nothing stands below the map's
        # bottom edge, so a fall below it is already lost.
        if self.y < 0.0:
            self.dead = "fell"
            return
        self._triggers()
        self.max_x = max(self.max_x, self.x)

    def _jump(self):
        self.vy = 0.0
        self.force += self.level.jump_force

    def _probes(self):
        if self._overlaps_ground(self.x, self.y + R, PROBE):
            self.dead = "ceiling"
            return
        self.grounded = self._overlaps_ground(self.x, self.y - R, PROBE)

    def _overlaps_ground(self, px, py, r):
        lv = self.level
        for c in range(int(math.floor(px - r)), int(math.floor(px + r)) + 1):
            for rr in range(int(math.floor(py - r)), int(math.floor(py + r)) + 1):
                if lv.is_solid(c, rr) and _overlap_circle_box(px, py, r, c + 0.5, rr + 0.5, 1, 1):
                    return True
        for i in self.movers:
            t = self.things[i]
            if t.kind in ("Platform", "Platform2") and _overlap_circle_box(px, py, r, t.x, t.y,
                                                                           t.w, t.h):
                return True
        return False

    def _integrate(self):
        dist = max(abs(self.vx), abs(self.vy)) * STEP
        n = max(1, int(math.ceil(dist / 0.1)))
        for _ in range(n):
            self.x += self.vx * STEP / n
            self.y += self.vy * STEP / n
            for _ in range(3):
                if not self._resolve():
                    break
                if self.dead:
                    return

    def _contacts(self):
        """(depth, nx, ny, kind) for every face or corner the circle is in."""
        lv = self.level
        cx, cy = self.x, self.y
        found = []
        c = int(math.floor(cx))
        seen = set()
        for cc in (c - 1, c, c + 1):
            for seg in lv.hsegs.get(cc, ()):
                if seg in seen:
                    continue
                seen.add(seg)
                y, x0, x1, up = seg
                if (cy >= y) != up:
                    continue
                px = min(max(cx, x0), x1)
                self._contact(found, cx, cy, px, y, "end" if px in (x0, x1) else "h")
            for seg in lv.vsegs.get(cc, ()):
                if seg in seen:
                    continue
                seen.add(seg)
                x, y0, y1, right = seg
                if (cx >= x) != right:
                    continue
                py = min(max(cy, y0), y1)
                self._contact(found, cx, cy, x, py, "end" if py in (y0, y1) else "v")
        for i in self.movers:
            t = self.things[i]
            if t.kind not in ("Platform", "Platform2"):
                continue
            bx0, bx1 = t.x - t.w / 2, t.x + t.w / 2
            by0, by1 = t.y - t.h / 2, t.y + t.h / 2
            if cx < bx0 - 1 or cx > bx1 + 1 or cy < by0 - 1 or cy > by1 + 1:
                continue
            if bx0 < cx < bx1 and by0 < cy < by1:
                # The centre inside: the platform came up under the player.
                found.append((R + by1 - cy, 0.0, 1.0, "h"))
                continue
            px = min(max(cx, bx0), bx1)
            py = min(max(cy, by0), by1)
            if px in (bx0, bx1) and py in (by0, by1):
                kind = "end"
            elif px in (bx0, bx1):
                # Only the lifting platform's sides kill, as the ground's do.
                kind = "v" if t.kind == "Platform2" else "side"
            else:
                kind = "h"
            self._contact(found, cx, cy, px, py, kind)
        return found

    @staticmethod
    def _contact(found, cx, cy, px, py, kind):
        dx, dy = cx - px, cy - py
        d2 = dx * dx + dy * dy
        if d2 >= R * R:
            return
        d = math.sqrt(d2)
        if d < 1e-9:
            found.append((R, 0.0, 1.0, kind))
            return
        found.append((R - d, dx / d, dy / d, kind))

    def _resolve(self):
        found = self._contacts()
        if not found:
            return False
        depth, nx, ny, kind = max(found)
        if kind == "v":
            self.dead = "wall"
            return True
        self.x += nx * depth
        self.y += ny * depth
        dot = self.vx * nx + self.vy * ny
        if dot < 0:
            self.vx -= dot * nx
            self.vy -= dot * ny
        return True

    # ---- moving things

    def _move_things(self):
        for i in self.movers:
            t = self.things[i]
            k = t.kind
            dx, dy = t.x - self.x, t.y - self.y
            near = math.sqrt(dx * dx + dy * dy)
            if k == "Cannon":
                if t.state == 0 and near < CANNON_RANGE:
                    t = self._mut(i)
                    t.state = 1
                    star = Thing("Star", t.x, t.y, 0.5)
                    star.t = STAR_SECONDS
                    self.things.append(star)
                    self._owned.add(len(self.things) - 1)
                    self.movers = self.movers + [len(self.things) - 1]
            elif k == "Star":
                if t.t > 0:
                    t = self._mut(i)
                    t.x -= STAR_SPEED * STEP
                    t.t -= STEP
            elif k == "Stone":
                if t.state == 0 and near < t.props["distance"]:
                    t = self._mut(i)
                    t.state = 1
                if t.state == 1:
                    t = self._mut(i)
                    t.t += self.level.world_gravity * STEP  # vertical speed
                    t.y += t.t * STEP
                    top = self.level.ground_top_below(t.x, t.y - 1.0 + 0.5)
                    if t.y - 1.0 <= top:
                        t.y = top + 1.0
                        t.state = 2
                    if t.y < -30:
                        t.state = 2
            elif k == "Roller":
                if t.state == 0 and near < ROLLER_RANGE:
                    t = self._mut(i)
                    t.state = 1
                if t.state == 1 and t.t < t.props["seconds"]:
                    t = self._mut(i)
                    t.x -= t.props["speed"] * STEP
                    t.t += STEP
            elif k == "Spider":
                if near < SPIDER_RANGE:
                    t = self._mut(i)
                    move = SPIDER_SPEED * STEP
                    t.x += max(-move, min(move, self.x - t.x))
            elif k == "PointEnemy":
                if t.state == 0 and near < MAGNET_RANGE:
                    t = self._mut(i)
                    move = MAGNET_CREATURE_SPEED * STEP
                    if near <= move:
                        t.x, t.y = self.x, self.y
                    else:
                        t.x -= dx / near * move
                        t.y -= dy / near * move
            elif k in ("Platform", "Platform2"):
                if t.state == 1:
                    t = self._mut(i)
                    t.t += STEP
                    phase = (t.t % 4.0) / 2.0
                    f = phase if phase <= 1.0 else 2.0 - phase
                    if k == "Platform":
                        t.x = t.x0 + 8.0 * f
                    else:
                        t.y = t.y0 + 6.0 * f
            elif k == "BombaRetaz":
                if t.state == 1:
                    t = self._mut(i)
                    t.t += STEP
                    if 0.2 <= t.t < 0.6 and self.mode != "Shield":
                        if near < 1.5 + R:
                            self.dead = "blast"
                    if t.t >= 0.6:
                        t.state = 2

    # ---- contacts with triggers

    def _triggers(self):
        lo = bisect.bisect_left(self.keys, self.x - 4.0)
        hi = bisect.bisect_right(self.keys, self.x + 4.0)
        now = set()
        for i in list(range(lo, hi)) + [m for m in self.movers if m < lo or m >= hi]:
            t = self.things[i]
            if t.state == -1:
                continue
            if t.w > 0:
                hit = _overlap_circle_box(self.x, self.y, R, t.x, t.y, t.w, t.h)
                if t.kind in ("Platform", "Platform2"):
                    hit = _overlap_circle_box(self.x, self.y, R + 0.12, t.x, t.y, t.w, t.h)
            elif t.r > 0:
                hit = (self.x - t.x) ** 2 + (self.y - t.y) ** 2 < (R + t.r) ** 2
            else:
                hit = False
            if hit:
                now.add(i)
                if i not in self.inside:
                    self._touch(i)
                    if self.dead or self.won:
                        return
        if self.mode == "Magnet":
            self._magnet()
        self.inside = now

    def _touch(self, i):
        t = self.things[i]
        k = t.kind
        shield = self.mode == "Shield"
        if k == "Candy":
            self._mut(i).state = -1
            self.candies += 1
        elif k in ("Enemy", "PointEnemy"):
            if self.grounded and not shield:
                self.dead = "creature"
                return
            self._mut(i).state = -1
            self.stomps += 1
            self._spring_jump(t.y + STOMP_HEIGHT, STOMP_FORCE, 1.0)
        elif k in DEADLY or k in ("Stone", "Roller", "Spider", "Star"):
            self.dead = k
        elif k in ("Magnet", "Shield"):
            self._mut(i).state = -1
            self.mode, self.mode_t = k, POWER_SECONDS
        elif k == "Finish":
            self.won = True
        elif k == "SpringRight":
            self.speedup = SPRING_RIGHT_SECONDS
            self.vx += SPRING_RIGHT_IMPULSE / self.level.mass
        elif k in SPRING_FORCE:
            if k == "SpringBack":
                self.dead = "turned back"  # loops until jumped: the search must jump it
                return
            self._spring_jump(t.y + SPRING_HEIGHT / 2, SPRING_FORCE[k], SPRING_SPEED_RATE[k])
        elif k == "Laser":
            if not shield:
                self.dead = "laser"
                return
            self._mut(i).state = -1
        elif k == "BombaRetaz":
            if not shield:
                self._mut(i).state = 1
        elif k == "MovingStar":
            self._mut(i).state = -1
        elif k in ("Platform", "Platform2"):
            if t.state == 0:
                self._mut(i).state = 1

    def _spring_jump(self, y, force, rate):
        if self.spring_jump:
            return
        self.y = y
        self.spring_jump = True
        self.double = True
        self.vx *= rate
        self.vy = 0.0
        self.force = force
        self.grounded = False
        self.spring_lock = SPRING_LOCK_SECONDS

    def _magnet(self):
        lo = bisect.bisect_left(self.keys, self.x - MAGNET_RANGE - 5)
        hi = bisect.bisect_right(self.keys, self.x + MAGNET_RANGE + 5)
        for i in range(lo, hi):
            t = self.things[i]
            if t.kind != "Candy" or t.state == -1:
                continue
            dx, dy = self.x - t.x, self.y - t.y
            d = math.sqrt(dx * dx + dy * dy)
            if d >= MAGNET_RANGE:
                continue
            speed = MAGNET_NEAR_SPEED if d < MAGNET_NEAR_DISTANCE else MAGNET_FAR_SPEED
            t = self._mut(i)
            move = speed * STEP
            if d <= move + R + t.r:
                t.state = -1
                self.candies += 1
            else:
                t.x += dx / d * move
                t.y += dy / d * move


# ---- the search


def _play(run, jumps, limit, stop_x=None):
    """Steps `run` on until it ends or `limit` steps have passed; `jumps`
    holds the step numbers at which to press jump. Keeps a copy of the run
    at every step in `trail` (before that step)."""
    trail = []
    end = run.step_no + limit
    while not run.dead and not run.won and run.step_no < end:
        if stop_x is not None:
            if run.x >= stop_x:
                break
        else:
            trail.append(run.copy())
        run.step(run.step_no + 1 in jumps)
    return trail


def _survives(start, jumps, until_x, limit):
    run = start.copy()
    _play(run, jumps, limit, until_x)
    return run.won or (not run.dead and run.x >= until_x)


def solve(level, max_steps=12000, look_back=110, past=10.0):
    """A winning run found by trying jumps before each place the run ends.
    Returns (run, jumps, windows): windows lists (step, x, what, width) for
    every place that needed a jump, width being how many take-off steps work.
    A jump counts when the run gets `past` units beyond where it ended; when
    a later place has no answer, the search goes back one place and tries
    the other take-off steps of its window."""
    stack = []  # (run before the choice, jumps before, committed, choices left, windows so far)
    run = Run(level)
    jumps, committed, windows = frozenset(), 0, []
    budget = 60000
    while True:
        trail = _play(run, jumps, max_steps - run.step_no)
        if run.won or run.step_no >= max_steps:
            return run, set(jumps), windows
        what, death_step, death_x = run.dead, run.step_no, run.x
        first_step = trail[0].step_no
        choices = []
        for air in (False, True):
            good = []
            for j in range(max(committed + 1, death_step - look_back, first_step + 1),
                           death_step + 1):
                base = trail[j - 1 - first_step]
                if air:
                    # The air jump from the top of the jump outwards; the first that works.
                    top = int(level.jump_speed() / -level.gravity / STEP)
                    delays = sorted(range(6, 90, 2), key=lambda d: abs(d - top))
                    options = [frozenset([j, j + d]) for d in delays]
                else:
                    options = [frozenset([j])]
                for o in options:
                    budget -= 1
                    if _survives(base, jumps | o, death_x + past, 800):
                        good.append((j, o))
                        break
            if good:
                choices = _ordered(good)
                break
        if choices and budget > 0:
            (j, option, width), rest = choices[0], choices[1:]
            base = trail[j - 1 - first_step]
            stack.append((base, jumps, committed, rest, windows, what))
            windows = windows + [(j, base.x, what, width)]
            jumps = jumps | option
            committed = max(option)
            run = base.copy()
            continue
        # No way on from here: take the next choice of an earlier place.
        while stack and not stack[-1][3]:
            stack.pop()
        if not stack or budget <= 0:
            return run, set(jumps), windows + [(death_step, death_x, what, 0)]
        base, before, was, rest, old_windows, old_what = stack.pop()
        (j, option, width), rest = rest[0], rest[1:]
        stack.append((base, before, was, rest, old_windows, old_what))
        windows = old_windows + [(j, base.x, old_what, width)]
        jumps = before | option
        committed = max(option)
        run = base.copy()


def _ordered(good):
    """Working take-off steps, best first: the middle of the longest run of
    consecutive ones, then the rest of that run from its middle outwards,
    then the other runs."""
    runs, cur = [], [good[0]]
    for g in good[1:]:
        if g[0] == cur[-1][0] + 1:
            cur.append(g)
        else:
            runs.append(cur)
            cur = [g]
    runs.append(cur)
    runs.sort(key=len, reverse=True)
    ordered = []
    for r in runs:
        mid = len(r) // 2
        order = sorted(range(len(r)), key=lambda i: abs(i - mid))
        # Every fourth step is enough to find another way.
        ordered += [(r[i][0], r[i][1], len(r)) for n, i in enumerate(order) if n % 4 == 0]
    return ordered


def report(path):
    level = Level(path)
    run, jumps, windows = solve(level)
    start = next(o for o in level.objects if o["type"] == "PlayerStart")
    finish = next(o for o in level.objects if o["type"] == "Finish")
    total = sum(o["props"].get("count", 1) for o in level.objects
                if o["type"] in ("Candy", "CandyRow"))
    return {
        "name": level.name,
        "won": run.won,
        "dead": run.dead,
        "at": round(run.x, 1),
        "seconds": round(run.step_no * STEP, 1),
        "length_seconds": round((finish["x"] - start["x"]) / level.speed, 1),
        "candies": run.candies,
        "candies_placed": total,
        "stomps": run.stomps,
        "jumps": len(jumps),
        "windows": windows,
        "narrowest": min((w[3] for w in windows), default=None),
        "buried": candies_in_ground(level),
    }
