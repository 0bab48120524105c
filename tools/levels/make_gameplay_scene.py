"""Writes assets/scenes/GamePlay.json: the gameplay manager with its LevelTimer table (one entry per
level, from make_levels.LEVELS), the control object "gameScenario", the sounds, and the canvas
laid out for 1920 x 1080 (16:9): the HUD (countdown, coins, speed, water count, pause and
respawn buttons), the empty riding-controls container, and the pause, complete, fail, revive,
fade and loading panels with their buttons wired to the manager's operations."""
import os

import make_levels
from common import SCENES, comp, obj, write_json

GM = "@GameManager#GameManager."
PANEL_DIM = [0.02, 0.03, 0.06, 0.62]
WINDOW = [0.1, 0.13, 0.2, 0.94]
HUD_BG = [0.05, 0.07, 0.12, 0.6]
GREEN, BLUE, ORANGE, RED, GREY = ([0.2, 0.72, 0.35, 1], [0.2, 0.5, 0.95, 1], [1.0, 0.6, 0.15, 1],
                                 [0.88, 0.25, 0.22, 1], [0.45, 0.48, 0.55, 1])
WHITE, GOLD = [1, 1, 1, 1], [1.0, 0.8, 0.2, 1]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    return comp("RectTransform", {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
                                  "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)})


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(colour, shape="Solid", icon=None, corner=None, shadow=False, raycast=None):
    f = {"color": colour, "shape": shape}
    if icon:
        f["icon"] = icon
    if corner is not None:
        f["cornerRadius"] = corner
    if shadow:
        f["shadow"] = True
    if raycast is not None:
        f["raycastTarget"] = raycast
    return comp("Image", f)


def text(value, size=40, align="MiddleCenter", bold=False, colour=WHITE):
    f = {"text": value, "fontSize": size, "alignment": align, "color": colour}
    if bold:
        f["bold"] = True
    return comp("Text", f)


def button(name, rt, colour, calls, icon=None, label=None, shape="Rounded", stacked=False):
    """A button: its background image is the target graphic; an icon and a label ride on it,
    side by side, or the icon above the label when `stacked`."""
    w, h = rt["fields"]["sizeDelta"]
    children = []
    if icon:
        if stacked and label:
            ipos, isize = (0, h * 0.16), int(h * 0.45)
        elif label:
            ipos, isize = (-w / 2 + 56, 0), 64
        else:
            ipos, isize = (0, 0), 72
        children.append(obj("Icon", components=[rect(size=(isize, isize), pos=ipos),
                                                image(WHITE, icon=icon, raycast=False)]))
    if label:
        if stacked and icon:
            lrect = rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, h * 0.36), pos=(0, 8))
            ltext = text(label, 30, bold=True)
        else:
            lrect = rect((0, 0), (1, 1), size=(-60 if icon else 0, 0), pos=(28 if icon else 0, 0))
            ltext = text(label, 40, bold=True)
        children.append(obj("Label", components=[lrect, ltext]))
    fields = {"interactable": True, "onClick": calls, "targetGraphic": "@" + name + "#Image"}
    return name, obj(name.split("/")[-1], components=[rt, image(colour, shape, corner=24, shadow=True),
                                                      comp("Button", fields)], children=children)


def call(method, arg=None):
    c = {"call": GM + method}
    if arg is not None:
        c["arg"] = arg
    return c


def set_active(path, on):
    return {"call": "@" + path + "#GameObject.SetActive", "arg": on}


def panel(name, title, title_colour, body, window_size=(760, 620), active=False, extra=None, hooks=None,
          window_pos=(0, 0), window_anchor=(0.5, 0.5)):
    """A full-screen dimmed panel with a window (centred unless `window_anchor` and `window_pos`
    move it; the anchor is also its pivot) carrying a title and `body` children; `hooks` are
    further components of the panel (its ad hooks)."""
    window = obj("Window", components=[rect(window_anchor, pivot=window_anchor, size=window_size, pos=window_pos),
                                       image(WINDOW, "Rounded", corner=36, shadow=True)],
                 children=[obj("Title", components=[rect((0.5, 1), pivot=(0.5, 1), size=(window_size[0] - 60, 110),
                                                         pos=(0, -30)), text(title, 64, bold=True, colour=title_colour)])]
                 + body)
    return obj(name, active=active, components=[stretch(), image(PANEL_DIM)] + (hooks or []),
               children=[window] + (extra or []))


