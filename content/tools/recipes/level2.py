"""The second level: half a kilometre, quicker and tighter than the first.

    0    start: a flag line and a boulder slalom
    120  speed: a booster into a ramp, flags over the landing
    220  forest: red flags arm the gun before two rows of pines
    320  zombies: two zombies stand on the road and come at the van when it nears
    400  turret battery over the road, then the finish straight at 500
"""

from levelkit import Level
from levelkit.style import ALTI, ALTI2


def recipe():
    L = Level("Level2", finish_z=500, road_end=525)
    L.next_scene = "Level3"
    L.yellow_flags = [
        (15, 0), (20, 0), (25, 0),
        (45, 3), (50, 3), (70, -3), (75, -3),
        (205, -4), (205, 4),
        (245, 0), (268, 0),
        (300, 3), (340, -3), (360, 3),
        (430, 0), (460, -2), (470, 2), (485, 0),
    ]
    L.blue_flags = [(110, 3), (380, -3)]
    L.red_flags = [(215, -4.5), (215, -1.5), (215, 1.5), (215, 4.5), (310, 0)]
    L.boosters = [(122, 0)]
    # The jump after the booster: each run takes its ramp in another lane, with its flags.
    L.flag_variants = [
        {"yellow": [(100, 0), (165, 0), (172, 0)], "ramp": (140, 0)},
        {"yellow": [(102, 0), (165, -3.5), (172, -3.5)], "ramp": (140, -3.5)},
        {"yellow": [(100, 2), (165, 3.5), (172, 3.5)], "ramp": (140, 3.5)},
        {"yellow": [(100, 0), (155, 0), (165, -2), (172, 2)], "ramp": (140, 0)},
    ]
    L.altitude_zones = [(ALTI, 147, 190, 1.2, 16), (ALTI2, 152, 175, 5, 16)]
    L.boulders = [(35, -3), (35, 3), (60, 6), (85, -4.5), (85, 4.5), (195, 0), (445, -4), (445, 4)]
    L.tree_rows = [
        (235, [-6, -3, 3, 6]),
        (255, [-4.5, -1.5, 1.5, 4.5]),
        (280, [-6, -3, 3, 6]),
    ]
    L.spikes = [(95, -7, -1.5), (455, -1, 1)]
    L.barricades = [(330, 0, 7)]
    L.zombies = [("Zombie1", "Zombie1", 365, -3), ("Zombie2", "Zombie2", 370, 3)]
    L.zombie_walk_zone = (300, 390)
    L.zombie_run_zone = (335, 390)
    # What guards the road past the zombies, by run; the harder runs add a drone over the last stretch.
    turret = ("turret", 420.0, (405, 435))
    drone = ("drone", (405, 435), (0, 8, 445))
    late_drone = ("drone", (452, 482), (0, 8, 490))
    L.security_variants = [[turret], [drone], [drone, late_drone], [turret, late_drone]]
    return L
