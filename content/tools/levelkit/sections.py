"""The sections a level recipe lays along its road, each from the recipe's tables."""

from .models import ZOMBIE_ATTACK_TINT, ZOMBIE_TORSO_CENTER, ZOMBIE_TORSO_SIZE, drone_parts, gun_parts, zombie_parts
from .parts import box, fades_in_way, hazard, hazard_stripes, mesh, obj, particles, ref, tpl, use
from .style import (ALTI, BARRIER_RED, BARRIER_WHITE, BARRIER_X, DANGER, DARK_STEEL, GROUND, ROAD_WIDTH, STEEL,
                    VAN_TAG, ZOMBIE_CLOTHES, ZOMBIE_SKIN)
from .templates import RAMP_PITCH, ramp_height


def pickups(L):
    out = []
    for i, (z, x) in enumerate(L.yellow_flags):
        out.append(use("YellowPoleFlag", "YellowFlag%d" % (i + 1), [x, 0, z]))
    for i, (z, x) in enumerate(L.blue_flags):
        out.append(use("BluePoleFlag", "BlueFlag%d" % (i + 1), [x, 0, z]))
        out.append(blue_pulse("BlueFlag%dPulse" % (i + 1), x, z))
    for i, (z, x) in enumerate(L.red_flags):
        out.append(use("RedPoleFlag", "RedFlag%d" % (i + 1), [x, 0, z]))
    for i, (z, x) in enumerate(L.boosters):
        out.append(use("BoostStrip", "Booster%d" % (i + 1), [x, 0, z]))
    return out


def danger_strip(width, depth, y):
    """The red glow on the road under something long that wrecks the van (spikes, barricades,
    walls), as the ring is under a rock or a tree."""
    return obj("DangerStrip", [0, y + 0.02, 0], [mesh("box", "#ff2d1fa0", size=[width, 0.03, depth], glow=0.8,
                                                      shadows=False)])


def blue_pulse(name, x, z):
    """The pulse of light a blue flag gives off as the van takes it: beside the flag rather than on
    it, since the flag is gone the moment it is taken and its effects with it."""
    return obj(name, [x, 1.3, z], components=[
        box([1.4, 2.6, 1.4], trigger=True),
        particles("#6fb0ffc0", playOnAwake=False, rate=0, loop=False, speed=0.4, spread=180, lifetime=0.45, size=3.2),
        {"type": "BlueFlagScript", "bluePulse": ref(name), "player": VAN_TAG},
    ])


def ramps_and_zones(L):
    out = []
    for i, (z, x) in enumerate(L.ramps):
        out.append(use("JumpRamp", "Ramp%d" % (i + 1), [x, ramp_height(), z], rotation=[RAMP_PITCH, 0, 0]))
    for i, (tag, z0, z1, y0, y1) in enumerate(L.altitude_zones):
        out.append(obj("AltitudeZone%d" % (i + 1), [0, (y0 + y1) / 2, (z0 + z1) / 2], tag=tag, components=[
            box([ROAD_WIDTH, y1 - y0, z1 - z0], trigger=True),
        ], children=[obj("Haze", [0, -(y0 + y1) / 2 + 0.01 + 0.005 * i, 0], [
            # Painted on the road: a see-through sheet in the air washed over the view of a camera
            # flying after a ramp jump.
            mesh("plane", "#80c8ff30" if tag == ALTI else "#c080ff30", size=[ROAD_WIDTH, 1, z1 - z0], shadows=False)])]))
    return out


