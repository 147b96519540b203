"""The options panel of the menu: a slider with its percentage for each volume channel (master,
music, sound effects), apply and cancel, a button for each interface language, and back.

Pointers drag the sliders; the focus of keys and game-pads reaches the - and + buttons beside
each one, which move it a tenth. The panel carries the AudioController that makes the game's
audio profile active, and the menu carries the language table (SetLanguage).
"""

from .parts import fill_widget, obj, ref, widget
from .ui import button, call, dimmer, show, text

PROFILE = {"asset": "settings/AudioProfile.json"}
LANGUAGES = ["English", "Deutsch", "Français", "Español", "Português", "Русский"]
CHANNELS = [("master", "MasterVolume", "Master Volume"), ("music", "Music", "Music"),
            ("effects", "SoundEffects", "Sound Effects")]
WIDTH, HEIGHT = 1240, 860
AUDIO = "Audio"


def slider_row(path, channel, caption_name, caption, y):
    """Caption, -, the slider with its fill and handle, +, and the percentage label."""
    cap = channel.capitalize()
    row = cap + "Row"
    slider_path = f"{path}/Frame/{row}/{cap}Slider"
    bar = obj(cap + "Slider", components=[
        widget([0.5, 0.5], [0.5, 0.5], [60, 0], [460, 40]),
        {"type": "Image", "color": "#2a3346", "sprite": "rounded"},
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
         "fillRect": ref(slider_path + "/Fill"), "handleRect": ref(slider_path + "/Handle")},
        {"type": "SoundSliders", "volumeName": channel, "volumeLabel": ref(f"{path}/Frame/{row}/{cap}Percent")},
    ], children=[
        obj("Fill", components=[fill_widget(), {"type": "Image", "color": "#2f7bff", "sprite": "rounded"}]),
        obj("Handle", components=[{"type": "Widget", "sizeDelta": [44, 64], "interactable": False},
                                  {"type": "Image", "color": "#ffffff", "sprite": "rounded"}]),
    ])
    step = lambda d: [call(slider_path, "StepBy", "Slider") | {"arg": d}]
    return obj(row, components=[widget([0.5, 1], [0.5, 1], [0, y], [WIDTH - 80, 90], interactable=False)], children=[
        text(caption_name, caption, 34, [0, 0.5], [0, 0.5], [20, 0], [350, 80], align="middleLeft"),
        button(cap + "Less", "-", step(-0.1), [0.5, 0.5], [0.5, 0.5], [-230, 0], [80, 80], color="#3a4458", size=48),
        bar,
        button(cap + "More", "+", step(0.1), [0.5, 0.5], [0.5, 0.5], [350, 0], [80, 80], color="#3a4458", size=48),
        text(cap + "Percent", "100%", 44, [1, 0.5], [1, 0.5], [-20, 0], [150, 80], color="#ffd21f", align="middleRight"),
    ])


def options_panel(path, controls=None):
    """The panel object, inactive until the Options button shows it."""
    rows = [slider_row(path, ch, name, caption, -130 - 100 * i) for i, (ch, name, caption) in enumerate(CHANNELS)]
    frame = f"{path}/Frame"
    languages = []
    n = len(LANGUAGES)
    for i, name in enumerate(LANGUAGES):
        x = (i - (n - 1) / 2) * 190
        languages.append(button(f"Lang{i}", name, [call("Languages", "CurrentLanguage") | {"arg": i}],
                                [0.5, 1], [0.5, 1], [x, -590], [178, 76], color="#3a4458", size=30))
    children = [
        text("Title", "Options", 64, [0.5, 1], [0.5, 1], [0, -30], [WIDTH - 80, 90], color="#ffd21f"),
        *rows,
        button("ApplyButton", "Apply", [call(AUDIO, "ApplyChanges", "AudioController")], [0.5, 1], [0.5, 1], [-150, -440],
               [280, 86], color="#2ea043"),
        button("CancelButton", "Cancel", [call(AUDIO, "CancelChanges", "AudioController")], [0.5, 1], [0.5, 1],
               [150, -440], [280, 86], color="#a04040"),
        text("Language", "Language", 40, [0.5, 1], [0.5, 1], [-300, -540], [400, 60], align="middleLeft"),
        text("ChooseALanguage", "Choose a Language", 32, [0.5, 1], [0.5, 1], [200, -540], [600, 60],
             color="#c8d0e0", align="middleRight"),
        *languages,
        *([button("ControlsButton", "?", controls, [0, 0], [0, 0], [40, 40], [96, 96], color="#3a4458", size=48)]
          if controls else []),
        hints_switch(f"{frame}/HintsButton"),
        button("OptionsBack", "Back", [call(AUDIO, "CancelChanges", "AudioController"), show(path, False)], [0.5, 0],
               [0.5, 0], [0, 40], [360, 96], color="#5a6270", cancel=True),
    ]
    frame_obj = obj("Frame", components=[widget([0.5, 0.5], [0.5, 0.5], [0, 0], [WIDTH, HEIGHT]),
                                         {"type": "Image", "color": "#1c2330f0", "sprite": "rounded"}],
                    children=children)
    return obj(path.split("/")[-1], components=[fill_widget()], children=[dimmer(), frame_obj], active=False)


def hints_switch(path):
    """Turns the first-run hints off (or on again), at the panel's bottom right."""
    b = button("HintsButton", "Hints: on", [call(path, "ToggleHints", "HintsOption")], [1, 0], [1, 0], [-40, 40],
               [300, 96], color="#3a4458", size=36)
    b["components"].append({"type": "HintsOption", "label": ref(path + "/Label")})
    return b


def audio(panel_path=None, click=None, music=None):
    """The scene's AudioController (active from the start, so that the stored levels hold from the
    first frame) with the scene's music in the music group; with a panel, the sliders it resets."""
    controller = {"type": "AudioController", "m_profiles": PROFILE}
    if panel_path:
        controller["m_VolumeSliders"] = [ref(f"{panel_path}/Frame/{ch.capitalize()}Row/{ch.capitalize()}Slider") for ch, _, _ in CHANNELS]
    if click:
        controller["buttonEffect"] = ref(click)
    components = [controller]
    if music:
        components.append({"type": "AudioSource", "clip": music, "loop": True, "volume": 0.8, "mixerGroup": "Music"})
    return obj(AUDIO, components=components)


def option_widgets(path):
    """The options panel's texts that the language table rewrites, by SetLanguage field."""
    frame = f"{path}/Frame"
    w = {name: ref(f"{frame}/{ch.capitalize()}Row/{name}") for ch, name, _ in CHANNELS}
    w.update({"Apply": ref(f"{frame}/ApplyButton/Label"), "Cancel": ref(f"{frame}/CancelButton/Label"),
              "Language": ref(f"{frame}/Language"), "ChooseALanguage": ref(f"{frame}/ChooseALanguage"),
              "OptionsBack": ref(f"{frame}/OptionsBack/Label")})
    return w


def languages(widgets):
    """The language table placed in a scene, its widgets set by SetLanguage field name."""
    return {"use": "LanguageTable", "name": "Languages", "set": [dict({"type": "SetLanguage"}, **widgets)]}
