"""The main menu (build index 0): the title, the play button and the others down the left, the
player's level and flags at the top right, and a stretch of road with the van behind them.

Each button that opens a screen opens a Panel; to add to a panel, add one line to it below.
"""

from levelkit.characters import animation_state, figure, menu_van
from levelkit.models import VAN_BODY_CENTER, VAN_BODY_SIZE, van_parts
from levelkit.parts import box, fill_widget, mesh, obj, ref, sound
from levelkit.road import road
from levelkit.style import VAN_WHITE, YELLOW_C
from levelkit.options_ui import audio, languages, option_widgets, options_panel
from levelkit.ui import Panel, button, call, canvas, image, show, text

CANVAS = "MenuCanvas"
OPTIONS = CANVAS + "/OptionsPanel"


def panels():
    options = Panel(CANVAS + "/ControlsPanel", "Controls")
    options.line("Steer: the arrow buttons, left and right arrow keys, A and D, or the left stick")
    options.line("Pause: Escape, the game-pad's Start or the pause button")
    options.line("Menus: arrow keys or stick to move, Enter, Space or A to press, Escape or B to go back")
    options.line("Fullscreen: F11      Frame times: F3")

    rewards = Panel(CANVAS + "/RewardsPanel", "Rewards")
    rewards.value("Yellow flags", "RewardFlags", "0")
    # DailyRewards shows the claim button or the "not yet" line, and writes the countdown.
    # The counts on screen follow the claim.
    # The claim and the wait take the same place: one shows while the other hides, and the wait's
    # countdown (which counts from 30 minutes) goes with it.
    rewards.button("Claim 50 yellow flags", [call("MenuFlow", "GetRewardAllocated", "DailyRewards"),
                                             call("MenuFlow", "ShowProgress", "LevelProgression"),
                                             call(CANVAS + "/RewardsPanel", "ShowProgress", "LevelProgression"),
                                             call(CANVAS + "/LeaderboardPanel", "ShowProgress", "LevelProgression")],
                   name="ClaimButton", color="#2ea043", active=False, keep_place=True)
    rewards.group("NoReward", [("No reward yet: one comes every 30 minutes.", "Wait", "#e8ecf4"),
                               ("", "Countdown", YELLOW_C)])
    rewards.line("Every finish pays 10 yellow flags, every yellow flag on the road 1.")

    leaderboard = Panel(CANVAS + "/LeaderboardPanel", "Leaderboard")
    leaderboard.value("Level reached", "BoardLevel", "0")
    leaderboard.value("Yellow flags", "BoardFlags", "0")
    leaderboard.button("Post my level", [call("MenuFlow", "ShowLeaderboard", "PGscript")], name="PostButton")
    leaderboard.button("Achievements", [call("MenuFlow", "ShowAchievements", "PlayGames")],
                       name="AchievementsButton")
    # SignInStatus writes whether the player is signed in, which the buttons above need.
    leaderboard.line("", name="SignInLine", color="#c8d0e0")

    return [options, rewards, leaderboard]


def progress(level_label, flag_label):
    """Fills two labels from the progress record whenever its object appears."""
    return {"type": "LevelProgression", "CurrentLevel": ref(level_label), "CurrentYellowFlags": ref(flag_label)}


