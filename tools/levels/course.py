"""A level described as a sequence of sections, laid out from left to right.

A Course keeps a cursor: the x where the next section starts and the height
of the ground there. Each section adds ground columns (solid from the map's
bottom up to their top), floating ledges, and objects, and moves the cursor.
World units: 1 tile = 1 unit, x to the right, y up, y = 0 at the map's bottom.

Sections keep the run forgiving: each hazard sits on flat ground with a run
before it long enough to time a jump and a clear run after it long enough to
land, including the long flight that a stomp or a spring gives.
"""

import math

from physics import RADIUS, SPRING_FORCE, SPRING_HEIGHT, SPRING_RIGHT_IMPULSE, \
    SPRING_SPEED_RATE, STOMP_FORCE, STOMP_HEIGHT, Physics

BASE = 3  # the usual ground top
ROW = 1.0  # candy rows on the ground float this high above it, where the runner takes them
SPACING = 1.6  # between candies in a row
ROW_MOST = 4  # candies in the row of one flat run
ARC_EVERY = 0.25  # seconds of flight between candies on an arc
START_X = 4
AFTER_FINISH = 40


class Course:
    def __init__(self, number, name, physics, props, base=BASE):
        self.number = number
        self.name = name
        self.physics = physics
        self.props = props  # map properties beyond the physics
        self.x = 0
        self.h = base
        self.cols = []  # ground top of each column; 0 is a pit
        self.ledges = []  # (x0, x1, bottom, top): floating ground
        self.objects = []
        self.start = None
        # Later levels leave less room after each thing: the flat run that
        # follows a section is this much of its full length.
        self.pace = 1.0
        self.finish_x = None
        self.extra_height = 0  # map rows wanted above everything placed

    # ---- ground

    def ground(self, n, top=None):
        top = self.h if top is None else top
        self.cols.extend([top] * n)
        self.x += n
        self.h = top

    def pit(self, n):
        self.cols.extend([0] * n)
        self.x += n

    def ledge(self, x0, x1, top, thickness=2):
        self.ledges.append((x0, x1, top - thickness, top))

    # ---- objects (world units)

    def rect(self, kind, cx, cy, w, h, **props):
        self.objects.append({"type": kind, "shape": "rect", "x": cx, "y": cy, "w": w, "h": h,
                             "props": props})

    def point(self, kind, x, y, **props):
        self.objects.append({"type": kind, "shape": "point", "x": x, "y": y, "w": 0, "h": 0,
                             "props": props})

    def standing(self, kind, x, base, w, h, **props):
        """An object standing on `base` (its rectangle's bottom edge)."""
        self.rect(kind, x, base + h / 2, w, h, **props)

    def candy(self, x, y):
        self.point("Candy", x, y)

    def row(self, x0, n, y, spacing=SPACING):
        if n <= 0:
            return
        if n == 1:
            self.candy(x0, y)
            return
        width = (n - 1) * spacing
        self.rect("CandyRow", x0 + width / 2, y, width, 1.0, count=("int", n))

    def candy_line(self, x0, x1, y, spacing=2.0):
        """A row filling [x0, x1]."""
        n = int(math.floor((x1 - x0) / spacing + 1e-9)) + 1
        self.row(x0, n, y, spacing)

    def arc(self, x0, y0, force=None, vx=None, every=0.2, skip_below=0.7, limit=None, ground=None):
        """Candies on the path of a launch from (x0, y0): a jump by default."""
        p = self.physics
        force = p.jump_force if force is None else force
        vx = p.speed if vx is None else vx
        ground = y0 - RADIUS if ground is None else ground
        next_t = every
        placed = 0
        for t, dx, y in p.flight(force, vx, y0):
            if t + 1e-9 < next_t:
                continue
            next_t += every
            if y - RADIUS < ground + skip_below:
                if dx > 1.0:
                    break
                continue
            self.candy(x0 + dx, y)
            placed += 1
            if limit is not None and placed >= limit:
                break

    # ---- flat runs

    def run(self, n, candies="row", y=ROW):
        """Flat ground; candies in a short row in its middle ("row"), up where
        only a jump takes them ("high"), both ("double"), in a low wave, or none."""
        x0 = self.x
        self.ground(n)
        if candies in ("row", "double"):
            self.middle_row(x0, n, self.h + y)
        if candies in ("high", "double"):
            self.middle_row(x0, n, self.h + 3.2, spacing=2.0)
        if candies == "wave":
            count = min(ROW_MOST + 2, int((n - 3) / SPACING) + 1)
            first = x0 + (n - (count - 1) * SPACING) / 2
            for i in range(count):
                self.candy(first + i * SPACING, self.h + y + 0.9 * (1 - math.cos(i * 0.8)) / 2)

    def middle_row(self, x0, n, y, spacing=SPACING, most=ROW_MOST):
        count = min(most, int((n - 3) / spacing) + 1)
        if count <= 0:
            return
        self.row(x0 + (n - (count - 1) * spacing) / 2, count, y, spacing)

    def runout(self, n, candies="row"):
        """A flat run after a section: shortened by the level's pace, but
        never under a second of running."""
        least = int(math.ceil(max(8.0, self.physics.speed)))
        self.run(max(least, int(round(n * self.pace))), candies)

    def begin(self, n=24):
        self.ground(n)
        self.start = (START_X, self.h + 1.0)
        self.point("PlayerStart", START_X, self.h + 1.0)
        self.candy_line(10.0, n - 1.5, self.h + ROW)

    def finish(self, seconds=None, run=16):
        """The finish line after a last flat run; with `seconds`, the run is
        made long enough for the level to last that long at its speed."""
        if seconds is not None:
            wanted = self.start[0] + seconds * self.physics.speed - 0.5
            run = max(run, int(round(wanted - self.x)))
        x0 = self.x
        self.ground(run + AFTER_FINISH)
        self.middle_row(x0, run - 2, self.h + ROW, most=2 * ROW_MOST)
        self.finish_x = x0 + run + 0.5
        self.standing("Finish", self.finish_x, self.h, 1.0, 6.0)

    # ---- what the player jumps

    def takeoff_for(self, width):
        """Where a jump over `width` units of danger ahead starts, so the
        flight is centred on it."""
        return self.x - (self.physics.jump_length() - width) / 2

    def gap(self, width, land=12, candies=True):
        if candies:
            self.arc(self.takeoff_for(width), self.h + RADIUS, every=ARC_EVERY)
        self.pit(width)
        self.runout(land)

    def wide_gap(self, width, land=14):
        """A gap too wide for one jump: jump, and jump again at the top."""
        flight = self.physics.double_flight(self.h + RADIUS)
        reach = flight[-1][1]
        take = self.x - (reach - width) / 2
        for i, (_, dx, y) in enumerate(flight):
            if i % 9 == 4 and y - RADIUS > self.h + 0.7:
                self.candy(take + dx, y)
        self.pit(width)
        self.runout(land)

    def step(self, rise, land=12):
        """The ground rises by `rise` (a jump clears it) or falls by -rise."""
        if rise > 0:
            # Take off early enough to be well above the edge.
            take = self.x - 0.45 * self.physics.jump_length()
            self.arc(take, self.h + RADIUS, every=ARC_EVERY)
        self.h += rise
        self.runout(land)

    def hazard(self, kind, before=6, after=16, arc=True, **props):
        """Something on the ground that a jump clears: a spiky creature, a
        bomb, a low laser ..."""
        self.run(before, candies="none")
        x = self.x
        if arc:
            self.arc(self.takeoff_for(1.2) + 0.6, self.h + RADIUS, every=ARC_EVERY)
        self.ground(2)
        self.place_hazard(kind, x + 1.0, **props)
        self.runout(after)
        return x + 1.0

    def place_hazard(self, kind, x, **props):
        h = self.h
        if kind in ("Enemy", "EnemyTeren"):
            self.standing(kind, x, h, 1.2, 1.2, **props)
        elif kind == "Fly":
            self.rect("Fly", x, h + 1.0, 1.2, 1.2)
        elif kind == "BombaMala":
            self.rect("BombaMala", x, h + 0.6, 1.2, 1.2)
        elif kind == "BombaRetaz":
            self.rect("BombaRetaz", x, h + 0.7, 1.4, 1.4)
        elif kind == "Laser":
            self.standing("Laser", x, h, 0.4, 2.0)
        elif kind == "MovingStar":
            self.rect("MovingStar", x, h + 1.0, 1.2, 1.2)
        else:
            raise ValueError(kind)

    def stomp_length(self, kind="Enemy"):
        """How far a stomp throws the player before they land again."""
        lift = (1.0 if kind == "Fly" else 0.6) + STOMP_HEIGHT
        x, _ = self.physics.landing(STOMP_FORCE, self.physics.speed, self.h + lift, self.h)
        return x

    def creature(self, before=8, after=None, kind="Enemy", **props):
        """A creature to stomp: a stomp throws the player high and far, so
        the run after it is long and clear, with candies along the throw."""
        self.run(before, candies="none")
        x = self.x + 1.0
        self.arc(self.takeoff_for(1.2) + 1.0, self.h + RADIUS, every=ARC_EVERY, limit=5)
        self.ground(2)
        self.place_hazard(kind, x, **props)
        enemy_y = self.h + (1.0 if kind == "Fly" else 0.6)
        self.arc(x + 1.5, enemy_y + STOMP_HEIGHT, force=STOMP_FORCE, every=0.3, skip_below=2.5,
                 ground=self.h)
        if after is None:
            after = int(math.ceil(self.stomp_length(kind))) + max(3, round(8 * self.pace))
        self.run(after)

    def chain(self, count, before=6, after=16):
        """Chain bombs side by side: one jump over them all."""
        self.run(before, candies="none")
        x = self.x
        width = 1.3 * count
        self.arc(self.takeoff_for(width), self.h + RADIUS, every=ARC_EVERY)
        self.ground(int(math.ceil(width)) + 1)
        for i in range(count):
            self.place_hazard("BombaRetaz", x + 0.9 + 1.3 * i)
        self.runout(after)

    def crowd(self, count, before=6):
        """Creatures side by side: the first stomp throws the player over the
        rest; under the shield even running into them stomps them."""
        self.run(before, candies="none")
        x = self.x + 1.0
        self.arc(self.takeoff_for(1.2) + 1.0, self.h + RADIUS, every=ARC_EVERY, limit=5)
        self.ground(int(2.5 * count) + 1)
        for i in range(count):
            self.place_hazard("Enemy", x + 2.5 * i)
        self.arc(x + 1.5, self.h + 0.6 + STOMP_HEIGHT, force=STOMP_FORCE, every=0.3,
                 skip_below=2.5, ground=self.h)
        self.run(int(math.ceil(self.stomp_length())) + 8 - int(2.5 * count))

    def tunnel(self, parts, clearance=6, thickness=3):
        """A stretch under a ceiling `clearance` above the ground: room for a
        jump, not for the air jump."""
        x0 = self.x
        for kind, arg in parts:
            if kind == "run":
                self.run(arg)
            elif kind == "gap":
                self.gap(arg, land=8)
            elif kind == "hazard":
                self.hazard(arg, before=6, after=8)
        self.ledge(x0, self.x, self.h + clearance + thickness, thickness)

    # ---- springs

    def spring(self, kind, x, base):
        self.standing(kind, x, base, 1.2, SPRING_HEIGHT)

    def spring_arc(self, kind, x, base, every=0.25, skip_below=1.5, vx=None, limit=None):
        p = self.physics
        vx = p.speed * SPRING_SPEED_RATE[kind] if vx is None else vx
        self.arc(x, base + SPRING_HEIGHT, force=SPRING_FORCE[kind], vx=vx, every=every,
                 skip_below=skip_below, ground=base, limit=limit)

    def spring_cliff(self, rise=6, before=6, top_run=None):
        """A "Spring" before a cliff: the launch lands the player on top. A
        jump and an air jump just clear a cliff of 6 too, for one who jumps
        the spring."""
        self.run(before, candies="none")
        x = self.x + 1.0
        self.ground(8)
        self.spring("Spring", x, self.h)
        self.spring_arc("Spring", x, self.h, limit=9)
        land = self.physics.landing(SPRING_FORCE["Spring"], self.physics.speed,
                                    self.h + SPRING_HEIGHT, self.h + rise)
        self.h += rise
        if top_run is None:
            top_run = int(math.ceil(x + land[0] - self.x)) + 10
        self.run(top_run)
        return x

    def spring_right(self, gap=16, before=6, land=20):
        """A "SpringRight" boost and a gap that the boosted jump clears."""
        self.run(before, candies="none")
        x = self.x + 1.0
        self.ground(8)
        self.spring("SpringRight", x, self.h)
        boost = SPRING_RIGHT_IMPULSE / self.physics.mass
        boosted = Physics(self.physics.speed + boost, self.physics.jump_force, self.physics.mass,
                          self.physics.world_gravity, self.physics.gravity_scale)
        take = self.x - (boosted.jump_length() - gap) / 2
        saved, self.physics = self.physics, boosted
        self.arc(take, self.h + RADIUS, every=0.15)
        self.physics = saved
        self.pit(gap)
        self.runout(land)

    def spring_back(self, before=18, after=16):
        """A "SpringBack" throws the player back: jump over it."""
        self.run(before)
        x = self.x + 1.0
        self.arc(self.takeoff_for(1.2) + 1.0, self.h + RADIUS, every=ARC_EVERY)
        self.ground(2)
        self.spring("SpringBack", x, self.h)
        self.runout(after)

    def spring_down(self, n=24, height=2.4):
        """A "SpringDown" hanging over the run: a jump into it is pushed back
        down (harmless here, over solid ground)."""
        x0 = self.x
        self.run(n)
        self.spring("SpringDown", x0 + n / 2, self.h + height)
        self.candy_line(x0 + n / 2 + 1.0, x0 + n - 2.0, self.h + height + 1.4, 2.0)

    def sky(self, before=6, after=40):
        """A "SpringUp2" launch into the top camera band: a column of candies
        up and down, then a long landing run."""
        self.run(before, candies="none")
        x = self.x + 1.0
        self.spring("SpringUp2", x, self.h)
        self.spring_arc("SpringUp2", x, self.h, every=0.45, skip_below=4.0)
        land = self.physics.landing(SPRING_FORCE["SpringUp2"],
                                    self.physics.speed * SPRING_SPEED_RATE["SpringUp2"],
                                    self.h + SPRING_HEIGHT, self.h)
        top = self.physics.apex(SPRING_FORCE["SpringUp2"], self.h + SPRING_HEIGHT)
        self.extra_height = max(self.extra_height, int(math.ceil(top)) + 4)
        n = int(math.ceil(land[0])) + after
        self.ground(n, self.h)
        # The end of the landing run.
        self.middle_row(x + land[0], n - land[0], self.h + ROW)

    def _edge_and_landing(self, kind, x, base, top, margin=1.5):
        """For a launch by spring `kind` at x standing on `base`: the first
        whole x where the rising player is `margin` clear above `top` (where a
        ledge at that height may begin) and where they land on it."""
        p = self.physics
        vx = p.speed * SPRING_SPEED_RATE[kind]
        edge = None
        for _, dx, y in p.flight(SPRING_FORCE[kind], vx, base + SPRING_HEIGHT):
            if y - RADIUS >= top + margin:
                edge = int(math.ceil(x + dx + RADIUS))
                break
        if edge is None:
            raise ValueError(f"a {kind} from {base} does not reach {top + margin}")
        land, _ = p.landing(SPRING_FORCE[kind], vx, base + SPRING_HEIGHT, top)
        return edge, x + land

    def climb(self, before=6, low=14, low_after=12, mid_run=40, spider=False, drop_run=24):
        """Up through the camera's bands: a "Spring" onto a ledge in the band
        above 20, a "SpringUp" from it onto a ledge in the band above 45, a
        run along the top, and the drop back down to the ground. The ground
        below goes on all the way, so a missed spring costs only candies."""
        p = self.physics
        g = self.h
        self.run(before, candies="none")
        x = self.x + 1.0
        self.spring("Spring", x, g)
        self.spring_arc("Spring", x, g, limit=7)
        lx0, land = self._edge_and_landing("Spring", x, g, low)
        ux = int(math.ceil(land)) + low_after
        lx1 = ux + 4
        self.ledge(lx0, lx1, low)
        self.candy_line(land + 2.0, ux - 2.0, low + ROW, 2.5)
        self.spring("SpringUp", ux, low)
        self.spring_arc("SpringUp", ux, low, every=0.3, skip_below=2.0, limit=9)
        mid = int(math.floor(p.apex(SPRING_FORCE["SpringUp"], low + SPRING_HEIGHT))) - 4
        mx0, land2 = self._edge_and_landing("SpringUp", ux, low, mid)
        mx1 = int(math.ceil(land2)) + mid_run
        self.ledge(mx0, mx1, mid)
        self.candy_line(land2 + 2.0, mx1 - 1.5, mid + ROW, 2.5)
        if spider:
            self.rect("Spider", land2 + mid_run * 0.6, mid + 6.7, 1.6, 1.6)
        self.extra_height = max(self.extra_height, mid + 14)
        # Candies down the drop.
        self.arc(mx1 + 0.5, mid + RADIUS, force=0.0, every=0.25, skip_below=2.0, ground=g)
        fall, _ = p.landing(0.0, p.speed, mid + RADIUS, g)
        end = mx1 + fall + drop_run
        self.ground(int(math.ceil(end - self.x)), g)
        self.middle_row(mx1 + fall, end - mx1 - fall, g + ROW)
        return mid

    # ---- power-ups, zones and moving things

    def powerup(self, kind, n=24, cloud=True):
        """A magnet or shield on the run, taken by running through it."""
        x0 = self.x
        self.ground(n)
        self.rect(kind, x0 + 4, self.h + 0.8, 1.0, 1.0)
        if kind == "Magnet" and cloud:
            # Candies up high that only the magnet brings in.
            for i in range(8):
                self.candy(x0 + 10 + 2.0 * i, self.h + 6.5 + (i % 2))
        self.candy_line(x0 + 7.0, x0 + n - 1.5, self.h + ROW)

    def hint(self, kind, x=None):
        x = self.x + 1.0 if x is None else x
        self.rect("HintZone", x, self.h + 5.0, 2.0, 10.0, MyHintType=("string", kind))

    def moving_stars(self, n=26, count=3):
        x0 = self.x
        self.run(n)
        for i in range(count):
            self.rect("MovingStar", x0 + 6 + i * 7, self.h + 0.9, 1.2, 1.2)

    def laser_post(self, before=8, after=16):
        return self.hazard("Laser", before, after)

    def laser_hanging(self, n=24, bottom=3.0, top=12.0):
        """A beam hanging from high up: run under it, do not jump."""
        x0 = self.x
        self.run(n)
        cx = x0 + n / 2
        self.rect("Laser", cx, self.h + (bottom + top) / 2, 0.4, top - bottom)

    def laser_gate(self, before=4, after=24, height=5.0):
        """A beam from the ground up: the shield switches it off, or a jump
        and an air jump clear it."""
        self.run(before, candies="none")
        x = self.x + 1.0
        self.ground(2)
        self.standing("Laser", x, self.h, 0.4, height)
        self.runout(after)

    def bombs_hanging(self, n=28, count=3, height=3.3):
        """Small bombs hanging where a jump would meet them: run under."""
        x0 = self.x
        self.run(n)
        for i in range(count):
            self.rect("BombaMala", x0 + 6 + i * (n - 12) / max(1, count - 1), self.h + height,
                      1.2, 1.2)

    def cannon(self, before=44, after=18):
        """A cannon on the ground at the end of a straight run: its star flies
        at the runner; a jump lets it pass below."""
        x0 = self.x
        self.run(before)
        self.standing("Cannon", self.x + 1.0, self.h, 2.0, 1.5)
        self.ground(2)
        self.runout(after)
        return x0

    def stone(self, before=10, after=18, height=9.0, distance=30):
        """A stone hanging over the run that falls as the player nears and
        lies in the way: jump over it once it has landed."""
        self.run(before, candies="none")
        x = self.x + 1.0
        self.arc(self.takeoff_for(2.2) + 1.0, self.h + RADIUS, every=ARC_EVERY)
        self.ground(2)
        self.rect("Stone", x, self.h + height, 2.0, 2.0, distance=("int", distance))
        self.runout(after)

    def roller(self, before=26, after=16, **props):
        """A roller that starts as the player comes within 20 and rolls at
        them: jump as it comes."""
        self.run(before, candies="none")
        x = self.x + 1.0
        self.ground(2)
        self.rect("Roller", x, self.h + 1.0, 2.0, 2.0,
                  **{k: ("float", v) for k, v in props.items()})
        self.runout(after)

    def platform(self, pit=8, size=6, before=6, land=14):
        """A pit with a moving platform at its near side, level with the
        ground: it starts when the player runs onto it and moves on across
        the pit ahead of them."""
        self.run(before)
        x = self.x
        self.rect("Platform", x + size / 2, self.h - 0.5, size, 1.0)
        self.candy_line(x + 1.0, x + pit - 0.5, self.h + ROW)
        self.pit(pit)
        self.runout(land)

    def lift(self, pit=6, before=6, land=16):
        """A pit filled by a lifting platform, level with the ground: it rises
        as the player crosses, and the player steps down on the far side."""
        self.run(before)
        x = self.x
        self.rect("Platform2", x + pit / 2, self.h - 0.5, pit, 1.0)
        self.candy_line(x + 0.5, x + pit + 3.0, self.h + ROW + 1.5)
        self.pit(pit)
        self.runout(land)

    def spider(self, n=60, height=6.7):
        """A spider that keeps above the player from here on: single jumps only."""
        x0 = self.x
        self.run(n)
        self.rect("Spider", x0 + n - 6, self.h + height, 1.6, 1.6)

    # ---- the map

    def height_tiles(self):
        top = max(self.cols + [t for _, _, _, t in self.ledges])
        for o in self.objects:
            top = max(top, o["y"] + o["h"] / 2)
        top = max(top, self.extra_height)
        return int(math.ceil(top)) + 6

    def length(self):
        return self.finish_x - self.start[0]
