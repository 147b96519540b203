"""Lays a level out from a short recipe: its length and how dense each kind of thing is.

A recipe names what the level is about; `lay_out` walks the road in stretches and fills each with
one pattern (a flag line, a slalom, a spike strip, a forest, ...), drawn from a random source seeded
by the level's number so the file comes out the same every time. Every pattern leaves a lane the
van can take, the same shapes the hand-made first level uses.

Fixed stretches every level has, whatever the densities:
  - the jump: a booster, then one of four ramps by run (the flag layouts), altitude zones over
    the landing;
  - the armed stretches: slots where each run's security group places a turret battery or a drone;
  - the zombie pack, when the recipe has zombies, standing on the road until the van comes near,
    with a red flag that arms the gun ahead of it;
  - the finish straight, a line of flags into the finish.
"""

import random

from .level import Level
from .style import ALTI, ALTI2
from .themes import ROADSIDE_PINES

LANES = (-4.5, -1.5, 1.5, 4.5)


class Recipe:
    """What a level recipe says. Densities are patterns per 100 m of free road (0 leaves it out)."""

    def __init__(self, number, length, theme, flags=1.0, boulders=0.0, spikes=0.0, barricades=0.0, trees=0.0,
                 boosters=0.0, ramps=0.0, altitude=0.0, zombies=0, security=1, extra_guards=0, blue_flags=1):
        self.number = number
        self.length = length
        self.theme = theme
        self.flags = flags
        self.boulders = boulders
        self.spikes = spikes
        self.barricades = barricades
        self.trees = trees
        self.boosters = boosters
        self.ramps = ramps
        self.altitude = altitude
        self.zombies = zombies          # the pack's size
        self.security = security        # armed slots along the road
        self.extra_guards = extra_guards  # slots the later security groups add on top
        self.blue_flags = blue_flags


