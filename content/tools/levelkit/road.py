"""The road itself and its finish line."""

from .parts import box, mesh, obj, ref
from .style import (BARRIER, BARRIER_RED, BARRIER_WHITE, BARRIER_X, FINISH, FINISH_STRAIGHT, GRASS, GROUND, LINE, ASPHALT, ROAD_WIDTH,
                    VAN_TAG)


def road(start, end):
    length = end - start
    mid = (start + end) / 2
    out = [
        obj("Road", [0, -0.5, mid], tag=GROUND, components=[
            box([ROAD_WIDTH, 1, length], friction=0),
            mesh("box", ASPHALT, size=[ROAD_WIDTH, 1, length], shadows=False),
        ]),
        obj("Field", [0, -0.55, mid], tag=GROUND, components=[
            box([220, 1, length + 200]),
            mesh("box", GRASS, size=[220, 1, length + 200], shadows=False),
        ]),
    ]
    dashes = []
    z = start + 5
    i = 0
    while z < end - 5:
        dashes.append(obj("Dash%d" % (i + 1), [0, 0.005, z - mid],
                          [mesh("plane", LINE, size=[0.2, 1, 3], shadows=False)]))
        z += 10
        i += 1
    out.append(obj("LaneMarks", [0, 0, mid], children=dashes))
    # Side barriers, one collider per side, with red and white blocks drawn along them.
    for side, x in (("Left", -BARRIER_X), ("Right", BARRIER_X)):
        blocks = []
        z = start
        i = 0
        while z < end:
            blocks.append(obj("Block%d" % (i + 1), [0, 0, z + 2.5 - mid],
                              [mesh("box", BARRIER_RED if i % 2 == 0 else BARRIER_WHITE, size=[0.6, 1.2, 5])]))
            z += 5
            i += 1
        out.append(obj(side + "Barrier", [x, 0.6, mid], tag=BARRIER, components=[
            box([0.6, 1.2, length], friction=0),
        ], children=blocks))
    out.append(obj("EndWall", [0, 1.5, end - 0.3], tag=BARRIER, components=[
        box([ROAD_WIDTH + 1.2, 3, 0.6]),
        mesh("box", BARRIER_WHITE, size=[ROAD_WIDTH + 1.2, 3, 0.6]),
    ]))
    return out



def finish(finish_z):
    # The gate: a chequered banner in two rows between two posts standing on the road's edges, with
    # a lamp on each. The finish object sits 6 m up, so the gate's parts sit that much lower.
    checks = [obj("Check%d" % (k + 1 + row * int(ROAD_WIDTH)), [-ROAD_WIDTH / 2 + 0.5 + k, y, 0],
                  [mesh("box", "#111111" if (k + row) % 2 == 0 else "#ffffff", size=[1, 0.6, 0.1])])
              for row, y in enumerate((-0.2, -0.8)) for k in range(int(ROAD_WIDTH))]
    poles = [obj("Pole%d" % (k + 1), [sx * (ROAD_WIDTH / 2 + 0.3), -2.8, 0],
                 [mesh("cylinder", "#d8d8d8", size=[0.35, 3.2, 0.35])]) for k, sx in enumerate((-1, 1))]
    poles += [obj("Lamp%d" % (k + 1), [sx * (ROAD_WIDTH / 2 + 0.3), 0.55, 0],
                  [mesh("sphere", "#ffe070", size=[0.5, 0.5, 0.5], glow=1.2, shadows=False)])
              for k, sx in enumerate((-1, 1))]
    straight = obj("FinishStraight", [0, 6, finish_z - 15], tag=FINISH_STRAIGHT, components=[
        box([ROAD_WIDTH, 12, 20], trigger=True)], children=[
        obj("Line", [0, -5.99, -10], [mesh("plane", "#ffffff", size=[ROAD_WIDTH, 1, 0.4], glow=0.3, shadows=False)])])
    # The checkpoint records the next level and, two seconds on, swaps the HUD for the victory screen.
    checkpoint = {"type": "CheckPoint", "strTag": VAN_TAG, "canvasObject": ref("VictoryCanvas"),
                  "canvasObject2": ref("Canvas")}
    return [straight, obj("FinishFlag", [0, 6, finish_z], tag=FINISH, components=[
        box([ROAD_WIDTH, 12, 3], trigger=True),
        checkpoint,
        mesh("plane", "#ffffff", size=[ROAD_WIDTH, 1, 1.5], center=[0, -5.99, 0], glow=0.4, shadows=False),
    ], children=checks + poles)]
