"""The result screens a level shows after its run: victory at the finish, retry after a death."""

from .parts import fill_widget, obj, ref, sound
from .ui import button, call, dimmer, text
from .style import YELLOW_C


def _progress(path):
    """The level and flag count as they stand after the run, filled when the canvas appears."""
    return [
        text("LevelCaption", "Level", 40, [0.5, 0.5], [1, 0.5], [-20, 60], [300, 60], align="middleRight"),
        text("LevelValue", "-", 56, [0.5, 0.5], [0, 0.5], [20, 60], [300, 70], color=YELLOW_C, align="middleLeft"),
        text("FlagCaption", "Yellow flags", 40, [0.5, 0.5], [1, 0.5], [-20, -20], [400, 60], align="middleRight"),
        text("FlagValue", "-", 56, [0.5, 0.5], [0, 0.5], [20, -20], [300, 70], color=YELLOW_C, align="middleLeft"),
    ], {"type": "LevelProgression", "CurrentLevel": ref(path + "/LevelValue"),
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
    labels, progression = _progress(path)
    return obj(path, active=False, components=[
        {"type": "Canvas", "referenceResolution": [1920, 1080], "screenMatchMode": "expand", "sortOrder": 10,
         "navigable": True},
        {"type": "VictoryMenu", "nextScene": next_scene, "buttonEffect": ref("VictoryClick")},
        progression,
        {"type": "ShareButton"},
        {"type": "RManager"},
    ], children=[
        dimmer("#10301cb0"),
        text("Title", "Level complete!", 110, [0.5, 0.5], [0.5, 0.5], [0, 260], [1400, 140], color=YELLOW_C),
        *labels,
        button("ContinueButton", "Continue", [call(path, "ContinueGame", "VictoryMenu")], [0.5, 0.5], [0.5, 0.5],
               [0, -170], [520, 110], color="#2ea043", size=52),
        button("MenuButton", "Menu", [call(path, "Menu", "VictoryMenu")], [0.5, 0.5], [0.5, 0.5], [0, -310],
               [520, 110], color="#5a6270", size=52, cancel=True),
        *_share_and_rate(path, -440),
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
    ], children=[
        dimmer("#300c0cb0"),
        obj("RetryPanel", components=[
            fill_widget(),
            {"type": "Animator", "controller": {"asset": "animators/GameOverMenu.json"}},
        ], children=[
            text("Title", "Wrecked!", 120, [0.5, 0.5], [0.5, 0.5], [0, 220], [1400, 150], color="#ff5a4a"),
            text("Hint", "The van is gone. Try the level again?", 44, [0.5, 0.5], [0.5, 0.5], [0, 90], [1400, 70]),
            button("RetryButton", "Retry", [call(path, "RetryGame", "RetryMenu")], [0.5, 0.5], [0.5, 0.5],
                   [0, -60], [520, 110], color="#d0452f", size=52),
            button("MenuButton", "Menu", [call(path, "Menu", "RetryMenu")], [0.5, 0.5], [0.5, 0.5], [0, -200],
                   [520, 110], color="#5a6270", size=52, cancel=True),
            *_share_and_rate(path, -330),
        ]),
        obj("RetryClick", components=[sound("button_click", playOnAwake=False)]),
    ])
