"""A level recipe: the tables that say where things stand along the road, turned into a scene."""

from . import characters, options_ui, rig, road, scenery, screens, sections, themes
from . import style
from .parts import obj, ref


class Level:
    """One level scene. A recipe sets the tables it needs; the rest stay empty.

    Rows are (z, x) unless noted. z runs forward along the road, x from the van's left to its right.
    """

    def __init__(self, name, finish_z, road_start=-20.0, road_end=None):
        self.name = name
        self.finish_z = float(finish_z)
        self.road_start = float(road_start)
        self.road_end = float(road_end if road_end is not None else finish_z + 25)
        self.yellow_flags = []
        self.blue_flags = []
        self.red_flags = []
        self.boosters = []
        self.ramps = []
        self.boulders = []
        self.tree_rows = []        # (z, [x, ...]): a row of pines across the road
        self.lone_trees = []       # pines numbered after the rows
        self.field_scenery = []    # (z, x, "pine" or "rock"): out in the fields, beyond the van's reach
        self.spikes = []           # (z, x from, x to)
        self.barricades = []       # (z, x from, x to)
        self.altitude_zones = []   # (tag, z from, z to, y from, y to)
        self.zombies = []          # (name, tag, z, x)
        self.zombie_walk_zone = None  # (z from, z to)
        self.zombie_run_zone = None
        self.turret_z = None       # the gantry's z; the battery's volume is turret_zone
        self.turret_zone = None
        self.turret_cover = (-6.0, 6.0)  # the stretch across the road its guns point at
        self.turret_damage = 2
        # "gantry": guns overhead pointing down at the covered lanes; "emplacement": a wall at the
        # zone's end with guns pointing back down the road (see sections).
        self.turret_style = "gantry"
        self.drone_zone = None     # (z from, z to); the drone hovers at drone_position
        self.drone_position = None
        self.crate = None          # (x, z) of a supply crate drifting down
        self.theme = "countryside"  # sky, fog, ground and light: see themes.py
        self.next_scene = None     # the scene the victory screen continues to
        # Run variants: four flag layouts, each {"yellow": [(z, x), ...], "ramp": (z, x)}, and four
        # security groups, each a list of ("turret", z, zone) and ("drone", zone, position).
        self.flag_variants = []
        self.security_variants = []

    def scene(self):
        objects = []
        objects += road.road(self.road_start, self.road_end)
        objects.append(rig.sun())
        objects.append(rig.van())
        objects += rig.followers()
        objects.append(rig.camera())
        objects.append(rig.hud())
        objects += sections.pickups(self)
        objects += sections.ramps_and_zones(self)
        objects += sections.hazards(self)
        if self.zombies:
            objects += sections.zombies(self)
        if self.turret_zone is not None:
            objects += sections.turret_battery(self, self.turret_z, self.turret_zone)
        if self.drone_zone is not None:
            objects += sections.drone(self.drone_zone, self.drone_position)
        if self.flag_variants:
            objects += sections.flag_groups(self)
        if self.security_variants:
            objects += sections.security_groups(self)
        if self.flag_variants or self.security_variants:
            objects.append(sections.run_variants(self))
        objects += road.finish(self.finish_z)
        objects.append(characters.finish_fan(self.finish_z, style.ROAD_WIDTH, style.VAN_TAG))
        objects += self.loop()
        themes.apply(self.theme, objects)
        return {"scene": self.name, "objects": objects}

    def loop(self):
        """What ties the level into the game: the start report and count, and the victory screen
        (the retry screen comes with the wreck)."""
        assert self.next_scene, "a level needs next_scene for its victory screen"
        return [
            obj("LevelFlow", components=[
                {"type": "LevelUpdate", "CurrentLevel": ref("Canvas/LevelBadge/Number"),
                 "CurrentYellowFlags": ref("Canvas/YellowFlagCount/Count")},
                {"type": "GASceneProgression"},
                *rig.run_flow(),
            ]),
            screens.victory_canvas(self.next_scene),
            options_ui.audio(music="music_level"),
        ] + scenery.mountains(self)
