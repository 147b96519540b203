"""Scenery that moves: mountain ranges on both sides of the road that drift forward with the run
(slower than the van, so they slide past the way far hills do) and stop for good when the van is lost."""

from .parts import mesh, obj, ref

ROCK_BLUE = "#6d7f99"
SNOW = "#e8eef5"
ROCK_SHADE = "#5d6e86"


def mountains(level, speed=4.0, spacing=70.0, side=95.0):
    """One range per side, from the road's start past its end. MoveMountain slides its object along its
    own -x axis; the range is turned a quarter so that its -x is the road's forward direction, and its
    peaks are placed in its own axes (own x = -distance along the road, own z = the side)."""
    peaks = []
    length = level.road_end - level.road_start + 200
    n = int(length // spacing) + 1
    for i in range(n):
        for s, sign in (("L", -1), ("R", 1)):
            along = i * spacing + (17 if sign > 0 else 0)
            height = 38 + 22 * ((i * 7 + (3 if sign > 0 else 0)) % 5) / 4
            width = 70 + 10 * ((i * 3) % 4)
            offset = side + 12 * ((i * 5) % 3)
            peaks.append(obj(f"Peak{s}{i}", [-along, 0, sign * offset], [
                mesh("cone", ROCK_BLUE, size=[width, height, width], center=[0, height / 2, 0], shadows=False)],
                children=[obj("Snow", [0, height * 0.78, 0], [
                    mesh("cone", SNOW, size=[width * 0.24, height * 0.24, width * 0.24], center=[0, height * 0.12, 0],
                         shadows=False)]),
                    # A lower shoulder beside each peak, so the ranges read as ridges, not a row of cones.
                    obj("Shoulder", [spacing * 0.35, 0, sign * width * 0.18], [
                        mesh("cone", ROCK_SHADE, size=[width * 0.8, height * 0.55, width * 0.7],
                             center=[0, height * 0.275, 0], shadows=False)])]))
    return [obj("Mountains", [0, -2, level.road_start - 100], rotation=[0, 90, 0],
                components=[{"type": "MoveMountain", "speed": speed, "player": ref("Player")}], children=peaks)]
