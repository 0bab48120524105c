"""Writes assets/prefabs/AdmobAdsManager.json: the ad manager the first scene carries (it keeps
itself across scene loads), with the two ad-unit id sets and its loading overlay.

The test set uses the sandbox network's unit ids, "sandbox/<format>/<tier>", and is the one in
use (enableTestAds). The production set is left for the publisher to fill in with the network's
real ids before a release.

    python3 tools/ads/make_ads_prefab.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "levels"))
from common import PREFABS, comp, obj, write_json  # noqa: E402

TIERS = [("HIGH", "high"), ("MEDIUM", "medium"), ("LOW", "low")]


def unit(format_, tier):
    return "sandbox/%s/%s" % (format_, tier)


def id_set(make):
    """The 22 fields of an id record; `make(format, tier)` gives each unit id."""
    ids = {"ADMOB_APP_ID": make("app", "id")}
    for big, small in TIERS:
        ids["ADMOB_INTERTITIAL_AD_ID_%s_ECPM" % big] = make("interstitial", small)
    for big, small in TIERS:
        ids["ADMOB_VIDEO_AD_ID_%s_ECPM" % big] = make("video", small)
    for big, small in TIERS:
        ids["ADMOB_BANNER_AD_ID_%s__ECPM" % big] = make("banner", small)
    for big, small in TIERS:
        ids["ADMOB_MEDIUMBANNER_AD_ID_%s__ECPM" % big] = make("mediumbanner", small)
    for big, small in TIERS:
        ids["ADMOB_REWARDED_AD_ID_%s_ECPM" % big.capitalize()] = make("rewarded", small)
    for big, small in TIERS:
        ids["ADMOB_REWARDED_INTERSTITIAL_AD_ID_%s_ECPM" % big.capitalize()] = make("rewardedinterstitial", small)
    for big, small in TIERS:
        ids["ADMOB_APPOPEN_AD_ID_%s_ECPM" % big] = make("appopen", small)
    return ids


def loading_overlay():
    """A dark full-screen cover with "LOADING...", drawn above the game while an app-open ad comes."""
    stretch = comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    label = obj("Label", components=[
        comp("RectTransform", {"sizeDelta": [800, 120]}),
        comp("Text", {"text": "LOADING...", "fontSize": 64, "bold": True, "color": [1, 1, 1, 1]})])
    return obj("Loading", active=False, components=[
        stretch, comp("Canvas", {"sortingOrder": 29000, "referenceResolution": [1920, 1080]}),
        comp("Image", {"color": [0.04, 0.05, 0.09, 1]})], children=[label])


def main():
    manager = obj("AdmobAdsManager", components=[comp("AdmobAdsManager", {
        "enableTestAds": True,
        "TestAdmob_ID": id_set(unit),
        "AndroidAdmob_ID": id_set(lambda f, t: ""),
        "Loading": "@Loading",
    })], children=[loading_overlay()])
    manager["// made by"] = "tools/ads/make_ads_prefab.py"
    write_json(os.path.join(PREFABS, "AdmobAdsManager.json"), manager)


if __name__ == "__main__":
    main()
