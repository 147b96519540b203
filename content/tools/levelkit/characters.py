"""Animated characters composed from the renderer's shapes: a figure with limbs whose animator
shows victory, flying and skating poses, with glowing limb sparks while it flies and a pulse when
it wins; and the menu's falling and flying van on its guide body."""

from .parts import box, mesh, obj, particles, ref

CHARACTER = {"asset": "animators/Character.json"}
MENU_VAN = {"asset": "animators/MenuVan.json"}

SKIN = "#e0b48c"
SPARK = "#8fe0ff"
GOLD = "#ffd54a"


def _limb_spark(name, position):
    """A light on a hand or foot, shown while the figure flies."""
    return obj(name, position, active=False, components=[
        mesh("sphere", SPARK, size=[0.16, 0.16, 0.16], glow=1.0, shadows=False),
        particles(SPARK, rate=24, speed=1.2, spread=40, lifetime=0.5, size=0.08, gravity=-0.2)])


# A unit capsule is twice as tall as it is wide: its size's y is half its height.
def figure(name, position, suit, controllers, facing=0, trigger_size=(1.2, 2.2, 1.2), trigger_center=None):
    """A standing figure about 1.9 units tall on its own origin, turned `facing` degrees from the
    road's forward direction. `controllers` are the behaviours on it (they find its animator); a
    trigger volume on a kinematic body, in world-aligned axes about the figure's feet, takes the
    events of what passes through it. Its body and its limb sparks and pulses are under Body:
    LeftHandSpark, RightHandSpark, LeftFootSpark, RightFootSpark, EnergyPulse and VictoryPulse."""
    w, h, d = trigger_size
    return obj(name, position, components=[
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
        box([w, h, d], trigger=True, center=trigger_center or [0, h / 2, 0]),
        {"type": "Animator", "controller": CHARACTER},
        *controllers,
    ], children=[obj("Body", rotation=[0, facing, 0], children=[
        obj("LegL", [-0.15, 0.45, 0], [mesh("capsule", "#2b3548", size=[0.2, 0.45, 0.2])]),
        obj("LegR", [0.15, 0.45, 0], [mesh("capsule", "#2b3548", size=[0.2, 0.45, 0.2])]),
        obj("Torso", [0, 1.2, 0], [mesh("box", suit, size=[0.55, 0.7, 0.3])]),
        obj("ArmL", [-0.38, 1.18, 0], rotation=[0, 0, -12], components=[mesh("capsule", suit, size=[0.15, 0.32, 0.15])]),
        obj("ArmR", [0.38, 1.18, 0], rotation=[0, 0, 12], components=[mesh("capsule", suit, size=[0.15, 0.32, 0.15])]),
        obj("Head", [0, 1.72, 0], [mesh("sphere", SKIN, size=[0.34, 0.38, 0.34])]),
        obj("Cap", [0, 1.86, 0.04], [mesh("box", suit, size=[0.36, 0.1, 0.42])]),
        _limb_spark("LeftHandSpark", [-0.45, 0.82, 0]),
        _limb_spark("RightHandSpark", [0.45, 0.82, 0]),
        _limb_spark("LeftFootSpark", [-0.15, 0.05, 0]),
        _limb_spark("RightFootSpark", [0.15, 0.05, 0]),
        # A ring of light at the feet.
        obj("EnergyPulse", [0, 0.05, 0], active=False, components=[
            mesh("cylinder", "#8fe0ff80", size=[1.4, 0.04, 1.4], glow=1.0, shadows=False)]),
        obj("VictoryPulse", [0, 0.08, 0], active=False, components=[
            mesh("cylinder", "#ffd54a90", size=[1.8, 0.04, 1.8], glow=1.0, shadows=False)], children=[
            # Gold sparks thrown up around the winner.
            obj("Fountain", [0, 0.1, 0], rotation=[-90, 0, 0], components=[
                particles(GOLD, rate=40, speed=5, spread=25, lifetime=1.2, size=0.14, gravity=0.4)])]),
    ])])


def animation_state(path, victory_tag=None, fly_tag=None):
    """AnimationStateController for a figure at `path`: its limb sparks and pulses by name."""
    body = path + "/Body"
    c = {"type": "AnimationStateController",
         "lArm": ref(body + "/LeftHandSpark"), "rArm": ref(body + "/RightHandSpark"),
         "lFoot": ref(body + "/LeftFootSpark"), "rFoot": ref(body + "/RightFootSpark"),
         "ePulse": ref(body + "/EnergyPulse"), "vPulse": ref(body + "/VictoryPulse")}
    if victory_tag:
        c["AnimstrTag"] = victory_tag
    if fly_tag:
        c["FlyStrTag"] = fly_tag
    return c


def menu_van(position, van, fall_tag, fly_tag, lift_seconds=0.4):
    """The menu's van on its guide body: it drops in from above, tips over as it falls through the
    zone tagged `fall_tag` and flies in the zone tagged `fly_tag`, where the guide lifts it a little
    every frame (FallAndFlyScript) and sparks stream from under it (ParticleStateController).
    `van` is the van's model (an object); it gets the animator, its controller and a trigger volume.
    The guide moves only up and down and never turns."""
    van = dict(van)
    van["name"] = "MenuVan"
    van["tag"] = "MenuVan"
    van.pop("position", None)
    van["components"] = list(van.get("components", [])) + [
        box([1.1, 1.1, 2.1], trigger=True),
        {"type": "Animator", "controller": MENU_VAN},
        {"type": "MenuVanAnimController", "fallTriggerTag": fall_tag, "flyTriggerTag": fly_tag},
    ]
    return obj("MenuVanGuide", position, components=[
        {"type": "RigidBody", "mass": 1, "drag": 3, "freezeRotationX": True, "freezeRotationY": True,
         "freezeRotationZ": True, "freezePositionX": True, "freezePositionZ": True},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "FallAndFlyScript", "flyTag": fly_tag, "TimeOut": lift_seconds},
    ], children=[
        van,
        # Sparks streaming down from under the van once it flies.
        obj("Sparks", [0, -0.45, 0], rotation=[90, 0, 0], components=[
            box([0.4, 0.4, 0.4], trigger=True),
            particles(SPARK, rate=60, speed=4, spread=20, lifetime=0.5, size=0.12, playOnAwake=False),
            {"type": "ParticleStateController", "FlyStrTag": fly_tag},
        ]),
    ])


def finish_fan(finish_z, road_width, van_tag):
    """A fan beside the road at the finish line, facing the oncoming van: the van driving into the
    last metres before the line sets it cheering (victory pose, gold pulse and sparks), and it goes
    on cheering as the camera climbs and turns round towards it behind the victory screen."""
    x, z, size = road_width / 2 + 2.6, finish_z + 1, 1.5
    fan = figure("FinishFan", [x, 0, z], "#2f7bff", [animation_state("FinishFan", victory_tag=van_tag)],
                 facing=215, trigger_size=(road_width / size, 6 / size, 4 / size),
                 trigger_center=[-x / size, 3 / size, (finish_z - 2 - z) / size])
    fan["scale"] = [size, size, size]
    return fan
