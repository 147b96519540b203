"""What every level has around its road: the sun, the van with its followers, the camera and the HUD."""

from .models import VAN_BODY_CENTER, VAN_BODY_SIZE, van_parts
from .parts import box, label, mesh, obj, particles, ref, sound, tpl, widget, fill_widget
from .style import (ALTI, ALTI2, BLUE, BLUE_C, BOOSTER, DARK_STEEL, DEADLY, FINISH, FINISH_STRAIGHT, RED, RED_C,
                    VAN_TAG, VAN_WHITE, YELLOW, YELLOW_C)


def sun():
    return obj("Sun", rotation=[50, -30, 0], components=[{"type": "Light", "fogStart": 80, "fogEnd": 320}])


def van():
    tags = {"strTag": DEADLY[0], "strTag2": DEADLY[1], "strTag3": DEADLY[2], "strTag4": DEADLY[3]}
    player = {
        "type": "Player",
        "currentYellowFlags": ref("Canvas/YellowFlagCount/Count"),
        "maxHealth": 1000,
        "healthBar": ref("Canvas/HealthBar"),
        "blueShield": ref("Player/BlueShield"),
        "redShield": ref("Player/RedShield"),
        "VanTag": ref("VanFollowers/VanMarker"),
        "SpawnRedFlag": tpl("RedPoleFlag"),
        **tags,
        "strTag5": FINISH,
        "SpeedBooster": BOOSTER,
        "BlueFlag": BLUE,
        "YellowFlag": YELLOW,
        "RedFlag": RED,
        "AltiControl": ALTI,
        "AltiControl2": ALTI2,
        "ragPlayer": tpl("TumblingVanWreck"),
        "ragPlayerW": tpl("VanAtFinishLine"),
        "Bullet": tpl("VanShell"),
        "bDestroySelf": True,
        "TimeOut": 0.3,
        "RedPulse": ref("Player/RedPulse"),
        "BluePulse": ref("Player/BluePulse"),
        "YellowPulse": ref("Player/YellowPulse"),
        "RedFlagEffect": ref("Player/RedFlagSound"),
        "BlueFlagEffect": ref("Player/BlueFlagSound"),
        "YellowFlagEffect": ref("Player/YellowFlagSound"),
        "PlayerDeathEffect": ref("VanFollowers/PlayerDeathEffect"),
        "gunSoundfx": ref("VanFollowers/GunSound"),
        "Victoryfx": ref("VanFollowers/Victoryfx"),
        "BlueButton": ref("Canvas/ShieldButton"),
        "RedButton": ref("Canvas/BulletsButton"),
    }
    gun = {
        "type": "VansGun",
        "muzzleFlash": ref("Player/GunMuzzle"),
        "hitEffect": ref("GunHitEffect"),
        "damage": 2,
        "range": 60,
        "bTimeOut": 4,
        "vansGun1": ref("Player/GunMuzzle"),
        "RedFlag": RED,
        "gunSoundfx": ref("VanFollowers/GunSound"),
        "player": ref("Player"),
    }
    trail = dict(rate=40, loop=True, playOnAwake=False, speed=30, spread=0.02, lifetime=0.25, size=0.08, gravity=0)
    return obj("Player", [0, 0.5, 0], tag=VAN_TAG, components=[
        # Sideways the van coasts (no drag) and its grip caps and stops the slide instead, so that it
        # answers a press at once and stands when let go.
        {"type": "RigidBody", "mass": 0.17, "drag": 7, "dragPerAxis": [0, 1, 1], "freezeRotationX": True,
         "freezeRotationY": True, "freezeRotationZ": True, "continuousCollision": True},
        box([1, 1, 2], friction=0),
        mesh("box", VAN_WHITE, size=VAN_BODY_SIZE, center=VAN_BODY_CENTER),
        {"type": "HitFlash", "color": "#ff4030", "strength": 0.7},
        player,
        gun,
        {"type": "SteeringGrip", "maxSideSpeed": 5.5, "sideBrake": 90},
    ], children=[
        *van_parts(VAN_WHITE),
        obj("Stripe", [0, 0.1, 0], [mesh("box", "#ff6a00", size=[1.02, 0.15, 1.6])]),
        obj("GunMuzzle", [0, 0.5, 1.2], [particles("#ffe080", rate=0, loop=False, playOnAwake=False, speed=2,
                                                     lifetime=0.08, size=0.25),
                                          mesh("cylinder", DARK_STEEL, size=[0.12, 0.2, 0.12])]),
        obj("VansBulletTrails1", [-0.35, 0.5, 1.2], [particles("#ffd060", **trail)]),
        obj("VansBulletTrails2", [0.35, 0.5, 1.2], [particles("#ffd060", **trail)]),
        obj("BlueShield", [0, 0.2, 0], [mesh("sphere", "#2f7bff40", size=[2.6, 2.6, 2.6], shadows=False)]),
        obj("RedShield", [0, 0.2, 0], [mesh("sphere", "#ff303040", size=[2.8, 2.8, 2.8], shadows=False)], active=False),
        obj("RedPulse", components=[particles(RED_C, playOnAwake=False, loop=False, duration=0.5, rate=60)]),
        obj("BluePulse", components=[particles(BLUE_C, playOnAwake=False, loop=False, duration=0.5, rate=60)]),
        obj("YellowPulse", components=[particles(YELLOW_C, playOnAwake=False, loop=False, duration=0.5, rate=60)]),
        obj("RedFlagSound", components=[sound("red_flag", playOnAwake=False, retrigger=True)]),
        obj("BlueFlagSound", components=[sound("blue_flag", playOnAwake=False, retrigger=True)]),
        obj("YellowFlagSound", components=[sound("yellow_flag", playOnAwake=False, retrigger=True)]),
    ])