def hazards(L):
    out = []
    for i, (z, x) in enumerate(L.boulders):
        out.append(use("Boulder", "Boulder%d" % (i + 1), [x, 0, z]))
    n = 0
    for z, xs in L.tree_rows:
        for x in xs:
            n += 1
            out.append(use("PineTree", "Pine%d" % n, [x, 0, z]))
    for z, x in L.lone_trees:
        n += 1
        out.append(use("PineTree", "Pine%d" % n, [x, 0, z]))
    for i, (z, x0, x1) in enumerate(L.spikes):
        width = x1 - x0
        cones = [obj("Spike%d" % (k + 1), [x0 + 0.25 + 0.5 * k - (x0 + x1) / 2, 0.25, 0],
                     [mesh("cone", "#c0c4cc", size=[0.35, 0.5, 0.35])]) for k in range(int(width / 0.5))]
        out.append(obj("Spikes%d" % (i + 1), [(x0 + x1) / 2, 0.25, z], tag="Spikes", components=[
            box([width, 0.5, 1]),
            mesh("box", DARK_STEEL, size=[width, 0.2, 1], center=[0, -0.15, 0]),
            hazard("the spikes"),
        ], children=cones + [hazard_stripes(width, 0.06, 0.3, y=-0.05, z=-0.62),
                             hazard_stripes(width, 0.06, 0.3, y=-0.05, z=0.62, name="BackStripes"),
                             danger_strip(width + 0.6, 2.0, y=-0.23)]))
    for i, (z, x0, x1) in enumerate(L.barricades):
        width = x1 - x0
        stripes = [obj("Stripe%d" % (k + 1), [x0 + 0.5 + k - (x0 + x1) / 2, 0, 0],
                       [mesh("box", BARRIER_RED if k % 2 == 0 else BARRIER_WHITE, size=[1, 1.5, 0.55])])
                   for k in range(int(width))]
        trestles = [obj("Trestle%d" % (k + 1), [sx * (width / 2 - 0.3), -0.35, 0],
                        [mesh("box", "#5a4a3a", size=[0.12, 0.8, 0.9])]) for k, sx in enumerate((-1, 1))]
        lamps = [obj("Lamp%d" % (k + 1), [sx * (width / 2 - 0.3), 0.9, 0],
                     [mesh("sphere", DANGER, size=[0.26, 0.26, 0.26], glow=1.4, shadows=False)])
                 for k, sx in enumerate((-1, 1))]
        out.append(obj("Barricade%d" % (i + 1), [(x0 + x1) / 2, 0.75, z], tag="Barricade", components=[
            box([width, 1.5, 0.5]),
            hazard("a barricade"),
        ], children=stripes + trestles + lamps + [danger_strip(width + 0.6, 1.6, y=-0.73)]))
    if L.crate is not None:
        out += supply_crate(*L.crate)
    for i, (z, x, kind) in enumerate(L.field_scenery):
        out.append(use("FieldPine" if kind == "pine" else "FieldRock", "Field%d" % (i + 1), [x, 0, z]))
    return out


def supply_crate(x, z):
    """A supply crate drifting down beside the road; its landing sets off a flare."""
    return [
        obj("SupplyCrate", [x, 45, z], tag="Crate", components=[
            {"type": "RigidBody", "mass": 2, "drag": 4},
            box([1.2, 1.2, 1.2]),
            mesh("box", "#a8743a", size=[1.2, 1.2, 1.2]),
            {"type": "SpawnTrigger", "Ground": GROUND, "Rock": "Rock", "Tree": "Tree", "spawner": ref("CrateFlare")},
        ], children=[obj("Chute", [0, 2.2, 0], [mesh("sphere", "#f0f0f0", size=[3, 1.2, 3], shadows=False)])]),
        obj("CrateFlare", [x, 1, z], active=False, components=[
            particles("#ff4020", rate=40, loop=True, speed=3, spread=0.2, lifetime=2, gravity=-1, size=0.4)]),
    ]


ZOMBIE_CONTROLLER = {
    "parameters": ["Z_walking", "Z_running", "Z_attacks"],
    "states": [
        {"name": "attack", "pose": "attack", "tint": ZOMBIE_ATTACK_TINT, "when": ["Z_attacks"]},
        {"name": "run", "pose": "run", "when": ["Z_running"]},
        {"name": "walk", "pose": "walk", "when": ["Z_walking"]},
    ],
}


def zombie_look(i):
    """What zombie i looks like: its mesh and the parts under it (the same for the zombie and the
    figure that stands in for it)."""
    clothes = ZOMBIE_CLOTHES[i % len(ZOMBIE_CLOTHES)]
    return mesh("box", clothes, size=ZOMBIE_TORSO_SIZE, center=ZOMBIE_TORSO_CENTER), zombie_parts(clothes)