def buttons_row(parent_path, specs, y=-190, width=200, height=150, gap=30):
    """Buttons side by side along the bottom of a window, centred."""
    total = len(specs) * width + (len(specs) - 1) * gap
    out = []
    for i, (name, colour, calls, icon, label) in enumerate(specs):
        x = -total / 2 + width / 2 + i * (width + gap)
        _, b = button(parent_path + "/" + name, rect(size=(width, height), pos=(x, y)), colour, calls, icon, label,
                      stacked=True)
        out.append(b)
    return out


def hud():
    p = "Canvas/HUD"
    children = [
        obj("TimerBg", components=[rect((0.5, 1), pivot=(0.5, 1), size=(300, 100), pos=(0, -24)),
                                   image(HUD_BG, "Rounded", corner=30)]),
        obj("TimerIcon", components=[rect((0.5, 1), size=(60, 60), pos=(-100, -74)), image(WHITE, icon="Clock")]),
        obj("TimerTxt", components=[rect((0.5, 1), size=(200, 90), pos=(30, -74)), text("0:0", 60, bold=True)]),
        obj("CoinsBg", components=[rect((0, 1), pivot=(0, 1), size=(260, 90), pos=(32, -28)),
                                   image(HUD_BG, "Rounded", corner=30)]),
        obj("CoinIcon", components=[rect((0, 1), size=(60, 60), pos=(82, -73)), image(GOLD, icon="Coin")]),
        obj("CoinsTxt", components=[rect((0, 1), pivot=(0, 0.5), size=(160, 80), pos=(126, -73)),
                                    text("0", 52, "MiddleLeft", bold=True)]),
        obj("WaterBg", components=[rect((0, 1), pivot=(0, 1), size=(260, 70), pos=(32, -132)),
                                   image(HUD_BG, "Rounded", corner=26)]),
        obj("WaterLabel", components=[rect((0, 1), pivot=(0, 0.5), size=(150, 60), pos=(52, -167)),
                                      text("Splash", 32, "MiddleLeft", colour=[0.6, 0.8, 1, 1])]),
        obj("CollisionCountTxt", components=[rect((0, 1), pivot=(0, 0.5), size=(80, 60), pos=(200, -167)),
                                             text("0", 40, "MiddleLeft", bold=True)]),
        obj("SpeedBg", components=[rect((1, 1), pivot=(1, 1), size=(330, 100), pos=(-180, -24)),
                                   image(HUD_BG, "Rounded", corner=30)]),
        obj("SpeedTxt", components=[rect((1, 1), pivot=(1, 0.5), size=(200, 90), pos=(-300, -74)),
                                    text("0", 56, "MiddleRight", bold=True)]),
        obj("SpeedUnit", components=[rect((1, 1), pivot=(1, 0.5), size=(100, 60), pos=(-196, -80)),
                                     text("km/h", 32, "MiddleRight", colour=[0.8, 0.85, 0.9, 1])]),
        obj("AirTime", components=[rect((0.5, 1), size=(400, 70), pos=(0, -170)), text("", 44, bold=True, colour=GOLD)]),
    ]
    _, pause = button(p + "/PauseBtn", rect((1, 1), size=(110, 110), pos=(-90, -80)), GREY,
                      [call("OnTapPause")], icon="Pause", shape="Circle")
    # Back to the last checkpoint: a flag, so it is not taken for the overlay's restart buttons.
    _, respawn = button(p + "/RespwanBtn", rect((1, 1), size=(110, 110), pos=(-90, -220)), BLUE,
                        [call("RespwanCycle")], icon="Flag", shape="Circle")
    respawn["children"].append(under_label("Label", "CHECKPOINT", 20, WHITE))
    return obj("HUD", components=[stretch()], children=children + [minimap_frame(), pause, respawn])