def followers():
    """Objects that keep their offset to the van, and what they do once it is gone."""
    return [
        # Effects that stay where the van ended: its death burst, the victory burst, the gun's
        # sound and the marker above it (removed with the van).
        obj("VanFollowers", [0, 0.5, 0], components=[{"type": "Zfollow", "player": ref("Player")}], children=[
            obj("PlayerDeathEffect", active=False, components=[
                particles("#ff8a00", loop=False, duration=1, rate=120, speed=6, spread=1, lifetime=1)]),
            obj("Victoryfx", [0, 1, 0], active=False, components=[
                particles(YELLOW_C, rate=60, loop=True, speed=5, spread=0.8, lifetime=1.5, gravity=3)]),
            obj("GunSound", active=False, components=[sound("gun", loop=True)]),
            obj("VanMarker", [0, 1.7, 0], components=[
                mesh("cone", YELLOW_C, size=[0.3, 0.3, 0.3], glow=0.5),
                {"type": "NullPlayer", "player": ref("Player")},
            ], rotation=[180, 0, 0]),
        ]),
        obj("DeathSound", [0, 0.5, 0], components=[
            sound("van_crash", playOnAwake=False),
            {"type": "EffectFollowPlayer", "player": ref("Player"), "PlayerDeathEffect": ref("DeathSound")},
        ]),
        obj("DustTrail", [0, 0.1, -1.2], components=[
            particles("#b8a888", rate=20, loop=True, speed=1, spread=0.6, lifetime=0.8, size=0.3, gravity=-0.2),
            {"type": "FollowPlayer", "player": ref("Player"), "ragPlayer": ref("VanFollowers")},
        ]),
        # What the camera looks at: a point ahead of the van.
        obj("CamTarget", [0, 1.5, 10], components=[{"type": "ChasePlayerTrigger", "player": ref("Player")}]),
        obj("GunHitEffect", [0, -10, 0], components=[
            particles("#ffd080", rate=0, loop=False, playOnAwake=False, speed=4, spread=60, lifetime=0.3, size=0.3)]),
    ]