def menu_canvas():
    open_panel = {p.name: [call("MenuFlow", "BackButtonEffect"), show(p.path)] for p in panels()}
    open_panel["OptionsPanel"] = [call("MenuFlow", "BackButtonEffect"), show(OPTIONS)]
    built = {p.name: p.build() for p in panels()}
    # The panels that show progress fill it each time they open.
    built["RewardsPanel"]["components"].append(progress(CANVAS + "/RewardsPanel/Frame/RewardFlags",
                                                        CANVAS + "/RewardsPanel/Frame/RewardFlags"))
    built["LeaderboardPanel"]["components"].append(progress(CANVAS + "/LeaderboardPanel/Frame/BoardLevel",
                                                            CANVAS + "/LeaderboardPanel/Frame/BoardFlags"))
    built["LeaderboardPanel"]["components"].append(
        {"type": "SignInStatus", "label": ref(CANVAS + "/LeaderboardPanel/Frame/SignInLine")})

    column = [
        ("PlayButton", "Play", [call("MenuFlow", "PlayGame")], "#2ea043"),
        ("OptionsButton", "Options", open_panel["OptionsPanel"], "#2f7bff"),
        ("RewardsButton", "Rewards", open_panel["RewardsPanel"], "#2f7bff"),
        ("LeaderboardButton", "Leaderboard", open_panel["LeaderboardPanel"], "#2f7bff"),
        ("ShareButton", "Share", [call("MenuFlow", "BackButtonEffect"),
                                  call("MenuFlow", "ClickShareButton", "ShareButton")], "#2f7bff"),
        ("RateButton", "Rate us", [call("MenuFlow", "BackButtonEffect"),
                                   call("MenuFlow", "ClickRequestReview", "RManager")], "#2f7bff"),
        ("QuitButton", "Quit", [call("MenuFlow", "QuitGame")], "#5a6270"),
    ]
    buttons = []
    y = 190
    for name, caption, on_click, color in column:
        big = name == "PlayButton"
        height = 120 if big else 78
        buttons.append(button(name, caption, on_click, [0, 0.5], [0, 1], [120, y], [460, height], color=color,
                              size=56 if big else 40))
        y -= height + (28 if big else 16)
        if name == "RewardsButton":
            buttons[-1]["children"].append(badge("RewardBadge", "!"))
        if big:
            # ContinueLabel shows this caption instead of "Play" once a level has been finished.
            buttons[-1]["children"].append(obj("ContinueLabel", active=False, components=[
                fill_widget(), {"type": "Text", "text": "Continue", "fontSize": 56, "color": "#ffffff",
                                "alignment": "middleCenter"}]))
    info = obj("Progress", components=[{"type": "Widget", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                         "anchoredPosition": [-60, -50], "sizeDelta": [420, 200],
                                         "interactable": False},
                                        {"type": "Image", "color": "#00000080", "sprite": "rounded"}], children=[
        text("LevelCaption", "LEVEL", 36, [0, 1], [0, 1], [30, -20], [200, 70], align="middleLeft"),
        text("LevelValue", "0", 64, [1, 1], [1, 1], [-30, -20], [180, 70], align="middleRight"),
        image("FlagIcon", YELLOW_C, [0, 0], [0, 0], [30, 30], [60, 60], sprite="rounded"),
        text("FlagValue", "0", 64, [1, 0], [1, 0], [-30, 25], [260, 70], color=YELLOW_C, align="middleRight"),
    ])
    children = [
        text("Title", "VANTREK", 150, [0, 1], [0, 1], [110, -60], [1000, 190], color=YELLOW_C, align="middleLeft"),
        text("Tagline", "Drive. Dodge. Collect the flags.", 44, [0, 1], [0, 1], [120, -240], [1000, 60],
             color="#ffffffd0", align="middleLeft"),
        *buttons,
        info,
        *(panel for name, panel in built.items() if name != "ControlsPanel"),
        options_panel(OPTIONS, controls=open_panel["ControlsPanel"]),
        # Opened from the options, so drawn over them.
        built["ControlsPanel"],
    ]
    return canvas(CANVAS, children)


def badge(name, value):
    """A small round notice at a button's right end, hidden until a behaviour shows it."""
    return obj(name, active=False, components=[{"type": "Widget", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                                                "pivot": [0.5, 0.5], "anchoredPosition": [-40, 0],
                                                "sizeDelta": [56, 56], "interactable": False},
                                               {"type": "Image", "color": "#ff5a4a", "sprite": "circle"}],
               children=[text("Mark", value, 40, [0.5, 0.5], [0.5, 0.5], [0, 0], [56, 56])])


