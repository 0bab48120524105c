"""Writes the first scene, assets/scenes/Splash.json (build index 0), and the consent form the
consent service draws, assets/prefabs/ConsentForm.json.

The first scene: the privacy notice (accept and a link to the policy) over the dimmed title
artwork, the splash panel, the full-screen game image, and the objects that start the services
(consent, analytics; the ad manager joins them). Run again after changing it:
    python3 tools/firstscene/make_first_scene.py
"""
import os

import art
from common import PREFABS, SCENES, comp, obj, write_json
from ui import WHITE, button, image, rect, shape, stretch, text

SPLASH = "@SplashManager#SplashpanelsScript."
NAVY, CARD, INK, MUTED = [0.06, 0.09, 0.18, 1], [0.98, 0.98, 0.99, 1], [0.1, 0.12, 0.18, 1], [0.33, 0.36, 0.43, 1]
GREEN, BLUE, GREY, GOLD = [0.18, 0.68, 0.33, 1], [0.18, 0.45, 0.9, 1], [0.86, 0.87, 0.9, 1], [1.0, 0.8, 0.2, 1]

PRIVACY_BODY = ("Spokeline shows ads and counts how the game is played, so that it can stay free. "
                "To do that, the game and its ad partners use data from this device. "
                "Read the privacy policy to see what is collected and how it is used.")


def title(name, size, pos, font, colour=WHITE):
    return obj(name, components=[rect(size=size, pos=pos), text("SPOKELINE", font, bold=True, colour=colour)])


def privacy_panel():
    card = obj("Window", components=[rect(size=(1160, 700)), image(CARD, "Rounded", corner=40, shadow=True)], children=[
        obj("Heading", components=[rect((0.5, 1), pivot=(0.5, 1), size=(1040, 100), pos=(0, -50)),
                                   text("Welcome to Spokeline", 62, bold=True, colour=INK, shadow=False)]),
        obj("Subheading", components=[rect((0.5, 1), pivot=(0.5, 1), size=(1040, 60), pos=(0, -150)),
                                      text("Your privacy", 40, bold=True, colour=BLUE, shadow=False)]),
        obj("Body", components=[rect((0.5, 1), pivot=(0.5, 1), size=(1000, 220), pos=(0, -225)),
                                text(PRIVACY_BODY, 36, "UpperCenter", colour=MUTED, shadow=False)]),
        button("Canvas/PrivacyPanel/Window/PolicyLink", (640, 80), (0, -130), [0, 0, 0, 0],
               [{"call": SPLASH + "onPrivacy"}], "Read the privacy policy", BLUE, 36, shadow=False),
        button("Canvas/PrivacyPanel/Window/AcceptBtn", (520, 120), (0, -255), GREEN,
               [{"call": SPLASH + "onAccept"}], "Accept and play", WHITE, 46),
    ])
    return obj("PrivacyPanel", components=[stretch()], children=[art.scenery("Backdrop", dim=[0.04, 0.06, 0.12, 0.55]), card])


def splash_panel():
    badge = [shape("Badge", [0.12, 0.2, 0.38, 1], (420, 420), (0, 130), "Circle"),
             shape("BadgeRing", [0.2, 0.5, 0.95, 1], (380, 380), (0, 130), "Circle"),
             shape("BadgeInner", [0.36, 0.5, 0.4, 1], (350, 350), (0, 130), "Circle")]
    bike = obj("BadgeBike", components=[rect(size=(350, 350), pos=(0, 130))],
               children=art.bicycle(0, -150, 0.62))
    dots = [shape(f"Dot{i}", GOLD if i == 0 else [1, 1, 1, 0.5], (26, 26), (-50 + 50 * i, -420), "Circle") for i in range(3)]
    return obj("SplashPanel", active=False, components=[stretch(), image(NAVY)], children=badge + [bike] + [
        title("Title", (1400, 170), (0, -220), 150),
        obj("Tagline", components=[rect(size=(1200, 70), pos=(0, -330)),
                                   text("a bicycle riding game", 44, colour=[0.72, 0.8, 0.95, 1])]),
    ] + dots)


def game_image_panel():
    picture = art.scenery("Picture")
    return obj("GameImgePanel", active=False, components=[stretch(), image(art.SKY_TOP)], children=[
        picture,
        title("Title", (1600, 200), (0, 330), 180),
        obj("Tagline", components=[rect(size=(1200, 80), pos=(0, 205)), text("Ride. Flip. Finish.", 56, bold=True, colour=GOLD)]),
    ])


def canvas_fields():
    return comp("Canvas", {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5})


def first_scene():
    splash = comp("SplashpanelsScript", {"PrivacyPanel": "@Canvas/PrivacyPanel", "SplashPanel": "@Canvas/SplashPanel",
                                         "GameImgePanel": "@ImageCanvas/GameImgePanel"})
    # The game image has a canvas of its own: one canvas holding all three panels (some 200 UI
    # objects) peaks 20 MB higher under the software rasteriser than the same objects on two.
    canvas = obj("Canvas", components=[canvas_fields(), stretch()], children=[splash_panel(), privacy_panel()])
    image_canvas = obj("ImageCanvas", components=[canvas_fields(), stretch()], children=[game_image_panel()])
    return {"// made by": "tools/firstscene/make_first_scene.py",
            # The ad manager comes first: it keeps itself across scene loads and must exist
            # before the splash asks it for an app-open ad.
            "objects": [{"prefab": "AdmobAdsManager"},
                        obj("SplashManager", components=[splash]),
                        obj("GDPR", components=[comp("GDPRScript")]),
                        obj("Firebase", components=[comp("firebaseinit")]),
                        image_canvas, canvas]}


CONSENT_BODY = ("Spokeline and its ad partners would like to use data from this device, such as an "
                "advertising identifier and how you play, to show ads that suit you and to measure them. "
                "You can change your choice at any time in Settings, Privacy options.")


def consent_form():
    view = "@#ConsentFormView."
    window = obj("Dialog", components=[rect(size=(1200, 620)), image(CARD, "Rounded", corner=40, shadow=True)], children=[
        obj("Heading", components=[rect((0.5, 1), pivot=(0.5, 1), size=(1100, 100), pos=(0, -50)),
                                   text("Spokeline asks for your consent", 56, bold=True, colour=INK, shadow=False)]),
        obj("Body", components=[rect((0.5, 1), pivot=(0.5, 1), size=(1060, 240), pos=(0, -165)),
                                text(CONSENT_BODY, 36, "UpperCenter", colour=MUTED, shadow=False)]),
        button("Dialog/DoNotConsent", (480, 120), (-270, -205), GREY, [{"call": view + "OnTapDoNotConsent"}],
               "Do not consent", INK, 42),
        button("Dialog/Consent", (480, 120), (270, -205), BLUE, [{"call": view + "OnTapConsent"}], "Consent", WHITE, 42),
    ])
    # The dim takes every pointer: nothing under the form can be pressed while it is up.
    return {"// made by": "tools/firstscene/make_first_scene.py",
            "name": "ConsentForm",
            "components": [comp("Canvas", {"sortingOrder": 100, "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}),
                           stretch(), comp("ConsentFormView")],
            "children": [obj("Dim", components=[stretch(), image([0.02, 0.03, 0.06, 0.7], raycast=True)]), window]}


def main():
    write_json(os.path.join(SCENES, "Splash.json"), first_scene())
    write_json(os.path.join(PREFABS, "ConsentForm.json"), consent_form())


if __name__ == "__main__":
    main()
