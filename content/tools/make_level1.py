#!/usr/bin/env python3
"""Writes the first level: content/scenes/Level1.json and the templates it uses.

The level is a kilometre of road along +z, in sections:

    0    start: the van, the camera, the HUD
    10   warm-up: flag lines and slaloms between boulders, a spike strip, a blue flag
    230  speed: a booster strip straight into a jump ramp, altitude zones over the landing
    340  forest: red flags arm the van's gun, rows of pine trees (deadly unless shot) with gaps
    450  zombies: four zombies walk down the road towards the van; alert volumes make them walk
         and run, each has an attack volume; a red flag lets the gun hit them
    660  turret battery: a gantry of sixteen guns shooting straight down across the road
    740  drone: a hovering drone that aims at the van while it is in its zone
    800  final: boulders, barricades, spikes, a second ramp, a booster sprint, the finish at 1000

Designers change the tables below and re-run:  python3 content/tools/make_level1.py
Both the scene and its templates (content/templates/<name>.json for the names in TEMPLATES)
are rewritten; edit them here, not by hand.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)

# ---- the tags the level's behaviours compare -----------------------------------------------
VAN_TAG = "Van"
DEADLY = ["Rock", "Tree", "Spikes", "Barricade"]  # the van's strTag .. strTag4
FINISH = "Finish"
FINISH_STRAIGHT = "FinishStraight"  # the last stretch: the camera cheers
BOOSTER = "SpeedBooster"
BLUE = "BlueFlag"
YELLOW = "YellowFlag"
RED = "RedFlag"
ALTI = "AltiControl"
ALTI2 = "AltiControl2"
GROUND = "Ground"
BARRIER = "Barrier"
RAMP = "Ramp"

# ---- the road --------------------------------------------------------------------------------
ROAD_WIDTH = 14.0
ROAD_START = -20.0
ROAD_END = 1025.0
FINISH_Z = 1000.0
BARRIER_X = ROAD_WIDTH / 2 + 0.3

# ---- colours ---------------------------------------------------------------------------------
ASPHALT = "#4d5158"
LINE = "#e8e4d8"
GRASS = "#5f8f3e"
BARRIER_RED = "#c8322a"
BARRIER_WHITE = "#ecebe6"
ROCK = "#7a6a58"
ROCK_DARK = "#5e5246"
TRUNK = "#6b4a2b"
PINE = "#2f6b35"
ZOMBIE_SKIN = "#7fa36a"
ZOMBIE_CLOTHES = ["#5a4a6e", "#6e4a4a", "#4a5a6e", "#5e6a3a"]
STEEL = "#8a9099"
DARK_STEEL = "#3c4047"
YELLOW_C = "#ffd21f"
BLUE_C = "#2f7bff"
RED_C = "#ff3030"
VAN_WHITE = "#f0f0ec"


def r(v):
    """Rounds floats for a tidy file."""
    if isinstance(v, float):
        v = round(v, 4)
        return int(v) if v == int(v) else v
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    return v


def mesh(shape, color, size=None, center=None, glow=None, shadows=None):
    m = {"type": "Mesh", "shape": shape, "color": color}
    if size is not None:
        m["size"] = r(size)
    if center is not None:
        m["center"] = r(center)
    if glow is not None:
        m["glow"] = glow
    if shadows is not None:
        m["castShadows"] = shadows
    return m


def box(size, trigger=False, center=None, friction=None):
    c = {"type": "BoxCollider", "size": r(size)}
    if trigger:
        c["isTrigger"] = True
    if center is not None:
        c["center"] = r(center)
    if friction is not None:
        c["friction"] = friction
    return c


def obj(name, position=None, components=None, children=None, tag=None, rotation=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = r(position)
    if rotation is not None:
        o["rotation"] = {"euler": r(rotation)}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def use(template, name, position, tag=None, rotation=None):
    o = {"use": template, "name": name, "position": r(position)}
    if tag:
        o["tag"] = tag
    if rotation is not None:
        o["rotation"] = {"euler": r(rotation)}
    return o


def ref(path):
    return {"ref": path}


def tpl(name):
    return {"template": name}


def particles(color, **fields):
    p = {"type": "ParticleEffect", "color": color}
    p.update(fields)
    return p


def sound(clip, **fields):
    s = {"type": "AudioSource", "clip": clip}
    s.update(fields)
    return s


# ---- templates -------------------------------------------------------------------------------

def pole_flag(name, tag, color, topper):
    """A flag on a pole: the trigger the van drives through and a silhouette per kind."""
    return {
        "template": name,
        "object": obj(name, tag=tag, components=[
            box([1.4, 2.6, 1.4], trigger=True, center=[0, 1.3, 0]),
            mesh("cylinder", "#d8d8d8", size=[0.1, 1.3, 0.1], center=[0, 1.3, 0]),
        ], children=topper(color)),
    }


def banner(color):
    # Yellow: a square banner.
    return [obj("Banner", [0.42, 2.2, 0], [mesh("box", color, size=[0.8, 0.55, 0.05], glow=0.35)])]


def orb(color):
    # Blue: an orb on top with a ring of light.
    return [obj("Orb", [0, 2.75, 0], [mesh("sphere", color, size=[0.6, 0.6, 0.6], glow=0.6)]),
            obj("Ring", [0, 1.2, 0], [mesh("cylinder", color, size=[0.9, 0.03, 0.9], glow=0.4, shadows=False)])]


def pennant(color):
    # Red: a triangular pennant pointing sideways (a cone lying on its side).
    return [obj("Pennant", [0.45, 2.25, 0], [mesh("cone", color, size=[0.5, 0.9, 0.08], glow=0.35)],
                rotation=[0, 0, -90])]


def boulder_template():
    return {
        "template": "Boulder",
        "object": obj("Boulder", tag="Rock", components=[
            {"type": "SphereCollider", "radius": 0.9, "center": [0, 0.7, 0]},
            mesh("sphere", ROCK, size=[1.8, 1.6, 1.8], center=[0, 0.7, 0]),
        ], children=[obj("Lump", [0.5, 1.2, -0.2], [mesh("sphere", ROCK_DARK, size=[0.9, 0.8, 0.9])])]),
    }


def pine_template():
    # Deadly to drive into; one shot of the van's gun (2 damage) breaks it into splinters.
    return {
        "template": "PineTree",
        "object": obj("PineTree", tag="Tree", components=[
            box([0.8, 5, 0.8], center=[0, 2.5, 0]),
            mesh("cylinder", TRUNK, size=[0.6, 1.5, 0.6], center=[0, 1.5, 0]),
            {"type": "Tree2", "health": 2, "TreeExplo": tpl("PineSplinters")},
        ], children=[
            obj("Crown", [0, 2.6, 0], [mesh("cone", PINE, size=[2.6, 2.6, 2.6])]),
            obj("Top", [0, 4.2, 0], [mesh("cone", PINE, size=[1.8, 2.0, 1.8])]),
        ]),
    }


def splinters_template():
    pieces = []
    spots = [(-0.3, 0.4, 0.1, 20), (0.3, 0.8, -0.2, -35), (0.0, 1.4, 0.3, 60), (-0.2, 2.0, -0.3, -10),
             (0.25, 2.6, 0.2, 45), (-0.1, 3.2, 0.0, -60)]
    for i, (x, y, z, yaw) in enumerate(spots):
        pieces.append(obj("Splinter%d" % (i + 1), [x, y, z], [
            {"type": "RigidBody", "mass": 0.05, "drag": 0.5, "angularDrag": 0.5},
            box([0.25, 0.25, 0.7]),
            mesh("box", TRUNK if i % 2 == 0 else PINE, size=[0.25, 0.25, 0.7]),
        ], rotation=[30, yaw, 0], tag="Splinter"))
    return {
        "template": "PineSplinters",
        "object": obj("PineSplinters", components=[
            {"type": "DestroySelf", "TimeOut": 1.5},
            particles("#c9a36b", rate=0, duration=0.6, loop=False, speed=4, spread=1, lifetime=0.8),
        ], children=pieces),
    }


def booster_template():
    arrows = [obj("Arrow%d" % (i + 1), [0, 0.08, -0.8 + 0.8 * i],
                  [mesh("cone", "#ffe45c", size=[1.2, 0.6, 0.1], glow=1.0, shadows=False)], rotation=[90, 0, 0])
              for i in range(3)]
    return {
        "template": "BoostStrip",
        "object": obj("BoostStrip", tag=BOOSTER, components=[
            box([4, 1.6, 3], trigger=True, center=[0, 0.8, 0]),
            mesh("box", "#ff8a00", size=[4, 0.04, 3], center=[0, 0.02, 0], glow=0.6, shadows=False),
        ], children=arrows),
    }


RAMP_PITCH = -12.0  # degrees about x: the top rises towards +z
RAMP_LENGTH = 8.0
RAMP_THICK = 0.5


def ramp_template():
    size = [6, RAMP_THICK, RAMP_LENGTH]
    stripes = [obj("Stripe%d" % (i + 1), [-2.25 + 1.5 * i, RAMP_THICK / 2 + 0.01, 0],
                   [mesh("box", "#ffd21f" if i % 2 == 0 else "#222222", size=[0.75, 0.02, RAMP_LENGTH], shadows=False)])
               for i in range(4)]
    return {
        "template": "JumpRamp",
        "object": obj("JumpRamp", tag=RAMP, components=[
            box(size, friction=0),
            mesh("box", "#9aa0a8", size=size),
        ], children=stripes),
    }


def ramp_height():
    """Where a ramp's centre sits so that its low end's top meets the road surface."""
    pitch = math.radians(-RAMP_PITCH)
    return (RAMP_LENGTH / 2) * math.sin(pitch) - (RAMP_THICK / 2) * math.cos(pitch) - 0.03


def wreck_template():
    # The van after a deadly contact or a health loss: charred, tumbling on with a shove, smoking.
    return {
        "template": "TumblingVanWreck",
        "object": obj("TumblingVanWreck", tag="RagVan", components=[
            {"type": "RigidBody", "mass": 25, "drag": 0.5, "angularDrag": 0.5},
            box([1, 0.8, 2], friction=0.8),
            mesh("box", "#3a3430", size=[1, 0.8, 2]),
            {"type": "AddRBForce"},
        ], children=[
            obj("Cab", [0, 0.55, 0.5], [mesh("box", "#2a2624", size=[0.9, 0.35, 0.8])]),
            obj("Smoke", [0, 0.8, 0], [particles("#555555", rate=30, loop=True, speed=1.5, spread=0.3,
                                                  lifetime=1.5, gravity=-0.5, size=0.5)]),
        ]),
    }


def finish_van_template():
    # The van parked past the finish line, with confetti; the camera keeps looking at it.
    return {
        "template": "VanAtFinishLine",
        "object": obj("VanAtFinishLine", tag="RagVan", components=[
            mesh("box", VAN_WHITE, size=[1, 1, 2]),
        ], children=[
            obj("Cab", [0, 0.65, 0.45], [mesh("box", "#9fd3ff", size=[0.9, 0.4, 0.8], glow=0.2)]),
            obj("Confetti", [0, 2, 0], [particles(YELLOW_C, rate=80, loop=True, speed=4, spread=1,
                                                   lifetime=1.2, gravity=4)]),
        ]),
    }


def tracer_template():
    # One drone shot's line; it fades and removes itself.
    return {
        "template": "DroneTracer",
        "object": obj("DroneTracer", components=[
            {"type": "TrailEffect", "time": 0.15, "width": 0.06, "color": "#ff6a3a", "autodestruct": True},
            {"type": "DestroySelf", "TimeOut": 0.5},
        ]),
    }


def shell_template():
    # The van's cannon shell (held by the van for the scene; no operation spawns it).
    return {
        "template": "VanShell",
        "object": obj("VanShell", components=[
            {"type": "RigidBody", "mass": 20, "useGravity": False},
            {"type": "SphereCollider", "radius": 0.15},
            mesh("sphere", "#ffb000", size=[0.3, 0.3, 0.3], glow=1.0),
            {"type": "BulletForce", "TimeOut": 3, "tree": "Tree"},
        ]),
    }


TEMPLATES = [
    pole_flag("YellowPoleFlag", YELLOW, YELLOW_C, banner),
    pole_flag("BluePoleFlag", BLUE, BLUE_C, orb),
    pole_flag("RedPoleFlag", RED, RED_C, pennant),
    boulder_template(),
    pine_template(),
    splinters_template(),
    booster_template(),
    ramp_template(),
    wreck_template(),
    finish_van_template(),
    tracer_template(),
    shell_template(),
]

# ---- the layout ------------------------------------------------------------------------------
# Each row: (z, x). Yellow flags are the currency; the autopilot and players go for them.
YELLOW_FLAGS = [
    (15, 0), (20, 0), (25, 0),
    (40, -3), (45, -3), (50, -3),
    (70, 3), (75, 3), (80, 3),
    (120, -4), (130, -2), (140, 0), (150, 2), (160, 4),
    (185, 3.5), (195, 3.5),
    (250, 0),
    (318, 0), (326, 0),
    (372, -1.5), (390, 0), (410, 1.5),
    (470, -3), (490, 3), (510, 0),
    (540, -4), (560, 4), (580, 0),
    (610, -2), (620, 2),
    (650, -3), (700, 3),
    (725, 0),
    (812, 0), (822, -2),
    (880, 3.5), (910, -3.5), (940, 4), (940, -4),
    (970, 0), (980, 0), (990, 0),
]
BLUE_FLAGS = [(105, 0), (720, -3), (795, 3)]
RED_FLAGS = [(350, -4.5), (350, -1.5), (350, 1.5), (350, 4.5), (455, 0)]
BOOSTERS = [(262, 0), (952, 0)]
RAMPS = [(285, 0), (862, 0)]
BOULDERS = [
    (60, 0), (95, -4), (95, 4), (110, -5),
    (175, -1), (175, 4.5),
    (805, -3), (818, 3.5), (832, 0), (845, -4.5), (845, 4.5),
]
# Rows of pines across the road, with gaps wide enough for the van.
TREE_ROWS = [
    (365, [-6, -3, 0, 3, 6]),
    (380, [-4.5, -1.5, 1.5, 4.5]),
    (400, [-6, -3, 0, 3, 6]),
    (420, [-4.5, -1.5, 1.5, 4.5]),
    (436, [-6, -3, 3, 6]),
]
# Pines standing under the turret's first and last guns.
TURRET_Z = 690.0
TURRET_TREES = [(TURRET_Z - 6, -5.25), (TURRET_Z + 6, 6.0)]
# (z, x from, x to): low strips of spikes.
SPIKES = [(190, -7, 0), (930, -2, 2)]
# (z, x from, x to): striped barricades.
BARRICADES = [(870, -7, 0), (900, 0, 7)]
# (name, tag, z, x): zombies start far ahead and walk down the road towards the van.
ZOMBIES = [("Zombie1", "Zombie1", 640, -4.5), ("Zombie2", "Zombie2", 650, -1.5),
           ("Zombie3", "Zombie3", 645, 1.5), ("Zombie4", "Zombie4", 655, 4.5)]
ZOMBIE_WALK_ZONE = (440, 560)
ZOMBIE_RUN_ZONE = (500, 620)
# Altitude zones: (tag, z from, z to, y from, y to).
ALTITUDE_ZONES = [(ALTI, 292, 340, 1.2, 16), (ALTI2, 300, 330, 5, 16), (ALTI, 868, 900, 1.2, 16)]
TURRET_ZONE = (675, 705)
DRONE_ZONE = (752, 782)
DRONE_POSITION = (0, 8, 792)


def road():
    length = ROAD_END - ROAD_START
    mid = (ROAD_START + ROAD_END) / 2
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
    z = ROAD_START + 5
    i = 0
    while z < ROAD_END - 5:
        dashes.append(obj("Dash%d" % (i + 1), [0, 0.005, z - mid],
                          [mesh("plane", LINE, size=[0.2, 1, 3], shadows=False)]))
        z += 10
        i += 1
    out.append(obj("LaneMarks", [0, 0, mid], children=dashes))
    # Side barriers, one collider per side, with red and white blocks drawn along them.
    for side, x in (("Left", -BARRIER_X), ("Right", BARRIER_X)):
        blocks = []
        z = ROAD_START
        i = 0
        while z < ROAD_END:
            blocks.append(obj("Block%d" % (i + 1), [0, 0, z + 2.5 - mid],
                              [mesh("box", BARRIER_RED if i % 2 == 0 else BARRIER_WHITE, size=[0.6, 1.2, 5])]))
            z += 5
            i += 1
        out.append(obj(side + "Barrier", [x, 0.6, mid], tag=BARRIER, components=[
            box([0.6, 1.2, length], friction=0),
        ], children=blocks))
    out.append(obj("EndWall", [0, 1.5, ROAD_END - 0.3], tag=BARRIER, components=[
        box([ROAD_WIDTH + 1.2, 3, 0.6]),
        mesh("box", BARRIER_WHITE, size=[ROAD_WIDTH + 1.2, 3, 0.6]),
    ]))
    return out


def sun():
    return obj("Sun", rotation=[50, -30, 0], components=[{"type": "Light", "fogStart": 80, "fogEnd": 320}])


def van():
    tags = {"strTag": DEADLY[0], "strTag2": DEADLY[1], "strTag3": DEADLY[2], "strTag4": DEADLY[3]}
    player = {
        "type": "Player",
        "currentYellowFlags": ref("Canvas/YellowFlagCount/Count"),
        "maxHealth": 1000,
        "healthBar": ref("Canvas/HealthBar"),
        "blueShield": ref("Player/BlueShield"),
        "redShield": ref("Player/RedShield"),
        "VanTag": ref("VanFollowers/VanMarker"),
        "SpawnRedFlag": tpl("RedPoleFlag"),
        **tags,
        "strTag5": FINISH,
        "SpeedBooster": BOOSTER,
        "BlueFlag": BLUE,
        "YellowFlag": YELLOW,
        "RedFlag": RED,
        "AltiControl": ALTI,
        "AltiControl2": ALTI2,
        "ragPlayer": tpl("TumblingVanWreck"),
        "ragPlayerW": tpl("VanAtFinishLine"),
        "Bullet": tpl("VanShell"),
        "bDestroySelf": True,
        "TimeOut": 0.3,
        "RedPulse": ref("Player/RedPulse"),
        "BluePulse": ref("Player/BluePulse"),
        "YellowPulse": ref("Player/YellowPulse"),
        "RedFlagEffect": ref("Player/RedFlagSound"),
        "BlueFlagEffect": ref("Player/BlueFlagSound"),
        "YellowFlagEffect": ref("Player/YellowFlagSound"),
        "PlayerDeathEffect": ref("VanFollowers/PlayerDeathEffect"),
        "gunSoundfx": ref("VanFollowers/GunSound"),
        "Victoryfx": ref("VanFollowers/Victoryfx"),
        "BlueButton": ref("Canvas/ShieldButton"),
        "RedButton": ref("Canvas/BulletsButton"),
    }
    gun = {
        "type": "VansGun",
        "muzzleFlash": ref("Player/GunMuzzle"),
        "hitEffect": ref("GunHitEffect"),
        "damage": 2,
        "range": 60,
        "bTimeOut": 4,
        "vansGun1": ref("Player/GunMuzzle"),
        "RedFlag": RED,
        "gunSoundfx": ref("VanFollowers/GunSound"),
        "player": ref("Player"),
    }
    trail = dict(rate=40, loop=True, playOnAwake=False, speed=30, spread=0.02, lifetime=0.25, size=0.08, gravity=0)
    return obj("Player", [0, 0.5, 0], tag=VAN_TAG, components=[
        {"type": "RigidBody", "mass": 1.2, "drag": 1, "freezeRotationX": True, "freezeRotationY": True,
         "freezeRotationZ": True, "continuousCollision": True},
        box([1, 1, 2], friction=0),
        mesh("box", VAN_WHITE, size=[1, 1, 2]),
        player,
        gun,
    ], children=[
        obj("Cab", [0, 0.65, 0.45], [mesh("box", "#9fd3ff", size=[0.9, 0.4, 0.8], glow=0.2)]),
        obj("Stripe", [0, 0.1, 0], [mesh("box", "#ff6a00", size=[1.02, 0.15, 1.6])]),
        obj("GunMuzzle", [0, 0.5, 1.2], [particles("#ffe080", rate=0, loop=False, playOnAwake=False, speed=2,
                                                     lifetime=0.08, size=0.25),
                                          mesh("cylinder", DARK_STEEL, size=[0.12, 0.2, 0.12])]),
        obj("VansBulletTrails1", [-0.35, 0.5, 1.2], [particles("#ffd060", **trail)]),
        obj("VansBulletTrails2", [0.35, 0.5, 1.2], [particles("#ffd060", **trail)]),
        obj("BlueShield", [0, 0.2, 0], [mesh("sphere", "#2f7bff40", size=[2.6, 2.6, 2.6], shadows=False)]),
        obj("RedShield", [0, 0.2, 0], [mesh("sphere", "#ff303040", size=[2.8, 2.8, 2.8], shadows=False)], active=False),
        obj("RedPulse", components=[particles(RED_C, playOnAwake=False, loop=False, duration=0.5, rate=60)]),
        obj("BluePulse", components=[particles(BLUE_C, playOnAwake=False, loop=False, duration=0.5, rate=60)]),
        obj("YellowPulse", components=[particles(YELLOW_C, playOnAwake=False, loop=False, duration=0.5, rate=60)]),
        obj("RedFlagSound", components=[sound("red_flag", playOnAwake=False)]),
        obj("BlueFlagSound", components=[sound("blue_flag", playOnAwake=False)]),
        obj("YellowFlagSound", components=[sound("yellow_flag", playOnAwake=False)]),
    ])


def followers():
    """Objects that keep their offset to the van, and what they do once it is gone."""
    return [
        # Effects that stay where the van ended: its death burst, the victory burst, the gun's
        # sound and the marker above it (removed with the van).
        obj("VanFollowers", [0, 0.5, 0], components=[{"type": "Zfollow", "player": ref("Player")}], children=[
            obj("PlayerDeathEffect", active=False, components=[
                particles("#ff8a00", loop=False, duration=1, rate=120, speed=6, spread=1, lifetime=1)]),
            obj("Victoryfx", [0, 1, 0], active=False, components=[
                particles(YELLOW_C, rate=60, loop=True, speed=5, spread=0.8, lifetime=1.5, gravity=3)]),
            obj("GunSound", active=False, components=[sound("gun", loop=True)]),
            obj("VanMarker", [0, 1.7, 0], components=[
                mesh("cone", YELLOW_C, size=[0.3, 0.3, 0.3], glow=0.5),
                {"type": "NullPlayer", "player": ref("Player")},
            ], rotation=[180, 0, 0]),
        ]),
        obj("DeathSound", [0, 0.5, 0], components=[
            sound("van_crash", playOnAwake=False),
            {"type": "EffectFollowPlayer", "player": ref("Player"), "PlayerDeathEffect": ref("DeathSound")},
        ]),
        obj("DustTrail", [0, 0.1, -1.2], components=[
            particles("#b8a888", rate=20, loop=True, speed=1, spread=0.6, lifetime=0.8, size=0.3, gravity=-0.2),
            {"type": "FollowPlayer", "player": ref("Player"), "ragPlayer": ref("VanFollowers")},
        ]),
        # What the camera looks at: a point ahead of the van.
        obj("CamTarget", [0, 1.5, 10], components=[{"type": "ChasePlayerTrigger", "player": ref("Player")}]),
        obj("GunHitEffect", [0, -10, 0], components=[
            particles("#ffd080", rate=0, loop=False, playOnAwake=False, speed=5, spread=0.8, lifetime=0.3)]),
    ]


def camera():
    controller = {
        "parameters": ["isVictorous", "IsFlying"],
        "states": [
            {"name": "victory", "pose": "victory", "when": ["isVictorous"]},
            {"name": "flying", "pose": "fly", "when": ["IsFlying"]},
        ],
    }
    return obj("MainCamera", [0, 4.5, -9], rotation=[14, 0, 0], components=[
        {"type": "Camera", "fieldOfView": 62, "farClip": 500},
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
        {"type": "SphereCollider", "radius": 0.5, "isTrigger": True},
        {"type": "Animator", "controller": controller},
        {"type": "CamFollow", "player": ref("Player"), "objectToFollow": ref("CamTarget"), "lookSpeed": 5,
         "AnimstrTag": FINISH_STRAIGHT, "FlyStrTag": ALTI},
    ])


def widget(anchor, pivot, position, size, interactable=None):
    w = {"type": "Widget", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
         "anchoredPosition": position, "sizeDelta": size}
    if interactable is not None:
        w["interactable"] = interactable
    return w


def fill_widget():
    return {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "interactable": False}


def label(text, size, color="#ffffff", align="middleCenter"):
    return obj("Label", components=[fill_widget(), {"type": "Text", "text": text, "fontSize": size, "color": color,
                                                    "alignment": align}])


def hud():
    gradient = [{"position": 0, "color": "#e0261b"}, {"position": 0.45, "color": "#f2c318"},
                {"position": 1, "color": "#38c043"}]
    return obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
               children=[
        obj("HealthBar", components=[
            widget([0, 1], [0, 1], [40, -40], [480, 36], interactable=False),
            {"type": "ValueBar", "fillRect": ref("Canvas/HealthBar/Fill")},
            {"type": "HealthBarScript", "slider": ref("Canvas/HealthBar"), "fill": ref("Canvas/HealthBar/Fill"),
             "gradient": gradient},
        ], children=[
            obj("Back", components=[fill_widget(), {"type": "Image", "color": "#00000080"}]),
            obj("Fill", components=[fill_widget(), {"type": "Image"}]),
        ]),
        obj("YellowFlagCount", components=[widget([1, 1], [1, 1], [-40, -40], [300, 70], interactable=False)],
            children=[
                obj("Icon", components=[widget([0, 0.5], [0, 0.5], [0, 0], [56, 56], interactable=False),
                                        {"type": "Image", "color": YELLOW_C, "sprite": "rounded"}]),
                obj("Count", components=[widget([0, 0.5], [0, 0.5], [72, 0], [228, 70], interactable=False),
                                         {"type": "Text", "text": "0", "fontSize": 52, "color": YELLOW_C,
                                          "alignment": "middleLeft"}]),
            ]),
        obj("LeftButton", components=[
            widget([0, 0], [0, 0], [40, 40], [260, 260]),
            {"type": "Image", "color": "#ffffff60", "sprite": "arrow_left"},
            {"type": "Joybutton"},
        ]),
        obj("RightButton", components=[
            widget([1, 0], [1, 0], [-40, 40], [260, 260]),
            {"type": "Image", "color": "#ffffff60", "sprite": "arrow_right"},
            {"type": "Joybutton2"},
        ]),
        obj("ShieldButton", components=[
            widget([0.5, 0], [1, 0], [-20, 40], [200, 120]),
            {"type": "Image", "color": "#2f7bffc0", "sprite": "rounded"},
            {"type": "VansShield"},
            {"type": "Button", "onClick": [{"target": ref("Canvas/ShieldButton"), "call": "GetVansShield"}]},
        ], children=[label("Shield 50", 32)]),
        obj("BulletsButton", components=[
            widget([0.5, 0], [0, 0], [20, 40], [200, 120]),
            {"type": "Image", "color": "#ff3030c0", "sprite": "rounded"},
            {"type": "Button", "onClick": [{"target": ref("Player"), "call": "GetBulletsButton",
                                            "component": "VansGun"}]},
        ], children=[label("Guns 20", 32)]),
    ])


def pickups():
    out = []
    for i, (z, x) in enumerate(YELLOW_FLAGS):
        out.append(use("YellowPoleFlag", "YellowFlag%d" % (i + 1), [x, 0, z]))
    for i, (z, x) in enumerate(BLUE_FLAGS):
        out.append(use("BluePoleFlag", "BlueFlag%d" % (i + 1), [x, 0, z]))
    for i, (z, x) in enumerate(RED_FLAGS):
        out.append(use("RedPoleFlag", "RedFlag%d" % (i + 1), [x, 0, z]))
    for i, (z, x) in enumerate(BOOSTERS):
        out.append(use("BoostStrip", "Booster%d" % (i + 1), [x, 0, z]))
    return out


def ramps_and_zones():
    out = []
    for i, (z, x) in enumerate(RAMPS):
        out.append(use("JumpRamp", "Ramp%d" % (i + 1), [x, ramp_height(), z], rotation=[RAMP_PITCH, 0, 0]))
    for i, (tag, z0, z1, y0, y1) in enumerate(ALTITUDE_ZONES):
        out.append(obj("AltitudeZone%d" % (i + 1), [0, (y0 + y1) / 2, (z0 + z1) / 2], tag=tag, components=[
            box([ROAD_WIDTH, y1 - y0, z1 - z0], trigger=True),
        ], children=[obj("Haze", [0, -(y1 - y0) / 2 + 0.02, 0], [
            mesh("plane", "#80c8ff30" if tag == ALTI else "#c080ff30", size=[ROAD_WIDTH, 1, z1 - z0], shadows=False)])]))
    return out


def hazards():
    out = []
    for i, (z, x) in enumerate(BOULDERS):
        out.append(use("Boulder", "Boulder%d" % (i + 1), [x, 0, z]))
    n = 0
    for z, xs in TREE_ROWS:
        for x in xs:
            n += 1
            out.append(use("PineTree", "Pine%d" % n, [x, 0, z]))
    for z, x in TURRET_TREES:
        n += 1
        out.append(use("PineTree", "Pine%d" % n, [x, 0, z]))
    for i, (z, x0, x1) in enumerate(SPIKES):
        width = x1 - x0
        cones = [obj("Spike%d" % (k + 1), [x0 + 0.25 + 0.5 * k - (x0 + x1) / 2, 0.25, 0],
                     [mesh("cone", "#c0c4cc", size=[0.35, 0.5, 0.35])]) for k in range(int(width / 0.5))]
        out.append(obj("Spikes%d" % (i + 1), [(x0 + x1) / 2, 0.25, z], tag="Spikes", components=[
            box([width, 0.5, 1]),
            mesh("box", DARK_STEEL, size=[width, 0.2, 1], center=[0, -0.15, 0]),
        ], children=cones))
    for i, (z, x0, x1) in enumerate(BARRICADES):
        width = x1 - x0
        stripes = [obj("Stripe%d" % (k + 1), [x0 + 0.5 + k - (x0 + x1) / 2, 0, 0],
                       [mesh("box", BARRIER_RED if k % 2 == 0 else BARRIER_WHITE, size=[1, 1.5, 0.55])])
                   for k in range(int(width))]
        out.append(obj("Barricade%d" % (i + 1), [(x0 + x1) / 2, 0.75, z], tag="Barricade", components=[
            box([width, 1.5, 0.5]),
        ], children=stripes))
    # A supply crate drifting down beside the road; its landing sets off a flare.
    out.append(obj("SupplyCrate", [11, 45, 300], tag="Crate", components=[
        {"type": "RigidBody", "mass": 2, "drag": 4},
        box([1.2, 1.2, 1.2]),
        mesh("box", "#a8743a", size=[1.2, 1.2, 1.2]),
        {"type": "SpawnTrigger", "Ground": GROUND, "Rock": "Rock", "Tree": "Tree", "spawner": ref("CrateFlare")},
    ], children=[obj("Chute", [0, 2.2, 0], [mesh("sphere", "#f0f0f0", size=[3, 1.2, 3], shadows=False)])]))
    out.append(obj("CrateFlare", [11, 1, 300], active=False, components=[
        particles("#ff4020", rate=40, loop=True, speed=3, spread=0.2, lifetime=2, gravity=-1, size=0.4)]))
    return out


def zombies():
    controller = {
        "parameters": ["Z_walking", "Z_running", "Z_attacks"],
        "states": [
            {"name": "attack", "pose": "attack", "tint": "#ffb0a0", "when": ["Z_attacks"]},
            {"name": "run", "pose": "run", "when": ["Z_running"]},
            {"name": "walk", "pose": "walk", "when": ["Z_walking"]},
        ],
    }
    out = []
    for i, (name, tag, z, x) in enumerate(ZOMBIES):
        out.append(obj(name, [x, 0.95, z], tag=tag, components=[
            {"type": "RigidBody", "mass": 0.6, "drag": 2.5, "freezeRotationX": True, "freezeRotationY": True,
             "freezeRotationZ": True},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.9, "friction": 0},
            mesh("capsule", ZOMBIE_CLOTHES[i % len(ZOMBIE_CLOTHES)], size=[0.8, 0.65, 0.8], center=[0, -0.2, 0]),
            {"type": "Animator", "controller": controller},
            {"type": "ZChasePlayer", "objectToFollow": ref("Player"), "fSpeed": 6},
            {"type": "ZombieScript", "objectToFollow": ref("Player")},
            {"type": "ZombieDeath", "health": 200},
            {"type": "ZombieAttackTrigger", "Player": VAN_TAG},
        ], children=[
            obj("Head", [0, 0.7, 0], [mesh("sphere", ZOMBIE_SKIN, size=[0.5, 0.55, 0.5])]),
            obj("Arms", [0, 0.35, 0.35], [mesh("box", ZOMBIE_SKIN, size=[0.9, 0.15, 0.7])]),
            obj("AttackVolume", components=[{"type": "SphereCollider", "radius": 2.2, "isTrigger": True}]),
        ]))
    for name, kind, (z0, z1) in (("ZombieAlert", "ZombieTrigger", ZOMBIE_WALK_ZONE),
                                 ("ZombieFrenzy", "ZombieTrigger2", ZOMBIE_RUN_ZONE)):
        out.append(obj(name, [0, 2, (z0 + z1) / 2], components=[
            box([ROAD_WIDTH, 4, z1 - z0], trigger=True),
            {"type": kind, "Player": VAN_TAG},
        ], children=[obj("Sign", [BARRIER_X + 1.2, 0.5, -(z1 - z0) / 2], [
            mesh("box", "#d04020" if kind == "ZombieTrigger2" else "#e0a020", size=[1.2, 1.2, 0.1], glow=0.3)])]))
    return out


def turret_battery():
    """A gantry across the road with sixteen guns pointing down; its volume spans the road."""
    z0, z1 = TURRET_ZONE
    muzzles = []
    fields = {}
    n = 0
    for row, dz in enumerate((-6, 6)):
        for col in range(8):
            n += 1
            x = -5.25 + 1.5 * col + (0.75 if row == 1 else 0)
            muzzles.append(obj("Gun%d" % n, [x, 5.4, dz], rotation=[90, 0, 0],
                               components=[mesh("cylinder", DARK_STEEL, size=[0.18, 0.3, 0.18])]))
            fields["machineGun" if n == 1 else "machineGun%d" % n] = ref("TurretGantry/Gun%d" % n)
    beams = [obj("Beam%d" % (k + 1), [0, 6, dz], [mesh("box", STEEL, size=[ROAD_WIDTH + 2, 0.5, 0.6])])
             for k, dz in enumerate((-6, 6))]
    posts = [obj("Post%d" % (k + 1), [sx * (BARRIER_X + 1), 3, dz], [mesh("box", STEEL, size=[0.5, 6, 0.5])])
             for k, (sx, dz) in enumerate(((-1, -6), (1, -6), (-1, 6), (1, 6)))]
    # Warning paint across the road where the battery's volume begins and ends.
    paint = [obj("Warning%d" % (k + 1), [0, 0.01, z - TURRET_Z], [mesh("plane", "#ffb000", size=[ROAD_WIDTH, 1, 0.6],
                                                                     glow=0.3, shadows=False)])
             for k, z in enumerate((z0, z1))]
    gantry = obj("TurretGantry", [0, 0, TURRET_Z], children=beams + posts + muzzles + paint)
    # The battery's forward points down, so its shots press the van onto the road.
    battery = obj("TurretBattery", [0, 3, (z0 + z1) / 2], rotation=[90, 0, 0], components=[
        box([ROAD_WIDTH, z1 - z0, 6], trigger=True),
        {"type": "GunScript", "damage": 2, "range": 12, **fields, "Player": VAN_TAG},
    ])
    return [gantry, battery]


def drone():
    z0, z1 = DRONE_ZONE
    px, py, pz = DRONE_POSITION
    cz = (z0 + z1) / 2
    rotors = [obj("Rotor%d" % (k + 1), [dx, 0.25, dz], [mesh("cylinder", "#202020", size=[0.9, 0.02, 0.9],
                                                             shadows=False)])
              for k, (dx, dz) in enumerate(((-0.7, -0.7), (0.7, -0.7), (-0.7, 0.7), (0.7, 0.7)))]
    body = obj("Drone", [px, py - 2, pz - cz], components=[
        mesh("sphere", "#30343a", size=[1.0, 0.5, 1.0]),
        {"type": "DroneWeapon", "damage": 2, "muzzleFlash": ref("DroneZone/Drone/Muzzle"),
         "hitEffect": ref("DroneHitEffect"), "trailEffect": tpl("DroneTracer"),
         "raycastOrigin": ref("DroneZone/Drone/Muzzle")},
    ], children=rotors + [
        obj("Eye", [0, 0, 0.45], [mesh("sphere", "#ff2020", size=[0.2, 0.2, 0.2], glow=1.0)]),
        obj("Muzzle", [0, -0.4, 0], [
            particles("#ffb060", rate=0, loop=False, playOnAwake=False, speed=2, lifetime=0.06, size=0.2),
            mesh("cylinder", DARK_STEEL, size=[0.12, 0.15, 0.12]),
            {"type": "LookAt", "objectToFollow": ref("Player")},
        ]),
    ])
    zone = obj("DroneZone", [0, 2, cz], components=[
        box([ROAD_WIDTH, 4, z1 - z0], trigger=True),
        {"type": "DroneTrigger", "Player": VAN_TAG},
    ], children=[body])
    hit = obj("DroneHitEffect", [0, -10, 0], components=[
        particles("#ff8040", rate=0, loop=False, playOnAwake=False, speed=4, spread=0.8, lifetime=0.3)])
    return [zone, hit]


def finish():
    checks = [obj("Check%d" % (k + 1), [-ROAD_WIDTH / 2 + 0.5 + k, 4.6, 0],
                  [mesh("box", "#111111" if k % 2 == 0 else "#ffffff", size=[1, 0.8, 0.1])])
              for k in range(int(ROAD_WIDTH))]
    poles = [obj("Pole%d" % (k + 1), [sx * (ROAD_WIDTH / 2 + 0.3), -0.2, 0],
                 [mesh("cylinder", "#d8d8d8", size=[0.3, 2.9, 0.3])]) for k, sx in enumerate((-1, 1))]
    straight = obj("FinishStraight", [0, 6, FINISH_Z - 15], tag=FINISH_STRAIGHT, components=[
        box([ROAD_WIDTH, 12, 20], trigger=True)], children=[
        obj("Line", [0, -5.99, -10], [mesh("plane", "#ffffff", size=[ROAD_WIDTH, 1, 0.4], glow=0.3, shadows=False)])])
    return [straight, obj("FinishFlag", [0, 6, FINISH_Z], tag=FINISH, components=[
        box([ROAD_WIDTH, 12, 3], trigger=True),
        mesh("plane", "#ffffff", size=[ROAD_WIDTH, 1, 1.5], center=[0, -5.99, 0], glow=0.4, shadows=False),
    ], children=checks + poles)]


def scene():
    objects = []
    objects += road()
    objects.append(sun())
    objects.append(van())
    objects += followers()
    objects.append(camera())
    objects.append(hud())
    objects += pickups()
    objects += ramps_and_zones()
    objects += hazards()
    objects += zombies()
    objects += turret_battery()
    objects += drone()
    objects += finish()
    return {"scene": "Level1", "objects": objects}


# ---- writing ---------------------------------------------------------------------------------

def compact(value, indent, width=110):
    """JSON with short objects and arrays kept on one line."""
    one = json.dumps(value, separators=(", ", ": "))
    if len(one) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return one
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + compact(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + compact(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(path, value):
    text = compact(value, 0) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for t in TEMPLATES:
        write(os.path.join(CONTENT, "templates", t["template"] + ".json"), t)
    write(os.path.join(CONTENT, "scenes", "Level1.json"), scene())
    print("wrote scenes/Level1.json and %d templates" % len(TEMPLATES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
