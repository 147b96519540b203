"""The first level: a kilometre of road, in sections. It teaches one thing at a time: the van's own
lane stays clear of anything deadly for the first two hundred metres, and each kind of deadly
obstacle is met first on its own, seen from afar, with flags showing the way round it.

    0    start: the van, the camera, the HUD, the 3-2-1
    10   warm-up: flags in the van's lane, then flags to steer for left and right; a blue flag;
         the first boulders beside the lane, a spike strip over the left half, and only then a
         boulder in the lane, alone, with flags leading round it
    230  speed: a booster strip straight into a jump ramp, altitude zones over the landing
    340  forest: red flags arm the van's gun; rows of pine trees (deadly unless shot), each with a
         wide opening that a flag marks, weaving gently: it can be driven through without the gun
    450  zombies: four zombies stand on the road until the van comes near, then walk and run at
         it (alert volumes); each has an attack volume; red flags let the gun hit them
    660  turret battery: a wall of sixteen guns across the left of the road, firing back down it
         at the van; the right lane is the way round
    740  drone: a hovering drone that aims at the van while it is in its zone
         (the battery and the drone change places, or come in pairs, from run to run)
    800  final: boulders, barricades, spikes, a second ramp, a booster sprint, the finish at 1000
"""

from levelkit import Level
from levelkit.style import ALTI, ALTI2


def forest_row(z, opening):
    """Pines 2.4 m apart across the road on both sides of an opening centred on x = opening, whose
    trunks stand 5.2 m apart (4.4 m between their sides)."""
    xs = []
    for side in (-1, 1):
        x = opening + side * 2.6
        while abs(x) < 6.9:
            xs.append(round(x, 2))
            x += side * 2.4
    return (z, sorted(xs))


def recipe():
    L = Level("Level1", finish_z=1000, road_end=1025)
    L.next_scene = "Level2"
    # Yellow flags are the currency; the autopilot and players go for them.
    L.yellow_flags = [
        (15, 0), (20, 0), (25, 0),
        (40, -3), (45, -3), (50, -3),
        (70, 3), (75, 3), (80, 3),
        (120, 0), (128, 0), (150, 0), (158, 0),
        (182, 3.5), (190, 3.5), (198, 3.5),
        (212, -2), (218, -3.5), (224, -3.5), (232, -2),
        (370, 0), (390, -2.5), (410, 0), (430, 2.5),
        (470, -3), (490, 3), (510, 0),
        (540, -4), (560, 4), (580, 0),
        (610, -2), (620, 2),
        (650, -3), (700, 3),
        (725, 3.5),
        (812, 0), (822, -2),
        (880, 3.5), (910, -3.5), (940, 4), (940, -4),
        (970, 0), (980, 0), (990, 0),
    ]
    L.blue_flags = [(105, 0), (720, -3), (795, 3)]
    L.red_flags = [(350, -4.5), (350, 0), (350, 4.5), (455, 0), (520, 0)]
    L.boosters = [(262, 0), (952, 0)]
    L.ramps = [(862, 0)]
    # The jump after the first booster: each run takes its ramp in another lane, with the flags
    # that lead onto it and over the landing (variant 1 on a fresh install).
    L.flag_variants = [
        {"yellow": [(250, 0), (318, 0), (326, 0)], "ramp": (285, 0)},
        {"yellow": [(250, -2), (318, -3.5), (326, -3.5)], "ramp": (285, -3.5)},
        {"yellow": [(250, 2), (318, 3.5), (326, 3.5)], "ramp": (285, 3.5)},
        {"yellow": [(250, 0), (300, 0), (318, -2), (326, 2)], "ramp": (285, 0)},
    ]
    # The first boulders stand beside the van's lane; the first one in it comes alone at 222.
    L.boulders = [
        (138, -4.5), (140, 4.5),
        (222, 0),
        (805, -3), (818, 3.5), (832, 0), (845, -4.5), (845, 4.5),
    ]
    # Rows of pines across the road, each with one opening 4.4 m wide between trunks, marked by a flag.
    L.tree_rows = [forest_row(370, 0), forest_row(390, -2.5), forest_row(410, 0), forest_row(430, 2.5)]
    # The batteries: a walled emplacement across the road from the left barrier to the middle,
    # its guns firing back down the road at the van, 3 damage a shot: the right lane is the way round.
    L.turret_style = "emplacement"
    L.turret_cover = (-6.0, 1.0)
    L.turret_damage = 3
    # Pines standing in the first battery's lanes of fire: its guns shoot them down.
    L.lone_trees = [(684, -5.0), (696, -1.5)]
    L.spikes = [(190, -7, -1.5), (930, -2, 2)]
    L.barricades = [(870, -7, 0), (900, 0, 7)]
    # Zombies stand across the road; the van's entry into the walk zone wakes them.
    L.zombies = [("Zombie1", "Zombie1", 545, -4.5), ("Zombie2", "Zombie2", 555, -1.5),
                 ("Zombie3", "Zombie3", 550, 1.5), ("Zombie4", "Zombie4", 560, 4.5)]
    L.zombie_walk_zone = (480, 580)
    L.zombie_run_zone = (515, 580)
    L.altitude_zones = [(ALTI, 292, 340, 1.2, 16), (ALTI2, 300, 330, 5, 16), (ALTI, 868, 900, 1.2, 16)]
    # What guards the stretch past the zombies, by run: two runs each.
    turret_first = ("turret", 690.0, (675, 705))
    drone_second = ("drone", (752, 782), (0, 8, 792))
    turret_second = ("turret", 767.0, (752, 782))
    drone_first = ("drone", (675, 705), (0, 8, 715))
    L.security_variants = [
        [turret_first, drone_second],
        [drone_first, turret_second],
        [drone_first, drone_second],
        [turret_first, turret_second],
    ]
    L.crate = (11, 300)
    return L