def services():
    """The reward screen, game services, sharing and the review prompt, on the menu's flow object."""
    panel = CANVAS + "/RewardsPanel/Frame/"
    return [
        # The countdown text counts from 30 minutes: the reward comes after the same wait.
        {"type": "DailyRewards", "nextRewardDelay": 30, "noMoreRewardsPanel": ref(panel + "NoReward"),
         "rewardNotification": ref(CANVAS + "/RewardsButton/RewardBadge"), "reward_Panel": ref(panel + "ClaimButton"),
         "myReward": ref(panel + "NoReward/Countdown"), "rewardAudio": ref("RewardSound")},
        {"type": "PlayGames"},
        {"type": "PGscript", "playGames": ref("MenuFlow")},
        {"type": "ShareButton"},
        {"type": "RManager"},
    ]


MENU_FALL = "MenuFall"
MENU_FLY = "MenuFly"
VAN_X, VAN_Z = 2.4, 12


def backdrop():
    """The road, and the menu's show: the van drops in from the sky, tips over through the falling
    zone and flies in the flying zone, where it hovers over the road with sparks streaming from
    under it; the rider beside the road flies up with it (and skates while "w" is held, cheers with
    "w" and left shift)."""
    van = obj("MenuVan", rotation=[0, 215, 0],
              components=[mesh("box", VAN_WHITE, size=VAN_BODY_SIZE, center=VAN_BODY_CENTER)],
              children=[*van_parts(VAN_WHITE),
                        obj("Stripe", [0, 0.1, 0], [mesh("box", "#ff6a00", size=[1.02, 0.15, 1.6])])])
    zones = [
        obj("FallZone", [VAN_X, 5.2, VAN_Z], tag=MENU_FALL, components=[box([3, 1.5, 3], trigger=True)]),
        obj("FlyZone", [VAN_X, 1.5, VAN_Z], tag=MENU_FLY, components=[box([3, 2.2, 3], trigger=True)]),
    ]
    rider = "MenuRider"
    return road(-20, 160) + [
        obj("Sun", rotation=[40, -40, 0], components=[{"type": "Light", "fogStart": 40, "fogEnd": 180}]),
        obj("MenuCamera", [0.6, 2.3, 4], rotation=[9, 12, 0], components=[{"type": "Camera", "fieldOfView": 55,
                                                                            "farClip": 300}]),
        menu_van([VAN_X, 8, VAN_Z], van, MENU_FALL, MENU_FLY),
        *zones,
        # Its volume reaches over the van's hover, so that the van coming down sets it flying.
        figure(rider, [4.6, 0, 10.5], "#d0452f", [animation_state(rider, fly_tag="MenuVan"),
                                                  {"type": "XbotStateController"}],
               facing=200, trigger_size=(5.5, 3.2, 3.5), trigger_center=[-1.2, 1.6, 1.0]),
    ]


def scene():
    flow = obj("MenuFlow", components=[
        {"type": "MainMenu", "ButtonEffect": ref("MenuClick")},
        {"type": "ContinueLabel", "playLabel": ref(CANVAS + "/PlayButton/Label"),
         "continueLabel": ref(CANVAS + "/PlayButton/ContinueLabel")},
        *services(),
        # After the reward screen, whose first-run grant it then shows.
        progress(CANVAS + "/Progress/LevelValue", CANVAS + "/Progress/FlagValue"),
    ], children=[obj("MenuClick", components=[sound("button_click", playOnAwake=False)]),
                 obj("RewardSound", components=[sound("reward", playOnAwake=False)])])
    return {"scene": "Menu", "objects": backdrop() + [menu_canvas(), flow, audio(OPTIONS, "MenuClick", "music_menu"),
                                                      languages(menu_texts())]}


def menu_texts():
    """The texts the language table rewrites on the menu, by SetLanguage field."""
    def label(button_name):
        return ref(f"{CANVAS}/{button_name}/Label")
    w = {"Play": label("PlayButton"), "_continue": ref(f"{CANVAS}/PlayButton/ContinueLabel"),
         "Options": label("OptionsButton"), "Quit": label("QuitButton"),
         "RateUs": label("RateButton"), "DailyRewards": label("RewardsButton"),
         "Back": ref(f"{CANVAS}/ControlsPanel/Frame/Back/Label")}
    w.update(option_widgets(OPTIONS))
    w["notShown"] = ["Get", "ComingSoon", "Player", "Retry", "MainMenu", "Claim"]
    return w