def zombies(L):
    """The zombie pack, asleep until the van comes near.

    Until then each zombie is a still figure, turned toward the van (LookAt), where the recipe
    places it. The pack itself - the zombies with their pursuit, and the alert volumes that make
    them walk and run - is switched off. When the van enters the wake volume (the walk zone), the
    volume's state controller switches the pack on: the zombies start where their figures stand,
    the pack's fuse removes itself on its first frame, and with it gone each figure removes itself
    (NullPlayer). Every second zombie is a quicker one (ChasePlayer with a speed of its own).
    """
    pack, figures = [], []
    for i, (name, tag, z, x) in enumerate(L.zombies):
        body, parts = zombie_look(i)
        pursuit = ({"type": "ZChasePlayer", "objectToFollow": ref("Player"), "fSpeed": 6} if i % 2 == 0 else
                   {"type": "ChasePlayer", "transformTowards": ref("Player"), "fSpeed": 8})
        # Facing the road's start, where the van comes from.
        pack.append(obj(name, [x, 0.95, z], tag=tag, rotation=[0, 180, 0], components=[
            {"type": "RigidBody", "mass": 0.6, "drag": 2.5, "freezeRotationX": True, "freezeRotationY": True,
             "freezeRotationZ": True},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.9, "friction": 0},
            body,
            {"type": "Animator", "controller": ZOMBIE_CONTROLLER},
            pursuit,
            {"type": "ZombieScript", "objectToFollow": ref("Player")},
            {"type": "ZombieDeath", "health": 200},
            {"type": "HitFlash", "color": "#ffffff"},
            {"type": "ZombieAttackTrigger", "Player": VAN_TAG},
        ], children=parts + [
            obj("AttackVolume", components=[{"type": "SphereCollider", "radius": 2.2, "isTrigger": True}]),
        ]))
        figures.append(obj(name + "Asleep", [x, 0.95, z], rotation=[0, 180, 0], components=[
            body,
            {"type": "Animator", "controller": ZOMBIE_CONTROLLER},
            {"type": "LookAt", "objectToFollow": ref("Player")},
            {"type": "NullPlayer", "player": ref("ZombiePack/Fuse")},
        ], children=parts))
    signs = []
    for name, kind, (z0, z1) in (("ZombieAlert", "ZombieTrigger", L.zombie_walk_zone),
                                 ("ZombieFrenzy", "ZombieTrigger2", L.zombie_run_zone)):
        pack.append(obj(name, [0, 2, (z0 + z1) / 2], components=[
            box([ROAD_WIDTH, 4, z1 - z0], trigger=True),
            {"type": kind, "Player": VAN_TAG},
        ]))
        signs.append(obj(name + "Sign", [BARRIER_X + 1.2, 2.5, z0], [
            mesh("box", "#d04020" if kind == "ZombieTrigger2" else "#e0a020", size=[1.2, 1.2, 0.1], glow=0.3)]))
    pack.append(obj("Fuse", components=[{"type": "DestroySelf", "TimeOut": 0}]))
    z0, z1 = L.zombie_walk_zone
    everything = ref("ZombiePack")
    wake = obj("ZombieWake", [0, 2, (z0 + z1) / 2], components=[
        box([ROAD_WIDTH, 4, z1 - z0], trigger=True),
        # The controller switches its objects on when the van enters; here all six are the pack
        # (its victory zone tag is left unset, so nothing switches it off again).
        {"type": "Animator", "controller": {"parameters": ["IsFlying", "isVictorous"]}},
        {"type": "AnimationStateController", "FlyStrTag": VAN_TAG, "lArm": everything, "rArm": everything,
         "lFoot": everything, "rFoot": everything, "ePulse": everything, "vPulse": everything},
    ])
    return figures + [obj("ZombiePack", active=False, children=pack), wake] + signs


