"""Writes assets/scenes/MainMenu.json: the menu manager with its designer tables, the 3D garage
(showroom, turntable and one display model per cycle, turned round by the orbit camera), and the
canvas laid out for 1920 x 1080: the main panel, the garage, the mode list, the level list, the
settings, exit and low-cash panels and the loading cover, every control wired to MenuManager.

The tables come from the same rows as the game itself, so they always agree:
  levels  tools/levels/make_levels.py LEVELS   (one level button per row)
  cycles  tools/cycles/make_cycles.py CYCLES   (one display model, garage button and price per row)
Adding a level or a cycle is one row there; run this again afterwards:

    python3 tools/menu/make_menu_scene.py

Other scene objects (ad hooks and the like) go into extra_objects() or under a panel's object list.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "levels"))
sys.path.insert(0, os.path.join(HERE, "..", "cycles"))

import make_cycles  # noqa: E402
import make_levels  # noqa: E402
from common import SCENES, box, comp, cylinder, mesh, obj, pose, torus, write_json  # noqa: E402
from make_gameplay_scene import button, image, rect, stretch, text  # noqa: E402

MM = "@MenuManager#MenuManager."

# The three modes: (title, line under it, icon). Every mode rides the same level list.
MODES = [("CAREER", "Ride the levels in order", "Play"),
         ("TIME TRIAL", "Beat the clock", "Clock"),
         ("FREE RIDE", "Ride at your own pace", "Next")]

# The main panel's link buttons: (object, label, address). Opened through the device's web page
# opener (http and https only).
LINKS = [("RateBtn", "Rate us", "https://localhost/spokeline/rate"),
         ("MoreGamesBtn", "More games", "https://localhost/spokeline/games"),
         ("PrivacyPolicyBtn", "Privacy", "https://localhost/spokeline/privacy")]

# The main panel's offers: (object, label, icon, MenuManager operation); a click only for now.
OFFERS = [("DailyRewardsBtn", "Daily reward", "Clock", "DailyRewards"),
          ("SpecialOffersBtn", "Offers", "Coin", "SpecialOffers"),
          ("GetCoinsBtn", "Free coins", "Coin", "GetCoinsad")]

WHITE, GOLD, INK = [1, 1, 1, 1], [1.0, 0.8, 0.2, 1], [0.1, 0.12, 0.2, 1]
GREEN, BLUE, ORANGE, RED, PURPLE = ([0.2, 0.75, 0.35, 1], [0.2, 0.52, 0.96, 1], [1.0, 0.58, 0.12, 1],
                                    [0.9, 0.28, 0.25, 1], [0.55, 0.35, 0.9, 1])
DIM = [0.03, 0.05, 0.12, 0.72]
WINDOW = [0.12, 0.16, 0.28, 0.96]
PILL = [0.05, 0.08, 0.16, 0.7]
LOCKED_NUMBER = [0.55, 0.6, 0.72, 1]
LEVEL_BLUE = [0.22, 0.5, 0.95, 1]
PER_ROW = 5

# While the menu is up its ads show the small adaptive banner across the top of the screen
# (Ads_MainMenu): 54 dp of the 360 dp a landscape phone is high, so the same share of the screen's
# height at every width. Nothing the player needs goes under it: top rows hang from SAFE_TOP, the
# middle of a panel is SAFE_MIDDLE (anchors, in shares of the screen's height).
BANNER_SHARE = 54 / 360
SAFE_TOP = 1 - BANNER_SHARE
SAFE_MIDDLE = SAFE_TOP / 2


def call(method, arg=None):
    c = {"call": MM + method}
    if arg is not None:
        c["arg"] = arg
    return c


def set_active(path, on):
    return {"call": "@" + path + "#GameObject.SetActive", "arg": on}


def label(name, value, rt, size=40, colour=WHITE, bold=True, align="MiddleCenter"):
    return obj(name, components=[rt, text(value, size, align, bold=bold, colour=colour)])


def title(value, y=-20, colour=WHITE):
    return label("Title", value, rect((0.5, SAFE_TOP), pivot=(0.5, 1), size=(1200, 130), pos=(0, y)), 84, colour)


def back_button(path):
    _, b = button(path + "/BackBtn", rect((0, SAFE_TOP), size=(130, 130), pos=(110, -85)), [0.3, 0.36, 0.5, 1],
                  [call({"Canvas/CycleSelectionPanel": "BackToMainPanel",
                         "Canvas/ModeSelectionPanel": "BackToCycleSelection",
                         "Canvas/LevelSelectionPanel": "BackToModeSelection"}[path])], icon="ArrowLeft", shape="Circle")
    return b


def dim_panel(name, children, colour=DIM, components=None):
    return obj(name, active=False, components=[stretch(), image(colour)] + (components or []), children=children)


def window(path, name, heading, heading_colour, body, size=(820, 600)):
    """A window on a dimmed full-screen panel, centred in the part of the screen the banner leaves."""
    w, h = size
    return dim_panel(name, [obj("Window", components=[rect((0.5, SAFE_MIDDLE), size=size), image(WINDOW, "Rounded", corner=40, shadow=True)],
                                children=[label("Title", heading, rect((0.5, 1), pivot=(0.5, 1), size=(w - 60, 110),
                                                                       pos=(0, -28)), 60, heading_colour)] + body)])


# --- the main panel ------------------------------------------------------------------------------------

def main_panel():
    p = "Canvas/MainPanel"
    _, play = button(p + "/PlayBtn", rect((0.5, 0), size=(480, 170), pos=(0, 170)), GREEN, [call("OnTapPlay")],
                     icon="Play", label="PLAY")
    # The top row under the banner: Settings and Exit on the left, the logo in the middle, the
    # balance (TopBar) on the right; it has to fit a 4:3 screen's 1663 canvas units across.
    _, settings = button(p + "/SettingsBtn", rect((0, SAFE_TOP), size=(230, 110), pos=(155, -85)), [0.3, 0.36, 0.5, 1],
                         [call("OnTapSetting")], label="Settings")
    _, exit_btn = button(p + "/ExitBtn", rect((0, SAFE_TOP), size=(150, 110), pos=(365, -85)), RED, [call("OnTapExit")],
                         icon="Close")
    # The side columns round the middle of what the banner leaves, a little low, so that a 21:9
    # screen (800 canvas units under the banner) still has room above them for the top row.
    offers = []
    for n, (name, value, icon, method) in enumerate(OFFERS):
        _, b = button(p + "/" + name, rect((0, SAFE_MIDDLE), size=(250, 150), pos=(170, 135 - n * 165)), ORANGE,
                      [call(method)], icon=icon, label=value, stacked=True)
        offers.append(b)
    links = []
    for n, (name, value, address) in enumerate(LINKS):
        _, b = button(p + "/" + name, rect((1, SAFE_MIDDLE), size=(250, 120), pos=(-170, 120 - n * 150)), PURPLE,
                      [call("TapToLink", address)], label=value)
        links.append(b)
    logo = [
        label("Logo", "SPOKELINE", rect((0.5, SAFE_TOP), pivot=(0.5, 1), size=(700, 130), pos=(0, -20)), 100, GOLD),
        label("Tagline", "Ride it. Flip it. Finish it.", rect((0.5, SAFE_TOP), pivot=(0.5, 1), size=(800, 60),
                                                            pos=(0, -150)), 36, WHITE, bold=False),
    ]
    return obj("MainPanel", components=[stretch()], children=logo + [play, settings, exit_btn] + offers + links)


# --- the garage ------------------------------------------------------------------------------------------

def garage_panel():
    p = "Canvas/CycleSelectionPanel"
    _, left = button(p + "/LeftBtn", rect((0, 0.5), size=(150, 150), pos=(150, 60)), [0.25, 0.3, 0.45, 0.9],
                     [call("OnTapLeft")], icon="ArrowLeft", shape="Circle")
    _, right = button(p + "/RightBtn", rect((1, 0.5), size=(150, 150), pos=(-150, 60)), [0.25, 0.3, 0.45, 0.9],
                      [call("OnTapRight")], icon="ArrowRight", shape="Circle")
    cycle_buttons = []
    width, gap = 230, 26
    total = len(make_cycles.CYCLES) * width + (len(make_cycles.CYCLES) - 1) * gap
    for k, c in enumerate(make_cycles.CYCLES):
        x = -240 - total / 2 + width / 2 + k * (width + gap)
        path = p + "/CycleButtons/" + c["name"] + "Btn"
        rt = rect((0.5, 0), size=(width, 130), pos=(x, 110))
        fields = {"interactable": True, "onClick": [call("OnTapCycleSelect", k)], "targetGraphic": "@" + path + "#Image"}
        cycle_buttons.append(obj(c["name"] + "Btn", components=[rt, image(c["colour"][:3] + [1], "Rounded", corner=24,
                                                                           shadow=True), comp("Button", fields)],
                                 children=[label("Label", c["title"], rect((0, 0), (1, 1), size=(-20, 0)), 32),
                                           obj("Lock", components=[rect((1, 1), size=(56, 56), pos=(-16, -16)),
                                                                   image(WHITE, icon="Lock", raycast=False)])]))
    _, buy = button(p + "/BuyBtn", rect((1, 0), size=(400, 150), pos=(-250, 120)), ORANGE, [call("OnTapBuy")],
                    icon="Coin", label="0")
    buy["children"].append(label("Caption", "UNLOCK", rect((0.5, 1), pivot=(0.5, 0), size=(300, 50), pos=(0, 6)), 34))
    _, select = button(p + "/SelectBtn", rect((1, 0), size=(400, 150), pos=(-250, 120)), GREEN,
                       [call("OnTapCycleSelection")], icon="Next", label="SELECT")
    header = [title("GARAGE"), back_button(p)]
    return obj("CycleSelectionPanel", active=False,
               components=[stretch(), comp("Animator", {"controller": "ui_pop_in"}, enabled=False)],
               children=header + [left, right, obj("CycleButtons", components=[stretch()], children=cycle_buttons),
                                  buy, select])


def low_cash_panel():
    p = "Canvas/LowCashPanel/Window"
    _, ok = button(p + "/NoBtn", rect(size=(300, 130), pos=(-170, -180)), [0.3, 0.36, 0.5, 1], [call("OnLowCashNO")],
                   label="OK")
    _, get = button(p + "/GetCoinsBtn", rect(size=(300, 130), pos=(170, -180)), ORANGE, [call("OnLowCashBuy")],
                    icon="Coin", label="Coins")
    body = [label("Message", "Win levels to earn 500 coins each, then come back for this cycle.",
                  rect(size=(700, 200), pos=(0, 40)), 40, bold=False), ok, get]
    return window("Canvas/LowCashPanel", "LowCashPanel", "NOT ENOUGH COINS", GOLD, body)


# --- modes and levels ----------------------------------------------------------------------------------------

def mode_panel():
    p = "Canvas/ModeSelectionPanel"
    cards = []
    for k, (name, line, icon) in enumerate(MODES):
        path = p + "/Modes/Mode%d" % k
        fields = {"interactable": False, "onClick": [call("OnTapMode", k)], "targetGraphic": "@" + path + "#Image"}
        cards.append(obj("Mode%d" % k, components=[
            rect((0.5, SAFE_MIDDLE), size=(440, 400), pos=((k - 1) * 500, 20)),
            image([0.16, 0.24, 0.45, 1], "Rounded", corner=40, shadow=True),
            comp("Button", fields), comp("Animator", {"controller": "menu_mode_mark"}, enabled=False)], children=[
            obj("Mark", active=False, components=[rect((1, 1), size=(110, 110), pos=(-40, -40)),
                                                   image(GOLD, "Circle", raycast=False)],
                children=[label("Tick", "\u2713", rect((0, 0), (1, 1), size=(0, 0)), 70, INK)]),
            obj("Icon", components=[rect((0.5, 1), size=(130, 130), pos=(0, -120)), image(WHITE, icon=icon, raycast=False)]),
            label("Name", name, rect((0.5, 0), size=(420, 90), pos=(0, 160)), 52),
            label("Line", line, rect((0.5, 0), size=(400, 90), pos=(0, 65)), 32, [0.8, 0.86, 1, 1], bold=False),
        ]))
    _, go = button(p + "/ContinueBtn", rect((0.5, 0), size=(420, 140), pos=(0, 100)), GREEN, [call("OnTapModeSelection")],
                   icon="Next", label="NEXT")
    return dim_panel("ModeSelectionPanel", [title("CHOOSE A MODE"), back_button(p),
                                            obj("Modes", components=[stretch()], children=cards), go])


def level_panel():
    p = "Canvas/LevelSelectionPanel"
    count = len(make_levels.LEVELS)
    rows = (count + PER_ROW - 1) // PER_ROW
    size, gap = 170, 40
    buttons = []
    for k in range(count):
        row, col = divmod(k, PER_ROW)
        in_row = min(PER_ROW, count - row * PER_ROW)
        x = (col - (in_row - 1) / 2) * (size + gap)
        y = 20 + ((rows - 1) / 2 - row) * (size + gap)
        path = p + "/Levels/Level%d" % k
        fields = {"interactable": False, "onClick": [call("OnTapLevel", k)], "targetGraphic": "@" + path + "#Image"}
        buttons.append(obj("Level%d" % k, components=[
            rect((0.5, SAFE_MIDDLE), size=(size, size), pos=(x, y)), image(LEVEL_BLUE, "Rounded", corner=36, shadow=True),
            comp("Button", fields), comp("Animator", {"controller": "menu_level_glow"}, enabled=False)], children=[
            # child 0: the lock cover, child 1: the number, child 2: the glow of the picked level
            obj("Lock", components=[stretch(), image([0.1, 0.12, 0.2, 0.78], "Rounded", corner=36, raycast=False)],
                children=[obj("Icon", components=[rect((0.5, 0.5), size=(70, 70), pos=(0, -30)),
                                                  image(WHITE, icon="Lock", raycast=False)])]),
            label("Number", str(k + 1), rect((0, 0), (1, 1), size=(0, 0), pos=(0, 18)), 80, LOCKED_NUMBER),
            obj("Glow", active=False, components=[rect((0.5, 0), size=(120, 16), pos=(0, 22)),
                                                  image(GOLD, "Rounded", corner=8, raycast=False)]),
        ]))
    _, play = button(p + "/PlayBtn", rect((0.5, 0), size=(420, 140), pos=(0, 100)), GREEN, [call("OnTapLevelSelection")],
                     icon="Play", label="RIDE")
    return dim_panel("LevelSelectionPanel", [title("CHOOSE A LEVEL"), back_button(p),
                                             obj("Levels", components=[stretch()], children=buttons), play])


# --- settings, exit, loading ---------------------------------------------------------------------------------

PRIVACY = "@PrivacyOptions#PrivacyOptions."


def privacy_rows(path):
    """The consent form again (to change the answer) and the privacy policy page."""
    _, options = button(path + "/PrivacyOptionsBtn", rect(size=(560, 90), pos=(0, 50)), BLUE,
                        [{"call": PRIVACY + "ShowPrivacyOptionsForm"}], label="Privacy options")
    _, policy = button(path + "/PrivacyPolicyBtn", rect(size=(560, 90), pos=(0, -60)), [0.3, 0.36, 0.5, 1],
                       [{"call": PRIVACY + "OpenPrivacyPolicy"}], label="Privacy policy")
    return [options, policy]


def setting_panel():
    p = "Canvas/SettingPanel/Window"
    slider = obj("VolumeSlider", components=[
        rect(size=(560, 60), pos=(0, 10)), image([0.05, 0.07, 0.14, 1], "Rounded", corner=30),
        comp("Slider", {"value": 1, "fillRect": "@" + p + "/VolumeSlider/Fill#RectTransform",
                        "handleRect": "@" + p + "/VolumeSlider/Handle#RectTransform",
                        "targetGraphic": "@" + p + "/VolumeSlider/Handle#Image",
                        "onValueChanged": [{"call": MM + "sound"}]})], children=[
        obj("Fill", components=[rect((0, 0), (1, 1), size=(0, 0)), image(GREEN, "Rounded", corner=30, raycast=False)]),
        obj("Handle", components=[rect((1, 0.5), size=(110, 50)), image(WHITE, "Circle", shadow=True)]),
    ])
    _, close = button(p + "/CloseBtn", rect((1, 1), size=(100, 100), pos=(-60, -60)), RED,
                      [set_active("Canvas/SettingPanel", False)], icon="Close", shape="Circle")
    body = [label("VolumeLabel", "Volume", rect(size=(560, 70), pos=(0, 100)), 44, bold=False), slider,
            # More settings rows go in here, under the volume.
            obj("Rows", components=[rect(size=(700, 130), pos=(0, -150))], children=privacy_rows(p + "/Rows")), close]
    return window("Canvas/SettingPanel", "SettingPanel", "SETTINGS", WHITE, body, size=(820, 560))


def exit_panel():
    p = "Canvas/ExitPanel/Window"
    _, yes = button(p + "/YesBtn", rect(size=(300, 140), pos=(-170, -170)), RED, [call("OnTapExitYes")], label="Yes")
    _, no = button(p + "/NoBtn", rect(size=(300, 140), pos=(170, -170)), GREEN, [call("OnTapExitNo")], label="No")
    body = [label("Message", "Leave the game?", rect(size=(700, 120), pos=(0, 40)), 48, bold=False), yes, no]
    return window("Canvas/ExitPanel", "ExitPanel", "EXIT", WHITE, body)


def loading_panel():
    return obj("LoadingPanel", active=False, components=[stretch(), image([0.05, 0.08, 0.18, 1])], children=[
        label("Label", "LOADING...", rect(size=(900, 140), pos=(0, 40)), 90, GOLD),
        label("Tip", "Tip: lean back before a jump, forward on the way down.", rect(size=(1400, 80), pos=(0, -80)),
              40, [0.8, 0.86, 1, 1], bold=False),
    ])


def top_bar():
    """The balance, top right (under the banner) over every panel but the covers."""
    return obj("TopBar", components=[stretch()], children=[
        obj("CashBg", components=[rect((1, SAFE_TOP), pivot=(1, 1), size=(340, 100), pos=(-40, -35)),
                                  image(PILL, "Rounded", corner=50)]),
        obj("CoinIcon", components=[rect((1, SAFE_TOP), size=(70, 70), pos=(-320, -85)), image(GOLD, icon="Coin")]),
        label("TotalCashTxt", "0", rect((1, SAFE_TOP), pivot=(1, 0.5), size=(220, 90), pos=(-70, -85)), 56, WHITE,
              align="MiddleRight"),
    ])


def canvas():
    # Order is drawing order: the level list sits above the main panel (a return from a won level
    # shows both), the windows and the loading cover above everything.
    return obj("Canvas", components=[comp("Canvas", {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}),
                                     stretch()],
               children=[main_panel(), garage_panel(), mode_panel(), level_panel(), top_bar(), setting_panel(),
                         exit_panel(), low_cash_panel(), loading_panel()])


# --- the 3D garage -------------------------------------------------------------------------------------------

FLOOR = [0.2, 0.23, 0.3, 1]
WALL_A, WALL_B = [0.24, 0.34, 0.62, 1], [0.3, 0.42, 0.72, 1]
TURNTABLE = [0.82, 0.84, 0.9, 1]
TURNTABLE_TOP = 0.12  # the cycle stands here, and its shadow falls here
NEON = [1.0, 0.72, 0.2, 1]


def garage():
    walls = []
    sides, radius = 12, 11.0
    for n in range(sides):
        yaw = n * 360.0 / sides
        x, z = radius * math.sin(math.radians(yaw)), radius * math.cos(math.radians(yaw))
        walls.append(obj("Wall%d" % n, pose([x, 3.0, z], [0, yaw, 0]),
                         [mesh(box([5.9, 6.0, 0.3]), WALL_A if n % 2 else WALL_B, castShadows=False)]))
        walls.append(obj("Strip%d" % n, pose([x * 0.985, 3.9, z * 0.985], [0, yaw, 0]),
                         [mesh(box([5.9, 0.18, 0.05]), NEON, emission=[1.0, 0.7, 0.2, 1], castShadows=False)]))
    scenery = [
        # Only the cycle casts shadows, all onto the turntable's top.
        obj("Floor", pose([0, -0.1, 0]), [mesh(cylinder(12.5, 0.2, 24), FLOOR, castShadows=False)]),
        obj("Turntable", pose([0, TURNTABLE_TOP / 2, 0]), [mesh(cylinder(1.7, TURNTABLE_TOP, 32), TURNTABLE,
                                                              castShadows=False)]),
        obj("TurntableRing", pose([0, TURNTABLE_TOP, 0]), [mesh(torus(1.72, 0.05), NEON, emission=[1.0, 0.7, 0.2, 1],
                                                       castShadows=False)]),
    ]
    return obj("Garage", children=scenery + walls)


def cycles_objects():
    """One display model per cycle on the turntable, turned three-quarters to the camera; only the
    first is shown when the menu opens."""
    shown = [{"prefab": make_cycles.showroom_name(c), "name": c["name"], "active": k == 0,
              "pose": pose([0, TURNTABLE_TOP, 0], [0, 120, 0])} for k, c in enumerate(make_cycles.CYCLES)]
    return obj("CyclesObjects", children=[obj("Pivot", pose([0, 0.7, 0]))] + shown)


def world_view():
    camera = obj("Main Camera", pose([0, 1.7, -3.9], [12, 0, 0]), [
        # The orbit only turns the camera round the turntable, so the ring of walls always fills the
        # view above the floor: a plain clear instead of the sky spares the menu the sky's program.
        comp("Camera", {"fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 60, "clearFlags": "SolidColor",
                        "backgroundColor": [0.1, 0.12, 0.2, 1]}),
        comp("AudioListener"),
        comp("CameraOrbit", {"target": "@CyclesObjects/Pivot", "cameraRotateSpeed": 5})], tag="MainCamera")
    sun = obj("Directional Light", pose(rotation=[55, -35, 0]), [comp("Light", {"type": "Directional", "intensity": 1.1})])
    # The garage's 3D view draws at the render scale like a level's: at full resolution a window
    # without depth (the software default) would need a full-size buffer of its own, 3.5 MB more
    # than the scaled one. Every shadow falls on the turntable's top, so the cycle's is drawn
    # flattened onto it rather than through a shadow map: crisp spokes, and two fewer programs
    # in the driver's memory.
    settings = comp("RenderSettings", {"fog": False, "planarShadows": True,
                                       "planarShadowHeight": TURNTABLE_TOP, "planarShadowFloor": TURNTABLE})
    return [camera, sun, obj("RenderSettings", components=[settings])]


def audio():
    return obj("Audio", children=[
        obj("ClickSound", components=[comp("AudioSource", {"clip": "click", "playOnAwake": False})]),
        obj("MenuMusic", components=[comp("AudioSource", {"clip": "music", "loop": True, "playOnAwake": True,
                                                          "volume": 0.35})]),
    ])


def manager():
    cycles = make_cycles.CYCLES
    levels = range(len(make_levels.LEVELS))
    f = {
        "MainPanel": "@Canvas/MainPanel", "ExitPanel": "@Canvas/ExitPanel",
        "CycleSelectionPanel": "@Canvas/CycleSelectionPanel", "LevelSelectionPanel": "@Canvas/LevelSelectionPanel",
        "ModeSelectionPanel": "@Canvas/ModeSelectionPanel", "LoadingPanel": "@Canvas/LoadingPanel",
        "Garage": "@Garage", "SettingPanel": "@Canvas/SettingPanel",
        "BuyBtn": "@Canvas/CycleSelectionPanel/BuyBtn", "SelectBtn": "@Canvas/CycleSelectionPanel/SelectBtn",
        "LowCashPanel": "@Canvas/LowCashPanel", "CyclesObjects": "@CyclesObjects",
        "Panels": ["@Canvas/" + n for n in ("ExitPanel", "CycleSelectionPanel", "LevelSelectionPanel",
                                             "ModeSelectionPanel", "LoadingPanel", "SettingPanel", "LowCashPanel")],
        "Levels": ["@Canvas/LevelSelectionPanel/Levels/Level%d" % k for k in levels],
        "Modes": ["@Canvas/ModeSelectionPanel/Modes/Mode%d" % k for k in range(len(MODES))],
        "Cycles": ["@CyclesObjects/" + c["name"] for c in cycles],
        "CycleButtons": ["@Canvas/CycleSelectionPanel/CycleButtons/%sBtn" % c["name"] for c in cycles],
        "CyclePrice": [c["price"] for c in cycles],
        "CyclePriceTxt": "@Canvas/CycleSelectionPanel/BuyBtn/Label#Text",
        "TotalCashTxt": "@Canvas/TopBar/TotalCashTxt#Text",
        "ClickSound": "@Audio/ClickSound#AudioSource",
        "MovingsSkySpeed": 0.5,
        "LevelNoColor": WHITE,
    }
    return obj("MenuManager", components=[comp("MenuManager", f)])


def extra_objects():
    """Scene objects that ride along with the menu (hooks of other systems)."""
    # The menu's ads: the small adaptive banner at the top while the menu is up.
    return [obj("PrivacyOptions", components=[comp("PrivacyOptions")]),
            obj("Ads_MainMenu", components=[comp("Ads_MainMenu")])]


def main():
    os.makedirs(SCENES, exist_ok=True)
    scene = {"// made by": "tools/menu/make_menu_scene.py",
             "objects": [manager()] + world_view() + [garage(), cycles_objects(), audio()] + extra_objects() + [canvas()]}
    write_json(os.path.join(SCENES, "MainMenu.json"), scene)


if __name__ == "__main__":
    main()