def camera():
    controller = {
        "parameters": ["isVictorous", "IsFlying"],
        "states": [
            {"name": "victory", "pose": "victory", "when": ["isVictorous"]},
            {"name": "flying", "pose": "fly", "when": ["IsFlying"]},
        ],
    }
    return obj("MainCamera", [0, 4.5, -9], rotation=[14, 0, 0], components=[
        {"type": "Camera", "fieldOfView": 62, "farClip": 500},
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
        {"type": "SphereCollider", "radius": 0.5, "isTrigger": True},
        {"type": "Animator", "controller": controller},
        {"type": "CamFollow", "player": ref("Player"), "objectToFollow": ref("CamTarget"), "lookSpeed": 5,
         "AnimstrTag": FINISH_STRAIGHT, "FlyStrTag": ALTI},
        # Scenery between the camera and the van turns see-through while it is in the way.
        {"type": "VanInSight", "player": ref("Player")},
    ])


def hud():
    gradient = [{"position": 0, "color": "#e0261b"}, {"position": 0.45, "color": "#f2c318"},
                {"position": 1, "color": "#38c043"}]
    return obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1920, 1080], "screenMatchMode": "expand"}],
               children=[
        obj("HealthBar", components=[
            widget([0, 1], [0, 1], [40, -40], [480, 36], interactable=False),
            {"type": "ValueBar", "fillRect": ref("Canvas/HealthBar/Fill")},
            {"type": "HealthBarScript", "slider": ref("Canvas/HealthBar"), "fill": ref("Canvas/HealthBar/Fill"),
             "shieldFill": ref("Canvas/HealthBar/Shield"), "hitFlash": ref("Canvas/HealthBar/Flash"),
             "gradient": gradient},
            # The number in the bar, and under it what the bar's colours mean.
            {"type": "HealthReadout", "player": ref("Player"), "bar": ref("Canvas/HealthBar"),
             "number": ref("Canvas/HealthBar/HealthNumber"), "extra": ref("Canvas/HealthBar/HealthExtra")},
        ], children=[
            obj("Back", components=[fill_widget(), {"type": "Image", "color": "#00000080"}]),
            obj("Fill", components=[fill_widget(), {"type": "Image"}]),
            # Health above the maximum (blue flags, shields) as a segment over the full bar.
            obj("Shield", active=False, components=[fill_widget(), {"type": "Image", "color": "#6fc8ffd8"}]),
            # Lit by a hit, fading out.
            obj("Flash", components=[fill_widget(), {"type": "Image", "color": "#ffffff00"}]),
            obj("HealthNumber", components=[widget([1, 0.5], [1, 0.5], [-12, 0], [200, 36], interactable=False),
                                      {"type": "Text", "text": "1000", "fontSize": 30, "color": "#ffffff",
                                       "alignment": "middleRight"}]),
            obj("HealthCaption", components=[widget([0, 0], [0, 1], [4, -4], [200, 36], interactable=False),
                                       {"type": "Text", "text": "Health", "fontSize": 28, "color": "#ffffff",
                                        "alignment": "middleLeft", "shadow": "#000000e0"}]),
            obj("HealthExtra", active=False, components=[
                widget([1, 0], [1, 1], [0, -4], [280, 36], interactable=False),
                {"type": "Text", "text": "+0 shield", "fontSize": 30, "color": "#8fd6ff", "alignment": "middleRight",
                 "shadow": "#000000e0"}]),
        ]),
        obj("YellowFlagCount", components=[
                widget([1, 1], [1, 1], [-40, -40], [300, 70], interactable=False),
                {"type": "FinishPayout", "player": ref("Player"), "paidLabel": ref("Canvas/YellowFlagCount/Paid")},
            ], children=[
                obj("Icon", components=[widget([0, 0.5], [0, 0.5], [0, 0], [56, 56], interactable=False),
                                        {"type": "Image", "color": YELLOW_C, "sprite": "rounded"}]),
                obj("Count", components=[widget([0, 0.5], [0, 0.5], [72, 0], [228, 70], interactable=False),
                                         {"type": "Text", "text": "0", "fontSize": 52, "color": YELLOW_C,
                                          "alignment": "middleLeft"}]),
                # What the finish paid, under the count once the van is through.
                obj("Paid", components=[widget([0, 0], [0, 1], [72, 0], [228, 50], interactable=False),
                                        {"type": "Text", "text": "", "fontSize": 40, "color": YELLOW_C,
                                         "alignment": "middleLeft"}]),
            ]),
        obj("LevelBadge", components=[widget([0.5, 1], [0.5, 1], [0, -30], [260, 110], interactable=False),
                                      {"type": "Image", "color": "#00000070", "sprite": "rounded"}], children=[
            obj("Caption", components=[widget([0.5, 1], [0.5, 1], [0, -6], [260, 36], interactable=False),
                                       {"type": "Text", "text": "LEVEL", "fontSize": 28, "color": "#ffffffc0",
                                        "alignment": "middleCenter"}]),
            obj("Number", components=[widget([0.5, 0], [0.5, 0], [0, 6], [260, 64], interactable=False),
                                      {"type": "Text", "text": "1", "fontSize": 56, "color": "#ffffff",
                                       "alignment": "middleCenter"}]),
        ]),
        obj("PauseButton", components=[
            widget([0.5, 1], [0, 1], [150, -30], [110, 110]),
            {"type": "Image", "color": "#00000070", "sprite": "rounded"},
            {"type": "PauseButton"},
            {"type": "Button", "onClick": [{"target": ref("Canvas/PauseButton"), "call": "Pause"}]},
        ], children=[
            obj("BarLeft", components=[widget([0.5, 0.5], [0.5, 0.5], [-16, 0], [18, 56], interactable=False),
                                       {"type": "Image", "color": "#ffffffd0"}]),
            obj("BarRight", components=[widget([0.5, 0.5], [0.5, 0.5], [16, 0], [18, 56], interactable=False),
                                        {"type": "Image", "color": "#ffffffd0"}]),
        ]),
        obj("LeftButton", components=[
            widget([0, 0], [0, 0], [40, 40], [260, 260]),
            {"type": "Image", "color": "#ffffff60", "sprite": "arrow_left"},
            {"type": "Joybutton"},
        ]),
        obj("RightButton", components=[
            widget([1, 0], [1, 0], [-40, 40], [260, 260]),
            {"type": "Image", "color": "#ffffff60", "sprite": "arrow_right"},
            {"type": "Joybutton2"},
        ]),
        obj("ShieldButton", components=[
            widget([0.5, 0], [1, 0], [-20, 40], [200, 120]),
            {"type": "Image", "color": "#2f7bffc0", "sprite": "rounded"},
            {"type": "VansShield"},
            {"type": "Button", "onClick": [{"target": ref("Canvas/ShieldButton"), "call": "GetVansShield"},
                                           {"target": ref("LevelFlow"), "call": "ShieldBought", "component": "RunHints"}]},
            purchase_look(50),
        ], children=[label("Shield 50", 32)]),
        obj("BulletsButton", components=[
            widget([0.5, 0], [0, 0], [20, 40], [200, 120]),
            {"type": "Image", "color": "#ff3030c0", "sprite": "rounded"},
            {"type": "Button", "onClick": [{"target": ref("Player"), "call": "GetBulletsButton",
                                            "component": "VansGun"}]},
            purchase_look(20),
        ], children=[label("Guns 20", 32)]),
        # The gift of 50 yellow flags, left of the level badge; once paid it counts down to the next.
        obj("GiftButton", components=[
            widget([0.5, 1], [1, 1], [-150, -30], [200, 110]),
            {"type": "Image", "color": "#d9a400d0", "sprite": "rounded"},
            {"type": "AllocateReward"},
            {"type": "GiftCooldown", "cooldownMinutes": 10, "label": ref("Canvas/GiftButton/Label"),
             "paidSound": ref("Canvas/GiftSound"), "deniedSound": ref("Canvas/DeniedSound")},
            {"type": "Button", "onClick": [
                {"target": ref("Canvas/GiftButton"), "call": "ClaimGift", "component": "GiftCooldown"}]},
        ], children=[label("Gift +50", 30)]),
        road_progress(),
        # The 3-2-1 before the van sets off, big in the middle of the screen.
        obj("Countdown", active=False, components=[
            widget([0.5, 0.5], [0.5, 0.5], [0, 50], [900, 260], interactable=False),
            {"type": "Text", "text": "3", "fontSize": 240, "color": YELLOW_C, "alignment": "middleCenter",
             "shadow": "#000000b0"}]),
        # A hint on the first runs, under the road's progress line, clear of the van.
        obj("HintPanel", active=False, components=[
            {"type": "Widget", "anchorMin": [0.15, 1], "anchorMax": [0.85, 1], "pivot": [0.5, 1],
             "anchoredPosition": [0, -196], "sizeDelta": [0, 110], "interactable": False},
            {"type": "Image", "color": "#101820c8", "sprite": "rounded"}], children=[
            obj("HintText", components=[fill_widget(), {"type": "Text", "text": "", "fontSize": 40, "color": "#ffffff",
                                                    "alignment": "middleCenter"}])]),
        obj("CountdownTick", components=[sound("countdown_tick", playOnAwake=False, retrigger=True)]),
        obj("CountdownGo", components=[sound("countdown_go", playOnAwake=False)]),
        obj("GiftSound", components=[sound("reward", playOnAwake=False)]),
        obj("DeniedSound", components=[sound("denied", playOnAwake=False, retrigger=True)]),
    ])


