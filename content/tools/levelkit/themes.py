"""The looks a level can take: its sky, fog, ground and sunlight.

A level names its theme; `apply` sets the sun's light, sky and fog and the fields' colour on the
objects the rig and the road made. The countryside is the rig's own look and changes nothing.
"""

THEMES = {
    "countryside": None,
    "desert": {
        "ground": "#d2b27a",
        "sun": {"color": "#fff0d0", "intensity": 1.15, "ambientColor": "#d0b090", "ambientIntensity": 0.5,
                "skyTop": "#3f7fc8", "skyHorizon": "#f2dcaa", "fogColor": "#ecd5a4", "fogStart": 90, "fogEnd": 340},
    },
    "snow": {
        "ground": "#e6edf2",
        "sun": {"color": "#eef3ff", "intensity": 0.9, "ambientColor": "#b4c4dc", "ambientIntensity": 0.6,
                "skyTop": "#8ea6c0", "skyHorizon": "#dfe7ef", "fogColor": "#dde5ee", "fogStart": 50, "fogEnd": 230},
    },
    "night": {
        "ground": "#1f2b22",
        "sun": {"color": "#9aa8d8", "intensity": 0.5, "ambientColor": "#34466a", "ambientIntensity": 0.4,
                "skyTop": "#04060e", "skyHorizon": "#1b2440", "fogColor": "#121a2c", "fogStart": 40, "fogEnd": 210},
    },
}

# How many of the roadside things are pines (the rest are rocks).
ROADSIDE_PINES = {"countryside": 0.7, "desert": 0.15, "snow": 0.8, "night": 0.6}


def apply(theme, objects):
    if theme not in THEMES:
        raise ValueError("no theme '%s' (themes: %s)" % (theme, ", ".join(sorted(THEMES))))
    look = THEMES[theme]
    if look is None:
        return
    for o in objects:
        if o.get("name") == "Sun":
            for c in o["components"]:
                if c["type"] == "Light":
                    c.update(look["sun"])
        if o.get("name") == "Field":
            for c in o["components"]:
                if c["type"] == "Mesh":
                    c["color"] = look["ground"]
