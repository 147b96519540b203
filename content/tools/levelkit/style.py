"""Tags the levels' behaviours compare, the road's fixed measures and the palette."""

# ---- tags ------------------------------------------------------------------------------------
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
PINE_LIGHT = "#3a7d40"
ZOMBIE_SKIN = "#7fa36a"
ZOMBIE_CLOTHES = ["#5a4a6e", "#6e4a4a", "#4a5a6e", "#5e6a3a"]
STEEL = "#8a9099"
DARK_STEEL = "#3c4047"
YELLOW_C = "#ffd21f"
BLUE_C = "#2f7bff"
RED_C = "#ff3030"
VAN_WHITE = "#f0f0ec"
# What wrecks the van looks it, in every theme: a glowing red ring on the road round its foot, and
# black and yellow hazard stripes on what is built.
DANGER = "#ff2d1f"
HAZARD_YELLOW = "#ffc400"
HAZARD_BLACK = "#1a1a1a"