def turret_battery(L, turret_z, zone, root="", suffix=""):
    """A gantry across the road with sixteen guns pointing down at the part of the road it covers
    (L.turret_cover, from x0 to x1): a van there is hit by a gun of each row at every step, while
    the rest of the road is the way round. Its volume spans the road.

    root is the path of the parent it is placed under ("" at the scene's top, else ending in
    "/"), suffix tells apart two batteries under one parent.
    """
    z0, z1 = zone
    x0, x1 = L.turret_cover
    gantry_name = "TurretGantry" + suffix
    battery_name = "TurretBattery" + suffix
    flash_name = "TurretMuzzleFlash" + suffix
    muzzles = []
    fields = {}
    n = 0
    spacing = (x1 - x0) / 7.5
    for row, dz in enumerate((-6, 6)):
        for col in range(8):
            n += 1
            x = x0 + spacing * col + (spacing / 2 if row == 1 else 0)
            # The barrel lies along the muzzle's forward (its local z), the way it fires.
            muzzles.append(obj("Gun%d" % n, [x, 5.4, dz], rotation=[90, 0, 0], children=gun_parts()))
            fields["machineGun" if n == 1 else "machineGun%d" % n] = ref(root + gantry_name + "/Gun%d" % n)
    # The beams carry the guns over the road: they turn see-through while they hide the van (the
    # guns, which shoot, never do).
    beams = [obj("Beam%d" % (k + 1), [0, 6, dz], [mesh("box", STEEL, size=[ROAD_WIDTH + 2, 0.5, 0.6]), fades_in_way()])
             for k, dz in enumerate((-6, 6))]
    posts = [obj("Post%d" % (k + 1), [sx * (BARRIER_X + 1), 3, dz], [mesh("box", STEEL, size=[0.5, 6, 0.5])])
             for k, (sx, dz) in enumerate(((-1, -6), (1, -6), (-1, 6), (1, 6)))]
    # Warning paint across the covered part of the road where the battery's volume begins and ends.
    paint = [obj("Warning%d" % (k + 1), [(x0 + x1) / 2, 0.01, z - turret_z],
                 [mesh("plane", "#ffb000", size=[x1 - x0 + 1, 1, 0.6], glow=0.3, shadows=False)])
             for k, z in enumerate((z0, z1))]
    gantry = obj(gantry_name, [0, 0, turret_z], children=beams + posts + muzzles + paint)
    # The battery's forward points down, so its shots press the van onto the road.
    battery = obj(battery_name, [0, 3, (z0 + z1) / 2], rotation=[90, 0, 0], components=[
        box([ROAD_WIDTH, z1 - z0, 6], trigger=True),
        {"type": "GunScript", "damage": L.turret_damage, "range": 12, **fields, "Player": VAN_TAG,
         "tracers": ref(root + battery_name), "muzzleFlash": ref(root + flash_name)},
        hazard("a turret battery"),
        {"type": "ShotLines", "color": "#ffe890", "lifetime": 0.1},
    ])
    flash = obj(flash_name, [0, -10, 0], components=[
        particles("#ffe0a0", rate=0, loop=False, playOnAwake=False, speed=1, spread=0.3, lifetime=0.05, size=0.35)])
    return [gantry, battery, flash]


def gun_emplacement(L, zone, root="", suffix=""):
    """A walled gun emplacement across the part of the road it covers (L.turret_cover, from x0 to
    x1) at the far end of its zone, its sixteen guns pointing back down the road at the height of
    a van: a van in a covered lane is under fire from the zone's start until it moves over into
    the open lane (or hits the wall). The volume is the zone, across the whole road; the shots
    reach back to the zone's start (root and suffix as for turret_battery).
    """
    z0, z1 = zone
    x0, x1 = L.turret_cover
    wall_name = "GunWall" + suffix
    battery_name = "TurretBattery" + suffix
    flash_name = "TurretMuzzleFlash" + suffix
    width = x1 - x0
    muzzles = []
    fields = {}
    for n in range(1, 17):
        x = x0 + width * (n - 0.5) / 16 - (x0 + x1) / 2
        # Just in front of the wall, at the height of the van's body, firing back down the road.
        muzzles.append(obj("Gun%d" % n, [x, -0.2, -0.55], rotation=[0, 180, 0], children=gun_parts()))
        fields["machineGun" if n == 1 else "machineGun%d" % n] = ref(root + wall_name + "/Gun%d" % n)
    wall = obj(wall_name, [(x0 + x1) / 2, 0.8, z1], tag="Barricade", components=[
        box([width, 1.6, 0.8]),
        mesh("box", "#6b6f5a", size=[width, 1.6, 0.8]),
        hazard("the battery's wall"),
    ], children=muzzles + [
        hazard_stripes(width, 0.35, 0.05, y=0.55, z=-0.43),
        danger_strip(width + 0.6, 2.0, y=-0.8),
        # Warning paint across the covered lanes where the guns' reach begins.
        obj("Warning", [0, -0.79, z0 - z1], [mesh("plane", "#ffb000", size=[width + 1, 1, 0.6], glow=0.3,
                                                   shadows=False)]),
    ])
    # The battery's forward points down, so its shots press the van onto the road.
    battery = obj(battery_name, [0, 3, (z0 + z1) / 2], rotation=[90, 0, 0], components=[
        box([ROAD_WIDTH, z1 - z0, 6], trigger=True),
        {"type": "GunScript", "damage": L.turret_damage, "range": z1 - z0, **fields, "Player": VAN_TAG,
         "tracers": ref(root + battery_name), "muzzleFlash": ref(root + flash_name)},
        hazard("a turret battery"),
        {"type": "ShotLines", "color": "#ffe890", "lifetime": 0.1},
    ])
    flash = obj(flash_name, [0, -10, 0], components=[
        particles("#ffe0a0", rate=0, loop=False, playOnAwake=False, speed=1, spread=0.3, lifetime=0.05, size=0.35)])
    return [wall, battery, flash]


