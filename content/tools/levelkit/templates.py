"""The templates every level shares: flags, obstacles, boosters, ramps, the van's wrecks and shots."""

import math

from .models import VAN_BODY_CENTER, VAN_BODY_SIZE, van_parts
from .parts import box, danger_ring, fades_in_way, hazard, mesh, obj, particles, ref, tpl
from .screens import retry_canvas
from .style import (BLUE, BLUE_C, BOOSTER, DARK_STEEL, PINE, PINE_LIGHT, RAMP, RED, RED_C, ROCK, ROCK_DARK, TRUNK, VAN_WHITE,
                    YELLOW, YELLOW_C)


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


def boulder_parts():
    return [
        obj("Lump", [0.5, 1.2, -0.2], [mesh("sphere", ROCK_DARK, size=[0.9, 0.8, 0.9])]),
        obj("Shoulder", [-0.7, 0.35, 0.4], [mesh("sphere", ROCK_DARK, size=[1.0, 0.7, 1.1])]),
        obj("Pebble", [0.9, 0.15, 0.8], [mesh("sphere", ROCK, size=[0.45, 0.3, 0.4])]),
    ]


def boulder_template():
    # On the road: deadly, ringed in red.
    return {
        "template": "Boulder",
        "object": obj("Boulder", tag="Rock", components=[
            {"type": "SphereCollider", "radius": 0.9, "center": [0, 0.7, 0]},
            mesh("sphere", ROCK, size=[1.8, 1.6, 1.8], center=[0, 0.7, 0]),
            hazard("a boulder"),
        ], children=boulder_parts() + [danger_ring(2.9)]),
    }


def pine_parts(fades=True):
    """The crown: it turns see-through while it hides the van (the trunk, with the danger marks of
    a pine on the road, stays); `fades` False leaves that to a mark above it."""
    return [obj("Crown", components=[fades_in_way()] if fades else None, children=[
        obj("Lower", [0, 2.4, 0], [mesh("cone", PINE, size=[2.8, 2.2, 2.8])]),
        obj("Middle", [0, 3.5, 0], [mesh("cone", PINE_LIGHT, size=[2.1, 1.9, 2.1])]),
        obj("Top", [0, 4.6, 0], [mesh("cone", PINE, size=[1.3, 1.7, 1.3])]),
    ])]


def pine_template():
    # Deadly to drive into; one shot of the van's gun (2 damage) breaks it into splinters. Ringed
    # in red at its foot, with a red band round its trunk, where the van would meet it.
    return {
        "template": "PineTree",
        "object": obj("PineTree", tag="Tree", components=[
            box([0.8, 5, 0.8], center=[0, 2.5, 0]),
            mesh("cylinder", TRUNK, size=[0.6, 1.5, 0.6], center=[0, 1.5, 0]),
            {"type": "Tree2", "health": 2, "TreeExplo": tpl("PineSplinters")},
            {"type": "HitFlash", "color": "#ffffff"},
            hazard("a tree"),
        ], children=pine_parts() + [
            danger_ring(1.9),
            obj("Band", [0, 0.75, 0], [mesh("cylinder", "#ff2d1f", size=[0.66, 0.3, 0.66], glow=0.5)]),
        ]),
    }


def scenery_templates():
    """Pines and rocks out in the fields, beyond the barriers: scenery the van never reaches, so
    without the danger marks and colliders. They keep the tags of their kinds, as the van's legend
    of deadly things names them in every level. Each turns see-through, trunk and all, while it
    hides the van."""
    return [
        {"template": "FieldPine", "object": obj("FieldPine", tag="Tree", components=[
            mesh("cylinder", TRUNK, size=[0.6, 1.5, 0.6], center=[0, 1.5, 0]), fades_in_way()],
            children=pine_parts(fades=False))},
        {"template": "FieldRock", "object": obj("FieldRock", tag="Rock", components=[
            mesh("sphere", ROCK, size=[1.8, 1.6, 1.8], center=[0, 0.7, 0]), fades_in_way()],
            children=boulder_parts())},
    ]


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
        ], children=arrows + [
            # Glowing posts at its corners, seen from far down the road.
            obj("Post%d" % (k + 1), [sx * 2.2, 0.4, sz * 1.4],
                [mesh("cylinder", "#ffb000", size=[0.16, 0.4, 0.16], glow=0.8, shadows=False)])
            for k, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]),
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
        ], children=stripes + ramp_supports()),
    }


def ramp_supports():
    """The frame under the ramp's raised end, standing upright on the road (drawn only)."""
    pitch = math.radians(-RAMP_PITCH)
    out = []
    for k, along in enumerate((1.0, 3.4)):
        # Height of the ramp's underside above the road at this point along it.
        h = ramp_height() + along * math.sin(pitch) - (RAMP_THICK / 2) * math.cos(pitch)
        centre_world = h / 2
        # The support's centre in the ramp's own (tilted) axes, turned back upright.
        dy = centre_world - ramp_height()
        local_z = along * math.cos(pitch) + dy * math.sin(pitch)
        local_y = -along * math.sin(pitch) + dy * math.cos(pitch)
        out.append(obj("Support%d" % (k + 1), [0, local_y, local_z], rotation=[-RAMP_PITCH, 0, 0],
                       components=[mesh("box", "#5c6169", size=[5.4, h, 0.3])]))
    return out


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
            mesh("box", "#3a3430", size=[1, 0.62, 2], center=[0, 0.05, 0]),
            {"type": "AddRBForce"},
            # Pushed on along the road for its first second, as if still rolling.
            {"type": "TempSpeed", "speed": 60},
            # The retry screen comes with the wreck: two seconds after the van is gone (the wreck
            # appears as it goes), and again from the wreck's own three-second countdown.
            {"type": "_gameSceneManager", "canvasOne": ref("RetryCanvas")},
            {"type": "RagPlayer", "canvasObject": ref("RetryCanvas")},
        ], children=[
            retry_canvas(),
            *van_parts("#2a2624", glass="#151515", lights=False, turning=False),
            obj("Smoke", [0, 0.8, 0], [particles("#555555", rate=30, loop=True, speed=1.5, spread=0.3,
                                                  lifetime=1.5, gravity=-0.5, size=0.5)]),
        ]),
    }


def finish_van_template():
    # The van parked past the finish line, with confetti; the camera keeps looking at it.
    return {
        "template": "VanAtFinishLine",
        "object": obj("VanAtFinishLine", tag="RagVan", components=[
            mesh("box", VAN_WHITE, size=VAN_BODY_SIZE, center=VAN_BODY_CENTER),
        ], children=[
            *van_parts(VAN_WHITE, turning=False),
            obj("Stripe", [0, 0.1, 0], [mesh("box", "#ff6a00", size=[1.02, 0.15, 1.6])]),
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


def shared_templates():
    return [
        pole_flag("YellowPoleFlag", YELLOW, YELLOW_C, banner),
        pole_flag("BluePoleFlag", BLUE, BLUE_C, orb),
        pole_flag("RedPoleFlag", RED, RED_C, pennant),
        boulder_template(),
        pine_template(),
        *scenery_templates(),
        splinters_template(),
        booster_template(),
        ramp_template(),
        wreck_template(),
        finish_van_template(),
        tracer_template(),
        shell_template(),
    ]