def under_label(name, value, size, colour, bold=True, extra=None):
    """A small text centred under its parent (wider than a round button), taking no hits."""
    return obj(name, components=[rect((0.5, 0), pivot=(0.5, 1), size=(170, 34), pos=(0, -2)),
                                 text(value, size, bold=bold, colour=colour)] + (extra or []))


def cover(level_names):
    """The start and respawn cover: black, with what is happening written on it (CoverMessage
    writes the texts and fades the group; GameManager shows and hides the panel)."""
    fields = {"title": "@Canvas/FadeInOutPanel/Title#Text", "message": "@Canvas/FadeInOutPanel/Message#Text",
              "group": "@Canvas/FadeInOutPanel#CanvasGroup", "levelNames": level_names}
    return obj("FadeInOutPanel", components=[stretch(), image([0, 0, 0, 1]), comp("CanvasGroup"),
                                             comp("CoverMessage", fields)],
               children=[obj("Title", components=[rect(size=(1400, 130), pos=(0, 50)), text("", 84, bold=True)]),
                         obj("Message", components=[rect(size=(1200, 80), pos=(0, -60)),
                                                    text("", 46, colour=[0.8, 0.85, 0.92, 1])])])


def canvas():
    c = "Canvas"
    # The medium rectangle takes the bottom left while the game is paused (300 x 250 dp, close
    # to half a landscape phone, and 62 % of a 4:3 tablet's width): the window keeps to the right
    # edge, narrow enough to stay clear of it on every screen from 4:3 to 21:9.
    pause = panel("PausePanel", "PAUSED", WHITE, [
        obj("Message", components=[rect(size=(520, 100), pos=(0, 80)), text("Take a breather", 44)]),
        obj("Keys", components=[rect(size=(520, 50), pos=(0, 20)), text("", 30, colour=[0.75, 0.8, 0.88, 1]),
                                comp("KeyHint", {"keys": ["Escape", "p"], "format": "%s to pause and resume"})]),
    ] + buttons_row(c + "/PausePanel/Window", [
        ("ResumeBtn", GREEN, [call("OnTapResume")], "Play", "Resume"),
        ("RestartBtn", ORANGE, [call("OnTapRestart")], "Restart", "Restart"),
        ("HomeBtn", GREY, [call("OnTapHome")], "Home", "Home")], width=168, gap=16), hooks=[comp("MediumBannerHandler")],
        window_size=(580, 620), window_anchor=(1, 0.5), window_pos=(-26, 0))
    complete = panel("CompletePanel", "LEVEL COMPLETE", GOLD, [
        obj("RewardIcon", components=[rect(size=(90, 90), pos=(-90, 60)), image(GOLD, icon="Coin")]),
        obj("RewardTxt", components=[rect(size=(200, 100), pos=(40, 60)), text("+500", 64, bold=True, colour=GOLD)]),
    ] + buttons_row(c + "/CompletePanel/Window", [
        ("NextBtn", GREEN, [call("OnTapNext")], "Next", "Next"),
        ("RestartBtn", ORANGE, [call("restart_win_function")], "Restart", "Restart"),
        ("HomeBtn", GREY, [call("OnTapHome")], "Home", "Home")]), hooks=[comp("Intersitial_Ad")])
    fail = panel("FailPanel", "LEVEL FAILED", RED, [
        obj("Message", components=[rect(size=(640, 100), pos=(0, 50)), text("Try again!", 44)]),
    ] + buttons_row(c + "/FailPanel/Window", [
        ("RestartBtn", ORANGE, [call("OnTapRestart")], "Restart", "Restart"),
        ("HomeBtn", GREY, [call("OnTapHome")], "Home", "Home")], width=240), hooks=[comp("Intersitial_Ad")])
    revive_path = c + "/RevivePanel/Window"
    # The revive is paid for with a rewarded video: the button shows one, and the reward (the ad
    # watched to the end) revives.
    _, revive_btn = button(revive_path + "/ReviveBtn", rect(size=(440, 130), pos=(0, -80)), GREEN,
                           [{"call": "@" + revive_path + "/ReviveBtn#RewardedAdButton.ShowRewardedVideo"}],
                           icon="Play", label="Watch ad")
    revive_btn["components"].append(comp("RewardedAdButton", {"onReward": [call("WatchVideoAds")]}))
    _, no_thanks = button(revive_path + "/NoThanksBtn", rect(size=(300, 80), pos=(0, -225)), [0, 0, 0, 0],
                          [call("DeclineRevive")], label="No thanks", shape="Solid")
    revive = panel("RevivePanel", "REVIVE?", BLUE, [
        obj("Message", components=[rect(size=(640, 100), pos=(0, 70)),
                                   text("Carry on from the last checkpoint", 38)]),
        revive_btn, no_thanks])
    fade = cover(list(getattr(make_levels, "LEVEL_NAMES", [])))
    loading = obj("LoadingPanel", active=False, components=[stretch(), image([0.04, 0.05, 0.09, 1])],
                  children=[obj("Label", components=[rect(size=(800, 120)), text("LOADING...", 64, bold=True)])])
    controls = obj("CycleControllerPanel", components=[stretch()], children=[{"prefab": "RiderControls"}])
    return obj("Canvas", components=[
        comp("Canvas", {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}), stretch()],
        children=[hud(), controls, pause, complete, fail, revive, fade, loading])