class _Builder:
    def __init__(self, recipe, next_scene):
        self.r = recipe
        self.rng = random.Random(1000 + recipe.number)
        self.L = Level("Level%d" % recipe.number, finish_z=recipe.length)
        self.L.next_scene = next_scene
        self.L.theme = recipe.theme

    TABLES = ("yellow_flags", "red_flags", "boulders", "spikes", "barricades", "tree_rows", "boosters", "ramps",
              "altitude_zones")

    def snapshot(self):
        return {t: len(getattr(self.L, t)) for t in self.TABLES}

    def restore(self, kept):
        for t, n in kept.items():
            del getattr(self.L, t)[n:]

    # ---- patterns, each from z on; they return the length they use ----

    def flag_line(self, z):
        x = self.rng.choice((-3, 0, 3))
        for k in range(self.rng.randint(3, 5)):
            self.L.yellow_flags.append((z + 5 * k, x))
        return 35

    def slalom(self, z):
        # Two boulders of three places across the road; the flag sits in the gap.
        gap = self.rng.choice((-4.5, 0, 4.5))
        for x in (-4.5, 0, 4.5):
            if x != gap:
                self.L.boulders.append((z + 10, x))
        self.L.yellow_flags.append((z + 20, gap))
        return 40

    def spike_strip(self, z):
        # A flag in the open half shows the way past, another rewards it.
        left = self.rng.random() < 0.5
        safe = 3.5 if left else -3.5
        self.L.spikes.append((z + 22, -7, -1) if left else (z + 22, 1, 7))
        self.L.yellow_flags += [(z + 8, safe), (z + 34, safe)]
        return 55

    def barricade(self, z):
        left = self.rng.random() < 0.5
        safe = 3.5 if left else -3.5
        self.L.barricades.append((z + 22, -7, -1) if left else (z + 22, 1, 7))
        self.L.yellow_flags += [(z + 8, safe), (z + 34, safe)]
        return 55

    def forest(self, z):
        # Red flags arm the gun; rows of pines after them, with gaps the van fits through.
        for x in (-4, 0, 4):
            self.L.red_flags.append((z, x))
        rows = self.rng.randint(2, 3 + min(self.r.number // 5, 2))
        for k in range(rows):
            # Gaps of 3.2 m: the van fits with room to spare, or shoots its way through.
            xs = [-6, -2, 2, 6] if k % 2 == 0 or self.r.number < 10 else [-6, -3.5, 3.5, 6]
            self.L.tree_rows.append((z + 25 + 20 * k, xs))
            if k % 2 == 0 or self.r.number < 10:
                self.L.yellow_flags.append((z + 15 + 20 * k, 0))  # leads through the middle gap
        # A last flag in the middle gap's lane keeps the van straight until it is clear of the pines.
        self.L.yellow_flags.append((z + 25 + 20 * (rows - 1) + 12, 0))
        return 55 + 20 * rows

    def boost(self, z):
        self.L.boosters.append((z + 5, self.rng.choice((-3, 0, 3))))
        self.L.yellow_flags.append((z + 30, 0))
        return 45

    def hop(self, z):
        # A ramp of its own with a zone that pulls the van back down.
        x = self.rng.choice((-3.5, 0, 3.5))
        self.L.ramps.append((z + 10, x))
        self.L.altitude_zones.append((ALTI, z + 17, z + 50, 1.2, 16))
        self.L.yellow_flags.append((z + 45, x))
        return 60

    def high_zone(self, z):
        self.L.altitude_zones.append((ALTI2, z, z + 30, 5, 16))
        self.L.yellow_flags += [(z + 10, 0), (z + 20, 0)]
        return 40

    # ---- fixed stretches ----

    def jump(self, z):
        """The flag layouts: a booster, a ramp in a lane by run, the flags onto it and over the landing."""
        self.L.boosters.append((z + 12, 0))
        self.L.flag_variants = [
            {"yellow": [(z, 0), (z + 68, 0), (z + 76, 0)], "ramp": (z + 35, 0)},
            {"yellow": [(z, -2), (z + 68, -3.5), (z + 76, -3.5)], "ramp": (z + 35, -3.5)},
            {"yellow": [(z, 2), (z + 68, 3.5), (z + 76, 3.5)], "ramp": (z + 35, 3.5)},
            {"yellow": [(z, 0), (z + 50, 0), (z + 68, -2), (z + 76, 2)], "ramp": (z + 35, 0)},
        ]
        self.L.altitude_zones += [(ALTI, z + 42, z + 90, 1.2, 16), (ALTI2, z + 50, z + 80, 5, 16)]
        return 100

    def zombie_pack(self, z):
        # The pack stands across the road; the walk zone wakes it, then it walks and runs at the van.
        self.L.red_flags.append((z, 0))
        n = self.r.zombies
        for k in range(n):
            x = LANES[k % 4] + (0.75 if k >= 4 else 0)
            self.L.zombies.append(("Zombie%d" % (k + 1), "Zombie%d" % (k % 4 + 1), z + 95 + 5 * (k % 3) + 6 * (k // 4), x))
        self.L.zombie_walk_zone = (z + 25, z + 125)
        self.L.zombie_run_zone = (z + 60, z + 125)
        self.L.yellow_flags += [(z + 15, -3), (z + 35, 3), (z + 55, 0)]
        return 130

    def armed_slot(self, z):
        self.slots.append(z)
        return 45

    def security(self):
        """Four groups over the armed slots: turret then drone, drone then turret, drones only,
        batteries only (slot kinds alternate along the road); the extra guards join groups 3 and 4."""
        base = self.slots[:len(self.slots) - self.r.extra_guards]
        def kinds(first, alternate, slots):
            out = []
            for i, z in enumerate(slots):
                kind = first if not alternate or i % 2 == 0 else ("drone" if first == "turret" else "turret")
                if kind == "turret":
                    out.append(("turret", z + 15.0, (z, z + 30)))
                else:
                    out.append(("drone", (z, z + 30), (0, 8, z + 40)))
            return out
        self.L.security_variants = [
            kinds("turret", True, base),
            kinds("drone", True, base),
            kinds("drone", False, self.slots),
            kinds("turret", False, self.slots),
        ]

    def build(self):
        r = self.r
        patterns = [(self.flag_line, r.flags), (self.slalom, r.boulders), (self.spike_strip, r.spikes),
                    (self.barricade, r.barricades), (self.forest, r.trees), (self.boost, r.boosters),
                    (self.hop, r.ramps), (self.high_zone, r.altitude)]
        patterns = [(p, w) for p, w in patterns if w > 0]
        self.slots = []
        # Where the fixed stretches go, as fractions of the road.
        fixed = [(0.22, self.jump)]
        if r.zombies:
            fixed.append((0.45, self.zombie_pack))
        guards = r.security + r.extra_guards
        for k in range(guards):
            fixed.append((0.55 + 0.35 * (k + 1) / (guards + 1), self.armed_slot))
        fixed.sort(key=lambda f: f[0])
        finish_straight = r.length - 45
        z = 12.0
        free = 0.0
        for fraction, stretch in fixed + [(None, None)]:
            stop = finish_straight if fraction is None else max(z, fraction * r.length)
            while z + 45 < stop:
                pattern = self.rng.choices([p for p, _ in patterns], [w for _, w in patterns])[0]
                kept = self.snapshot()
                used = pattern(z)
                if z + used > stop:
                    self.restore(kept)  # it would run into the next fixed stretch
                    break
                z += used
                free += used
            if stretch is None:
                break
            if stretch == self.armed_slot and r.blue_flags and len(self.slots) < r.blue_flags:
                self.L.blue_flags.append((z - 5, 0))
            z = max(z, stop)
            z += stretch(z)
        self.security()
        # The finish straight: a line of flags into the finish, past roadworks at the sides when the
        # level has no spikes or barricades of its own (so every deadly kind is met in every level).
        self.L.yellow_flags += [(r.length - 30, 0), (r.length - 20, 0), (r.length - 10, 0)]
        if not self.L.spikes:
            self.L.spikes.append((r.length - 42, -7, -3.5))
        if not self.L.barricades:
            self.L.barricades.append((r.length - 38, 3.5, 7))
        self.roadside()
        return self.L

    def roadside(self):
        """Pines and rocks in the fields beside the barriers, out of the van's reach."""
        z = 20.0
        side = 1
        while z < self.r.length:
            x = side * self.rng.uniform(10, 16)
            kind = "pine" if self.rng.random() < ROADSIDE_PINES[self.r.theme] else "rock"
            self.L.field_scenery.append((z, x, kind))
            z += self.rng.uniform(18, 30)
            side = -side


def lay_out(recipe, next_scene):
    return _Builder(recipe, next_scene).build()