def drone(drone_zone, position, root="", suffix=""):
    """A drone hovering at position that fires at the van while it is in its zone (root and
    suffix as for turret_battery)."""
    z0, z1 = drone_zone
    px, py, pz = position
    zone_name = "DroneZone" + suffix
    hit_name = "DroneHitEffect" + suffix
    cz = (z0 + z1) / 2
    body = obj("Drone", [px, py - 2, pz - cz], components=[
        mesh("sphere", "#30343a", size=[1.0, 0.5, 1.0]),
        {"type": "DroneWeapon", "damage": 2, "muzzleFlash": ref(root + zone_name + "/Drone/Muzzle"),
         "hitEffect": ref(root + hit_name), "trailEffect": tpl("DroneTracer"),
         "raycastOrigin": ref(root + zone_name + "/Drone/Muzzle")},
        hazard("a drone"),
    ], children=drone_parts() + [
        # Looking back up the road at the van coming.
        obj("Eye", [0, 0, -0.45], [mesh("sphere", "#ff2020", size=[0.2, 0.2, 0.2], glow=1.0)]),
        obj("Muzzle", [0, -0.4, 0], [
            particles("#ffb060", rate=0, loop=False, playOnAwake=False, speed=2, lifetime=0.06, size=0.2),
            mesh("cylinder", DARK_STEEL, size=[0.12, 0.15, 0.12]),
            {"type": "LookAt", "objectToFollow": ref("Player")},
        ]),
    ])
    zone = obj(zone_name, [0, 2, cz], components=[
        box([ROAD_WIDTH, 4, z1 - z0], trigger=True),
        {"type": "DroneTrigger", "Player": VAN_TAG},
    ], children=[body])
    hit = obj(hit_name, [0, -10, 0], components=[
        # Sparks bursting off what the shot hit, bright against the van's red hit flash.
        particles("#ffe070", rate=0, loop=False, playOnAwake=False, speed=6, spread=75, lifetime=0.3, size=0.35)])
    return [zone, hit]


def armed(L, kind, root, suffix):
    """One armed section of a security group: ("turret", z, zone) or ("drone", zone, position)."""
    if kind[0] == "turret":
        if L.turret_style == "emplacement":
            return gun_emplacement(L, kind[2], root, suffix)
        return turret_battery(L, kind[1], kind[2], root, suffix)
    return drone(kind[1], kind[2], root, suffix)


def flag_groups(L):
    """The four flag layouts with their ramps; the run-variant controller switches one on."""
    out = []
    for k, variant in enumerate(L.flag_variants):
        flags = [use("YellowPoleFlag", "JumpFlag%d" % (i + 1), [x, 0, z]) for i, (z, x) in enumerate(variant["yellow"])]
        out.append(obj("FlagsGroup%d" % (k + 1), children=flags))
    for k, variant in enumerate(L.flag_variants):
        z, x = variant["ramp"]
        out.append(use("JumpRamp", "VariantRamp%d" % (k + 1), [x, ramp_height(), z], rotation=[RAMP_PITCH, 0, 0]))
    return out


def security_groups(L):
    out = []
    for k, sections in enumerate(L.security_variants):
        root = "SecurityGroup%d/" % (k + 1)
        seen = {}
        children = []
        for section in sections:
            seen[section[0]] = seen.get(section[0], 0) + 1
            children += armed(L, section, root, "" if seen[section[0]] == 1 else str(seen[section[0]]))
        out.append(obj("SecurityGroup%d" % (k + 1), children=children))
    return out


def run_variants(L):
    components = []
    if L.flag_variants:
        refs = {"flagsGroup%d" % (k + 1): ref("FlagsGroup%d" % (k + 1)) for k in range(4)}
        refs.update({"ramp%d" % (k + 1): ref("VariantRamp%d" % (k + 1)) for k in range(4)})
        components.append({"type": "FlagsController", **refs})
    if L.security_variants:
        components.append({"type": "WeaponsController",
                           **{"securityGroup%d" % (k + 1): ref("SecurityGroup%d" % (k + 1)) for k in range(4)}})
    return obj("RunVariants", components=components)
