"""The ending, after the last level's finish: the van on the menu's stretch of road at night, what
the player has reached, and back to the menu by itself after a few seconds. The last finish
recorded the first level, so the menu's play button starts the road again from there."""

from levelkit import options_ui, themes
from levelkit.parts import obj, ref
from levelkit.style import YELLOW_C
from levelkit.ui import canvas, dimmer, text
from recipes import menu

CANVAS = "EndingCanvas"
# Long enough to read the screen, short enough that nobody looks for a button.
SECONDS = 6


def ending_canvas():
    return canvas(CANVAS, [
        dimmer("#04060e80"),
        text("Title", "Every road driven!", 120, [0.5, 0.5], [0.5, 0.5], [0, 370], [1600, 150], color=YELLOW_C),
        text("Subtitle", "All 17 levels complete. The van is ready to go again.", 46, [0.5, 0.5], [0.5, 0.5],
             [0, 265], [1600, 70]),
        text("LevelCaption", "Level", 40, [0.5, 0.5], [1, 0.5], [-20, 170], [300, 60], align="middleRight"),
        text("LevelValue", "-", 56, [0.5, 0.5], [0, 0.5], [20, 170], [300, 70], color=YELLOW_C, align="middleLeft"),
        text("FlagCaption", "Yellow flags", 40, [0.5, 0.5], [1, 0.5], [-20, 100], [400, 60], align="middleRight"),
        text("FlagValue", "-", 56, [0.5, 0.5], [0, 0.5], [20, 100], [300, 70], color=YELLOW_C, align="middleLeft"),
        text("Hint", "Back to the menu in a moment...", 36, [0.5, 0], [0.5, 0], [0, 80], [1200, 60],
             color="#ffffffb0"),
    ], navigable=False)


def scene():
    flow = obj("EndingFlow", components=[
        {"type": "LoadMenu", "TimeOut": SECONDS},
        menu.progress(CANVAS + "/LevelValue", CANVAS + "/FlagValue"),
    ])
    objects = menu.backdrop() + [ending_canvas(), flow, options_ui.audio(music="music_menu")]
    themes.apply("night", objects)
    return {"scene": "Ending", "objects": objects}