def road_progress():
    """A line under the level badge from the start (left) to the finish (right), with the van's
    place on it as a dot and the road behind it filled in."""
    path = "Canvas/RoadProgress"
    return obj("RoadProgress", components=[
        widget([0.5, 1], [0.5, 1], [0, -156], [640, 10], interactable=False),
        {"type": "Image", "color": "#00000080", "sprite": "rounded"},
        {"type": "RoadProgress", "player": ref("Player"), "finishLine": ref("FinishFlag"),
         "marker": ref(path + "/ProgressVan"), "fill": ref(path + "/ProgressDone")},
    ], children=[
        obj("ProgressDone", components=[{"type": "Widget", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                 "sizeDelta": [0, 0], "interactable": False},
                                {"type": "Image", "color": YELLOW_C + "c0", "sprite": "rounded"}]),
        obj("ProgressFinish", components=[widget([1, 0.5], [0.5, 0.5], [0, 0], [26, 26], interactable=False),
                                  {"type": "Image", "color": "#ffffff", "sprite": "rounded"}], children=[
            obj("Inner", components=[widget([0.5, 0.5], [0.5, 0.5], [0, 0], [14, 14], interactable=False),
                                     {"type": "Image", "color": "#111111", "sprite": "rounded"}])]),
        obj("ProgressVan", components=[widget([0, 0.5], [0.5, 0.5], [0, 0], [30, 30], interactable=False),
                               {"type": "Image", "color": "#ffffff", "sprite": "circle"}]),
    ])


def run_flow():
    """What drives a run from the level's flow object: its record, the countdown and the hints."""
    return [
        {"type": "RunStats", "finishLine": ref("FinishFlag")},
        {"type": "StartCountdown", "player": ref("Player"), "label": ref("Canvas/Countdown"),
         "runStats": ref("LevelFlow"), "tickSound": ref("Canvas/CountdownTick"), "goSound": ref("Canvas/CountdownGo")},
        {"type": "RunHints", "player": ref("Player"), "panel": ref("Canvas/HintPanel"),
         "label": ref("Canvas/HintPanel/HintText"), "runStats": ref("LevelFlow")},
    ]


def purchase_look(price):
    """Dims a purchase button while the count is short of its price; a press then buzzes."""
    return {"type": "PurchaseButtonLook", "player": ref("Player"), "price": price,
            "deniedSound": ref("Canvas/DeniedSound")}
