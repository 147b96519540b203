"""What things look like: models put together from the renderer's shapes as child objects that only
draw (no colliders, no bodies), so a model can change without changing how a level plays.

Moving parts carry an animator of their own: wheels and rotors turn all the time, and a zombie's
arms and legs follow the zombie's own animator (walking, running, attacking), each about its joint.
"""

from .parts import mesh, obj
from .style import DARK_STEEL, STEEL, ZOMBIE_SKIN

TYRE = "#1e1e20"
HUB = "#b8bcc4"
GLASS = "#6fa8d8"
HEADLIGHT = "#fff4c8"
TAILLIGHT = "#ff2a20"
BUMPER = "#2b2d31"
ZOMBIE_PANTS = "#3a3a44"
ZOMBIE_EYES = "#ff4020"


def spinning():
    """An animator whose only pose turns its object about its own y, for wheels and rotors."""
    return {"type": "Animator", "controller": {"parameters": [], "states": [], "pose": "spin"}}


def shape(name, position, kind, color, size, rotation=None, glow=None, shadows=None, center=None, children=None):
    """A child object that is nothing but one drawn shape."""
    return obj(name, position, [mesh(kind, color, size=size, glow=glow, shadows=shadows, center=center)],
               rotation=rotation, children=children)


# ---- the van -----------------------------------------------------------------------------------
# The van's object sits at the middle of its 1 x 1 x 2 collider, forward is +z and the ground is
# at y = -0.5: the body rides on four wheels that touch the ground.

VAN_BODY_SIZE = [1.0, 0.72, 2.0]
VAN_BODY_CENTER = [0, 0.1, 0]


def wheel(name, position, turning=True, radius=0.22, width=0.18):
    # Turned a quarter about z, so the cylinder's axis (its y) is the axle; the bar across the hub
    # shows the wheel turning.
    parts = [mesh("cylinder", TYRE, size=[2 * radius, width / 2, 2 * radius])]
    if turning:
        parts.append(spinning())
    return obj(name, position, parts, rotation=[0, 0, -90], children=[
        shape("Hub", None, "box", HUB, [radius * 1.5, width + 0.02, 0.08])])


def van_parts(body="#f0f0ec", glass=GLASS, lights=True, turning=True):
    """Everything a van shows beside its body's box: cab and windows, bumpers, lights and wheels."""
    head = dict(glow=1.2, shadows=False) if lights else {}
    tail = dict(glow=0.9, shadows=False) if lights else {}
    parts = [
        shape("Cab", [0, 0.66, -0.25], "box", body, [0.96, 0.42, 1.45]),
        shape("SideWindows", [0, 0.72, -0.2], "box", glass, [0.98, 0.2, 1.05], glow=0.15),
        shape("Windscreen", [0, 0.64, 0.5], "box", glass, [0.88, 0.42, 0.05], rotation=[-28, 0, 0], glow=0.15),
        shape("RearWindow", [0, 0.72, -0.98], "box", glass, [0.6, 0.2, 0.03], glow=0.15),
        shape("FrontBumper", [0, -0.2, 1.02], "box", BUMPER, [1.04, 0.14, 0.1]),
        shape("RearBumper", [0, -0.2, -1.02], "box", BUMPER, [1.04, 0.14, 0.1]),
        shape("Grille", [0, 0.08, 1.01], "box", BUMPER, [0.46, 0.16, 0.03]),
    ]
    # What makes it read as a van from the chase camera: the split rear doors with a spare wheel,
    # a roof rack and the side mirrors.
    parts += [
        shape("DoorSplit", [0, 0.3, -1.005], "box", BUMPER, [0.03, 0.62, 0.02]),
        obj("SpareWheel", [0, 0.05, -1.06], [mesh("cylinder", TYRE, size=[0.38, 0.05, 0.38])], rotation=[90, 0, 0],
            children=[shape("Hub", None, "cylinder", HUB, [0.16, 0.06, 0.16])]),
        shape("RackL", [-0.34, 0.91, -0.25], "box", BUMPER, [0.05, 0.05, 1.3]),
        shape("RackR", [0.34, 0.91, -0.25], "box", BUMPER, [0.05, 0.05, 1.3]),
        shape("RackBar", [0, 0.91, -0.25], "box", BUMPER, [0.7, 0.04, 0.05]),
        shape("MirrorL", [-0.56, 0.55, 0.45], "box", BUMPER, [0.1, 0.1, 0.06]),
        shape("MirrorR", [0.56, 0.55, 0.45], "box", BUMPER, [0.1, 0.1, 0.06]),
    ]
    for side, x in (("L", -0.33), ("R", 0.33)):
        parts.append(shape("Headlight" + side, [x, 0.16, 1.01], "box", HEADLIGHT if lights else "#55524a",
                           [0.22, 0.12, 0.04], **head))
        parts.append(shape("TailLight" + side, [x * 1.15, 0.2, -1.01], "box", TAILLIGHT if lights else "#3a1a18",
                           [0.16, 0.14, 0.04], **tail))
    for name, x, z in (("WheelFL", -0.47, 0.62), ("WheelFR", 0.47, 0.62), ("WheelRL", -0.47, -0.62),
                       ("WheelRR", 0.47, -0.62)):
        parts.append(wheel(name, [x, -0.28, z], turning=turning))
    return parts


