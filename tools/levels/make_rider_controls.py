"""Writes assets/prefabs/RiderControls.json: the on-screen riding controls for two thumbs, laid
out in 1920 x 1080 canvas units and anchored to the screen's lower corners, so they hold from
4:3 to 21:9 (the canvas is 935 units high at 21:9, 1247 at 4:3; nothing here rises above 600).

Left thumb (lower left): the lean pad, kept below 170 pixels where the left stick answers, with
its label above it; the bunny-hop and back-flip buttons above that, which press the keyboard's
stunt keys (KeyButton). Right thumb (lower right): the pedal and steering stick with the brake,
reverse, upright and back-to-start buttons around it. Every button with a keyboard twin names
its key underneath (KeyHint). Stick backgrounds have their pivot at the lower right corner, as
the stick mapping expects, and the knob is each background's first child; knobs, icons and
labels take no hits, so a press always names the stick or the button."""
import os

from common import PREFABS, comp, obj, write_json

PAD = [0.1, 0.1, 0.12, 0.45]
BUTTON = [0.1, 0.1, 0.12, 0.6]
BRAKE_RED = [0.75, 0.2, 0.15, 0.7]
STUNT = [0.12, 0.55, 0.62, 0.75]  # teal: apart from the riding buttons, and from the rider's orange
WHITE = [1, 1, 1, 1]
HINT = [0.92, 0.94, 0.98, 0.85]


def rect(anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    return comp("RectTransform", {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
                                  "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)})


def text(value, size, colour=WHITE, bold=True, shadow=None):
    f = {"text": value, "fontSize": size, "color": colour}
    if bold:
        f["bold"] = True
    if shadow is not None:
        f["shadow"] = shadow
    return comp("Text", f)


def key_hint(keys, separator=None):
    """The key's name under a button, as small text (written at start from the key codes)."""
    f = {"keys": keys}
    if separator:
        f["separator"] = separator
    return obj("Key", components=[rect((0, 0), (1, 0), pivot=(0.5, 1), size=(60, 34), pos=(0, -4)),
                                  text("", 22, HINT, bold=False), comp("KeyHint", f)])


def round_button(name, anchor, size, pos, colour, label, icon=None, keys=None, separator=None, presses=None,
                 extra=None):
    """A round button; with an icon the label sits under it inside the circle."""
    children = []
    if icon:
        children.append(obj("Icon", components=[rect(size=(size * 0.42, size * 0.42), pos=(0, size * 0.12)),
                                                comp("Image", {"icon": icon, "raycastTarget": False})]))
        children.append(obj("Label", components=[rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 34), pos=(0, size * 0.12)),
                                                 text(label, 21)]))
    else:
        children.append(obj("Label", components=[rect((0, 0), (1, 1), size=(0, 0)), text(label, 26)]))
    if keys:
        children.append(key_hint(keys, separator))
    components = [rect(anchor, size=(size, size), pos=pos),
                  comp("Image", {"color": colour, "shape": "Circle", "shadow": True})]
    if presses:
        components.append(comp("KeyButton", {"key": presses}))
    components += extra or []
    return obj(name, components=components, children=children)


def knob(size):
    return obj("Knob", components=[rect(size=(size, size)),
                                   comp("Image", {"color": [1, 1, 1, 0.7], "shape": "Circle", "raycastTarget": False,
                                                  "shadow": True})])


def lean_pad():
    stick = obj("Stick", components=[rect((0, 0), pivot=(1, 0), size=(440, 118), pos=(480, 8)),
                                     comp("Image", {"color": PAD, "shape": "Circle"})],
                children=[knob(104)])
    label = obj("LeanLabel", components=[rect((0, 0), size=(440, 40), pos=(260, 150)),
                                         text("\u25c0  LEAN  \u25b6", 28)])
    return obj("JoystickLeft", components=[rect((0, 0), (1, 1), size=(0, 0))], children=[stick, label])


def pedal_stick():
    stick = obj("Stick", components=[rect((1, 0), pivot=(1, 0), size=(380, 380), pos=(-60, 40)),
                                     comp("Image", {"color": PAD, "shape": "Circle"})],
                children=[knob(150)])
    return obj("JoystickRight", components=[rect((0, 0), (1, 1), size=(0, 0))], children=[stick])


def controls():
    left, right = (0, 0), (1, 0)
    children = [
        lean_pad(),
        pedal_stick(),
        round_button("Button_X", right, 130, (-580, 130), BRAKE_RED, "BRAKE", keys=["x"]),
        round_button("Button_rev", right, 120, (-580, 310), BUTTON, "REV", keys=["c"]),
        round_button("Button_R", right, 130, (-390, 530), BUTTON, "UPRIGHT", icon="Restart", keys=["r"],
                     extra=[comp("RestartHighlight")]),  # pulses while the rider is down
        round_button("Button_Rf", right, 130, (-170, 530), BUTTON, "START", icon="ToStart",
                     keys=["RightShift", "r"], separator=" + "),
        round_button("Button_Hop", left, 130, (100, 300), STUNT, "HOP", icon="Hop", keys=["Space"], presses="Space"),
        round_button("Button_Flip", left, 130, (300, 300), STUNT, "FLIP", icon="Flip", keys=["n"], presses="n"),
    ]
    return {"// made by": "tools/levels/make_rider_controls.py",
            **obj("RiderControls", components=[
                rect((0, 0), (1, 1), size=(0, 0)),
                comp("mobileControls", {"bgImgJoyRight": "@JoystickRight/Stick#Image",
                                        "bgImgJoyLeft": "@JoystickLeft/Stick#Image"})],
                children=children)}


def main():
    write_json(os.path.join(PREFABS, "RiderControls.json"), controls())


if __name__ == "__main__":
    main()