def audio():
    """The level music (its volume follows the cycle's speed) and the effect sounds."""
    def source(name, clip, loop=False, play=False, volume=1.0):
        return obj(name, components=[comp("AudioSource", {"clip": clip, "loop": loop, "playOnAwake": play,
                                                          "volume": volume})])
    return obj("Audio", children=[source("BGMusic", "music", loop=True, play=True, volume=0.5),
                                  source("CoinSound", "coin"), source("TimeSound", "time"),
                                  source("FailedSound", "fail"), source("WinSound", "win")])


MINIMAP_LAYER = 8          # "MiniMap": drawn by the minimap camera only
MAIN_VIEW_MASK = ~(1 << MINIMAP_LAYER)   # every layer but the minimap's
# The minimap's corner of the screen (fractions, origin lower left): left, under the coin and
# splash counters, clear of the riding controls.
MINIMAP_RECT = [0.017, 0.42, 0.18, 0.32]


def world_view():
    """The chase camera (SmoothFollow) and the minimap camera. The sun and the sky come with
    each level (its "Environment"). The chase camera looks at the cycle's root, which rides 0.7 m
    above the ground (GameManager.kCycleRootHeight), from 2 m above it: the same angle as when the
    root sat on the road, so the rider and the horizon keep their places in the view."""
    camera = obj("Main Camera", {"position": [0, 3.2, -6], "rotation": [14, 0, 0]},
                 [comp("Camera", {"fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 600,
                                  "cullingMask": MAIN_VIEW_MASK}),
                  comp("AudioListener"),
                  comp("SmoothFollow", {"distance": 5.6, "height": 2.0, "heightDamping": 2, "rotationDamping": 3,
                                        "backCamera": "@Main Camera#Camera"})], tag="MainCamera")
    return [camera]


