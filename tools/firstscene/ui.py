"""UI building blocks for the first scene and the consent form (canvas units, 1920 x 1080)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "levels"))
from common import comp, obj, r  # noqa: E402

WHITE = [1, 1, 1, 1]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    return comp("RectTransform", {"anchorMin": r(list(anchor_min)), "anchorMax": r(list(anchor_max or anchor_min)),
                                  "pivot": r(list(pivot)), "sizeDelta": r(list(size)), "anchoredPosition": r(list(pos))})


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(colour, shape="Solid", icon=None, corner=None, shadow=False, raycast=False):
    f = {"color": r(list(colour)), "shape": shape}
    if icon:
        f["icon"] = icon
    if corner is not None:
        f["cornerRadius"] = corner
    if shadow:
        f["shadow"] = True
    f["raycastTarget"] = raycast
    return comp("Image", f)


def text(value, size=40, align="MiddleCenter", bold=False, colour=WHITE, shadow=None):
    f = {"text": value, "fontSize": size, "alignment": align, "color": r(list(colour))}
    if bold:
        f["bold"] = True
    if shadow is not None:
        f["shadow"] = shadow
    return comp("Text", f)


def shape(name, colour, size, pos, kind="Solid", angle=0, corner=None, anchor=(0.5, 0.5)):
    """One flat piece of artwork: a box, rounded box or circle, turned by `angle` degrees."""
    p = {"rotation": [0, 0, r(angle, 2)]} if angle else None
    return obj(name, pose=p, components=[rect(anchor, size=size, pos=pos), image(colour, kind, corner=corner)])


def button(name, size, pos, colour, calls, label, label_colour=WHITE, font=40, corner=28, shadow=True,
           anchor=(0.5, 0.5)):
    """A button: its background image is the target graphic; a bold label rides on it."""
    fields = {"interactable": True, "onClick": calls, "targetGraphic": "@" + name + "#Image"}
    return obj(name.split("/")[-1], components=[rect(anchor, size=size, pos=pos),
                                                image(colour, "Rounded", corner=corner, shadow=shadow, raycast=True),
                                                comp("Button", fields)],
               children=[obj("Label", components=[stretch(), text(label, font, bold=True, colour=label_colour,
                                                                   shadow=False)])])