# ---- zombies -----------------------------------------------------------------------------------
# A zombie's object sits at the middle of its 1.9 m capsule (the ground at y = -0.95) and faces
# +z. Its own animator bobs, leans and lunges the whole body; each arm and leg has an animator that
# follows it, swinging from the shoulder or hip.

ZOMBIE_TORSO_SIZE = [0.56, 0.66, 0.32]
ZOMBIE_TORSO_CENTER = [0, 0.22, 0]
ZOMBIE_ATTACK_TINT = "#ffb0a0"
ZOMBIE_GAIT = ["Z_walking", "Z_running", "Z_attacks"]


def limb_animator(walk, run, attack):
    states = []
    if attack:
        states.append({"name": "attack", "pose": attack, "tint": ZOMBIE_ATTACK_TINT, "when": ["Z_attacks"]})
    else:
        states.append({"name": "attack", "pose": "idle", "tint": ZOMBIE_ATTACK_TINT, "when": ["Z_attacks"]})
    states += [{"name": "run", "pose": run, "when": ["Z_running"]},
               {"name": "walk", "pose": walk, "when": ["Z_walking"]}]
    return {"type": "Animator", "followsParent": True, "controller": {"parameters": ZOMBIE_GAIT, "states": states}}


def zombie_parts(clothes):
    def leg(side, x, walk, run):
        return obj("Leg" + side, [x, -0.18, 0], [
            mesh("box", ZOMBIE_PANTS, size=[0.2, 0.72, 0.22], center=[0, -0.36, 0]),
            limb_animator(walk, run, None),
        ], children=[shape("Foot", [0, -0.73, 0.06], "box", "#2a2420", [0.21, 0.08, 0.32])])

    def arm(side, x, run):
        # Held out in front, the way zombies reach for what they chase.
        return obj("Arm" + side, [x, 0.48, 0.02], [
            mesh("box", ZOMBIE_SKIN, size=[0.14, 0.14, 0.66], center=[0, -0.02, 0.3]),
            limb_animator("sway", run, "claw"),
        ], children=[shape("Sleeve", None, "box", clothes, [0.17, 0.17, 0.26], center=[0, -0.02, 0.1])])

    return [
        shape("Head", [0, 0.78, 0.03], "sphere", ZOMBIE_SKIN, [0.4, 0.44, 0.4], children=[
            shape("EyeL", [-0.08, 0.04, 0.18], "sphere", ZOMBIE_EYES, [0.07, 0.07, 0.05], glow=0.9, shadows=False),
            shape("EyeR", [0.08, 0.04, 0.18], "sphere", ZOMBIE_EYES, [0.07, 0.07, 0.05], glow=0.9, shadows=False)]),
        shape("Hips", [0, -0.15, 0], "box", ZOMBIE_PANTS, [0.5, 0.18, 0.28]),
        leg("L", -0.14, "stride", "sprint"),
        leg("R", 0.14, "strideBack", "sprintBack"),
        arm("L", -0.36, "sprint"),
        arm("R", 0.36, "sprintBack"),
    ]


# ---- the turret battery's guns -------------------------------------------------------------------


def gun_parts():
    """A gun hanging from the gantry: its mount, housing and barrel along the gun's forward (its
    local z), the way it fires."""
    return [
        shape("Mount", [0, 0, -0.4], "box", STEEL, [0.12, 0.12, 0.5]),
        shape("Housing", [0, 0, -0.05], "sphere", DARK_STEEL, [0.42, 0.42, 0.42]),
        shape("Barrel", [0, 0, 0.38], "cylinder", DARK_STEEL, [0.11, 0.3, 0.11], rotation=[90, 0, 0]),
        shape("MuzzleBrake", [0, 0, 0.7], "cylinder", "#1c1e22", [0.17, 0.05, 0.17], rotation=[90, 0, 0]),
    ]


# ---- drones ------------------------------------------------------------------------------------


def drone_parts():
    """Two crossed arms from the body to four rotors that turn; the rotors' discs show their blur."""
    parts = [shape("ArmA", [0, 0.12, 0], "box", DARK_STEEL, [2.0, 0.07, 0.12], rotation=[0, 45, 0]),
             shape("ArmB", [0, 0.12, 0], "box", DARK_STEEL, [2.0, 0.07, 0.12], rotation=[0, -45, 0])]
    for k, (dx, dz) in enumerate(((-0.7, -0.7), (0.7, -0.7), (-0.7, 0.7), (0.7, 0.7))):
        parts.append(shape("Motor%d" % (k + 1), [dx, 0.16, dz], "cylinder", "#15171a", [0.16, 0.07, 0.16]))
        parts.append(obj("Rotor%d" % (k + 1), [dx, 0.25, dz], [
            mesh("cylinder", "#20202050", size=[0.9, 0.01, 0.9], shadows=False),
            spinning(),
        ], children=[shape("Blade", None, "box", "#202020", [0.86, 0.02, 0.08], shadows=False)]))
    parts.append(shape("Skids", [0, -0.3, 0], "box", DARK_STEEL, [0.7, 0.05, 0.9]))
    return parts