def minimap():
    """The track from above in a corner, turning with the cycle, with the player's marker (an
    arrow on the minimap's own layer) in the middle. MiniMap finds the player; MiniMapFollow
    moves the camera and the marker."""
    marker = obj("PlayerMarker", layer=MINIMAP_LAYER, children=[
        obj("Disc", {"position": [0, -0.2, 0]}, [comp("MeshRenderer", {
            "mesh": {"type": "cylinder", "radius": 3.2, "height": 0.2, "segments": 20}, "color": [1, 1, 1, 1],
            "shading": "Unlit", "castShadows": False})], layer=MINIMAP_LAYER),
        obj("Arrow", {"rotation": [90, 0, 0]}, [comp("MeshRenderer", {
            "mesh": {"type": "cone", "radius": 2.4, "height": 5.0, "segments": 3}, "color": [0.95, 0.2, 0.15, 1],
            "shading": "Unlit", "castShadows": False})], layer=MINIMAP_LAYER),
    ])
    cam = obj("MiniMapCam", {"position": [0, 50, 0], "rotation": [90, 0, 0]}, [
        comp("Camera", {"orthographic": True, "orthographicSize": 32, "nearClipPlane": 1, "farClipPlane": 120,
                        "depth": 1, "rect": MINIMAP_RECT, "clearFlags": "SolidColor",
                        "backgroundColor": [0.3, 0.55, 0.3, 1], "renderShadows": False,
                        "stillPicture": True}),
        comp("MiniMapFollow", {"miniMap": "@MiniMap#MiniMap", "marker": "@PlayerMarker", "height": 50})])
    return [obj("MiniMap", components=[comp("MiniMap", {"Player1": "@PlayerMarker", "MiniMapCam": "@MiniMapCam"})]),
            cam, marker]


def minimap_frame():
    """A white frame round the minimap's corner of the screen (the canvas shares its fractions)."""
    x, y, w, h = MINIMAP_RECT
    t = 6  # canvas units

    def bar(name, anchor_min, anchor_max, pivot, size):
        return obj(name, components=[rect(anchor_min, anchor_max, pivot, size), image([1, 1, 1, 0.9], raycast=False)])
    return obj("MiniMapFrame", components=[rect((x, y), (x + w, y + h), size=(0, 0))], children=[
        bar("Top", (0, 1), (1, 1), (0.5, 0), (2 * t, t)), bar("Bottom", (0, 0), (1, 0), (0.5, 1), (2 * t, t)),
        bar("Left", (0, 0), (0, 1), (1, 0.5), (t, 0)), bar("Right", (1, 0), (1, 1), (0, 0.5), (t, 0))])


def manager():
    f = {"CompletePanel": "@Canvas/CompletePanel", "PausePanel": "@Canvas/PausePanel",
         "FailPanel": "@Canvas/FailPanel", "RevivePanel": "@Canvas/RevivePanel",
         "FadeInOutPanel": "@Canvas/FadeInOutPanel", "LoadingPanel": "@Canvas/LoadingPanel",
         "CycleControllerPanel": "@Canvas/CycleControllerPanel",
         "TimerTxt": "@Canvas/HUD/TimerTxt", "CoinsTxt": "@Canvas/HUD/CoinsTxt",
         "CollisionCountTxt": "@Canvas/HUD/CollisionCountTxt", "SpeedTxt": "@Canvas/HUD/SpeedTxt",
         "AirTime": "@Canvas/HUD/AirTime", "LevelTimer": make_levels.time_limits(), "CheckPoint": True,
         "RespwanBtn": "@Canvas/HUD/RespwanBtn#Button", "BGMusic": "@Audio/BGMusic#AudioSource",
         "CoinSound": "@Audio/CoinSound#AudioSource", "TimeSound": "@Audio/TimeSound#AudioSource",
         "FailedSound": "@Audio/FailedSound#AudioSource", "WinSound": "@Audio/WinSound#AudioSource"}
    return obj("GameManager", components=[comp("GameManager", f), comp("PauseKeys")])


def main():
    os.makedirs(SCENES, exist_ok=True)
    scene = {"// made by": "tools/levels/make_gameplay_scene.py",
             "objects": [manager(), obj("Ads_GamePlay", components=[comp("Ads_GamePlay")]), obj("gameScenario", components=[comp("controlHub"), comp("keyboardControls"), comp("RiderBot")]), audio()]
             + world_view() + minimap() + [canvas()]}
    write_json(os.path.join(SCENES, "GamePlay.json"), scene)


if __name__ == "__main__":
    main()
