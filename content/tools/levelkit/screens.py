"""The result screens a level shows after its run: victory at the finish, retry after a death."""

from .parts import fill_widget, obj, ref, sound
from .ui import button, call, dimmer, text
from .style import YELLOW_C


def _row(name, caption, y, value="-"):
    """A caption right of the middle's left and its value left of it, filled by a behaviour."""
    return [text(name + "Caption", caption, 40, [0.5, 0.5], [1, 0.5], [-20, y], [520, 60], align="middleRight"),
            text(name + "Value", value, 52, [0.5, 0.5], [0, 0.5], [20, y], [520, 64], color=YELLOW_C,
                 align="middleLeft")]


def _progress(path, y):
    """The level and flag count as they stand after the run, filled when the canvas appears."""
    return _row("Level", "Level", y) + _row("Flag", "Yellow flags", y - 70), {
        "type": "LevelProgression", "CurrentLevel": ref(path + "/LevelValue"),
        "CurrentYellowFlags": ref(path + "/FlagValue")}


def _share_and_rate(path, y):
    """Share the screen and rate the game, side by side under the result's buttons."""
    return [
        button("ShareButton", "Share", [call(path, "ClickShareButton", "ShareButton")], [0.5, 0.5], [0.5, 0.5],
               [-140, y], [250, 96], color="#2f7bff", size=40),
        button("RateButton", "Rate us", [call(path, "ClickRequestReview", "RManager")], [0.5, 0.5], [0.5, 0.5],
               [140, y], [250, 96], color="#2f7bff", size=40),
    ]


def victory_canvas(next_scene):
    """Shown by the finish checkpoint; continues to next_scene or returns to the menu."""
    path = "VictoryCanvas"
    labels, progression = _progress(path, -10)
    return obj(path, active=False, components=[
        {"type": "Canvas", "referenceResolution": [1920, 1080], "screenMatchMode": "expand", "sortOrder": 10,
         "navigable": True},
        {"type": "VictoryMenu", "nextScene": next_scene, "buttonEffect": ref("VictoryClick")},
        progression,
        # This run: its time and the flags it took.
        {"type": "RunResultLabels", "timeLabel": ref(path + "/TimeValue"), "flagsLabel": ref(path + "/RunFlagsValue")},
        {"type": "ShareButton"},
        {"type": "RManager"},
    ], children=[
        dimmer("#10301cb0"),
        text("Title", "Level complete!", 110, [0.5, 0.5], [0.5, 0.5], [0, 300], [1400, 140], color=YELLOW_C),
        *_row("Time", "Time", 190),
        *_row("RunFlags", "Flags this run", 120),
        *labels,
        button("ContinueButton", "Continue", [call(path, "ContinueGame", "VictoryMenu")], [0.5, 0.5], [0.5, 0.5],
               [0, -180], [520, 104], color="#2ea043", size=52),
        button("MenuButton", "Menu", [call(path, "Menu", "VictoryMenu")], [0.5, 0.5], [0.5, 0.5], [0, -300],
               [520, 100], color="#5a6270", size=52, cancel=True),
        *_share_and_rate(path, -420),
        obj("VictoryClick", components=[sound("button_click", playOnAwake=False)]),
    ])


def retry_canvas(path="RetryCanvas"):
    """Carried by the wreck and shown by its countdowns; retries the level or returns to the menu.
    As it appears, SampleControl fires its panel's "Show": the panel swells and settles."""
    return obj(path.split("/")[-1], active=False, components=[
        {"type": "Canvas", "referenceResolution": [1920, 1080], "screenMatchMode": "expand", "sortOrder": 10,
         "navigable": True},
        {"type": "RetryMenu", "buttonEffect": ref("RetryClick")},
        {"type": "ShareButton"},
        {"type": "RManager"},
        {"type": "SampleControl", "gameOverMenuAnimator": ref("RetryPanel")},
        # What ended the run, how far the van got and the flags it took.
        # (A template's references name objects in its own tree.)
        {"type": "RunResultLabels", "causeLabel": ref("Cause"), "distanceLabel": ref("DistanceValue"),
         "flagsLabel": ref("RunFlagsValue")},
    ], children=[
        dimmer("#300c0cb0"),
        obj("RetryPanel", components=[
            fill_widget(),
            {"type": "Animator", "controller": {"asset": "animators/GameOverMenu.json"}},
        ], children=[
            text("Title", "Wrecked!", 120, [0.5, 0.5], [0.5, 0.5], [0, 290], [1400, 150], color="#ff5a4a"),
            text("Cause", "The van is gone", 56, [0.5, 0.5], [0.5, 0.5], [0, 175], [1600, 80]),
            *_row("Distance", "Distance", 90),
            *_row("RunFlags", "Flags this run", 25),
            button("RetryButton", "Retry", [call(path, "RetryGame", "RetryMenu")], [0.5, 0.5], [0.5, 0.5],
                   [0, -90], [520, 104], color="#d0452f", size=52),
            button("MenuButton", "Menu", [call(path, "Menu", "RetryMenu")], [0.5, 0.5], [0.5, 0.5], [0, -215],
                   [520, 100], color="#5a6270", size=52, cancel=True),
            *_share_and_rate(path, -340),
        ]),
        obj("RetryClick", components=[sound("button_click", playOnAwake=False)]),
    ])
