"""The game's title artwork, drawn from flat UI shapes: a valley road at sunset with pines,
hills and a rider on a bicycle. Used full screen as the game image and, dimmed, behind the
privacy notice."""
from ui import shape
from common import obj
from ui import stretch

SKY_TOP, SKY_MID, SKY_LOW = [0.16, 0.32, 0.62, 1], [0.42, 0.58, 0.85, 1], [0.98, 0.72, 0.45, 1]
SUN = [1.0, 0.86, 0.45, 1]
HILL_FAR, HILL_MID, HILL_NEAR = [0.36, 0.52, 0.62, 1], [0.25, 0.5, 0.36, 1], [0.17, 0.4, 0.24, 1]
ROAD, ROAD_EDGE, LINE = [0.3, 0.31, 0.34, 1], [0.85, 0.82, 0.72, 1], [0.98, 0.92, 0.6, 1]
PINE, TRUNK = [0.09, 0.3, 0.18, 1], [0.38, 0.25, 0.15, 1]
FRAME, TYRE, RIDER, SKIN, HELMET = [0.9, 0.22, 0.2, 1], [0.08, 0.08, 0.1, 1], [0.15, 0.45, 0.9, 1], \
    [0.95, 0.76, 0.6, 1], [1.0, 0.8, 0.2, 1]


def sky():
    bands = []
    # Horizontal bands from the deep blue top to the warm horizon (no gradients in the UI).
    steps = 9
    for i in range(steps):
        t = i / (steps - 1)
        c = [SKY_TOP[k] + (SKY_LOW[k] - SKY_TOP[k]) * t for k in range(3)] + [1]
        if t < 0.5:
            c = [SKY_TOP[k] + (SKY_MID[k] - SKY_TOP[k]) * t * 2 for k in range(3)] + [1]
        else:
            c = [SKY_MID[k] + (SKY_LOW[k] - SKY_MID[k]) * (t - 0.5) * 2 for k in range(3)] + [1]
        bands.append(shape(f"Sky{i}", c, (1920, 90), (0, 540 - 45 - i * 80)))
    bands.append(shape("Sun", SUN, (260, 260), (520, 150), "Circle"))
    bands.append(shape("SunGlow", [1.0, 0.9, 0.6, 0.25], (420, 420), (520, 150), "Circle"))
    return bands


def hills():
    out = []
    for i, (x, y, w) in enumerate([(-700, -60, 1200), (100, -110, 1400), (800, -40, 1000)]):
        out.append(shape(f"FarHill{i}", HILL_FAR, (w, w * 0.55), (x, y), "Circle"))
    for i, (x, y, w) in enumerate([(-500, -330, 1500), (650, -360, 1500)]):
        out.append(shape(f"Hill{i}", HILL_MID, (w, w * 0.5), (x, y), "Circle"))
    out.append(shape("Meadow", HILL_NEAR, (1920, 420), (0, -330)))
    return out


def pines():
    out = []
    spots = [(-860, -120, 1.0), (-760, -150, 1.3), (-640, -110, 0.9), (700, -140, 1.2), (820, -110, 1.0),
             (900, -160, 1.4), (-300, -170, 0.7), (330, -175, 0.7)]
    for i, (x, y, s) in enumerate(spots):
        out.append(shape(f"Trunk{i}", TRUNK, (18 * s, 60 * s), (x, y - 40 * s)))
        # A pine from three stacked, turned squares: each shows as a point on top.
        for k, (w, dy) in enumerate([(150, 0), (115, 55), (80, 105)]):
            out.append(shape(f"Pine{i}_{k}", PINE, (w * s * 0.72, w * s * 0.72), (x, y + dy * s), angle=45))
    return out


def road():
    out = [shape("RoadEdge", ROAD_EDGE, (1920, 190), (0, -400)), shape("Road", ROAD, (1920, 160), (0, -400))]
    for i in range(7):
        out.append(shape(f"Dash{i}", LINE, (150, 12), (-900 + i * 300, -400), "Rounded", corner=6))
    return out


def bicycle(x, y, s=1.0):
    """A rider pedalling to the right; (x, y) is the ground under the bicycle's middle."""
    wr = 95 * s
    out = []
    for side, wx in (("Rear", -120), ("Front", 120)):
        cx = x + wx * s
        out.append(shape(f"{side}Tyre", TYRE, (2 * wr, 2 * wr), (cx, y + wr), "Circle"))
        out.append(shape(f"{side}Rim", [0.55, 0.78, 0.95, 1], (2 * wr - 26 * s, 2 * wr - 26 * s), (cx, y + wr), "Circle"))
        out.append(shape(f"{side}Inner", [0.36, 0.5, 0.4, 1], (2 * wr - 40 * s, 2 * wr - 40 * s), (cx, y + wr), "Circle"))
        out.append(shape(f"{side}Hub", [0.8, 0.8, 0.82, 1], (22 * s, 22 * s), (cx, y + wr), "Circle"))
    hy = y + wr
    bar = 16 * s
    # Frame tubes: chain stay, seat tube, top tube, down tube, fork.
    out.append(shape("ChainStay", FRAME, (125 * s, bar), (x - 60 * s, hy), "Rounded", corner=8))
    out.append(shape("SeatTube", FRAME, (bar, 130 * s), (x - 15 * s, hy + 60 * s), "Rounded", 12, corner=8))
    out.append(shape("TopTube", FRAME, (150 * s, bar), (x + 40 * s, hy + 118 * s), "Rounded", -8, corner=8))
    out.append(shape("DownTube", FRAME, (175 * s, bar), (x + 40 * s, hy + 55 * s), "Rounded", 38, corner=8))
    out.append(shape("Fork", FRAME, (bar, 150 * s), (x + 108 * s, hy + 70 * s), "Rounded", 15, corner=8))
    out.append(shape("Bars", [0.2, 0.2, 0.22, 1], (60 * s, 14 * s), (x + 100 * s, hy + 150 * s), "Rounded", corner=7))
    out.append(shape("Saddle", [0.15, 0.15, 0.17, 1], (64 * s, 16 * s), (x - 25 * s, hy + 130 * s), "Rounded", corner=8))
    out.append(shape("Crank", [0.75, 0.75, 0.78, 1], (40 * s, 40 * s), (x, hy), "Circle"))
    # The rider, leaning into it.
    out.append(shape("Thigh", [0.12, 0.14, 0.2, 1], (30 * s, 110 * s), (x + 10 * s, hy + 95 * s), "Rounded", -55, corner=14))
    out.append(shape("Shin", [0.12, 0.14, 0.2, 1], (26 * s, 100 * s), (x + 40 * s, hy + 40 * s), "Rounded", 20, corner=12))
    out.append(shape("Torso", RIDER, (56 * s, 150 * s), (x + 15 * s, hy + 190 * s), "Rounded", -50, corner=24))
    out.append(shape("Arm", RIDER, (24 * s, 110 * s), (x + 75 * s, hy + 185 * s), "Rounded", -30, corner=12))
    out.append(shape("Head", SKIN, (62 * s, 62 * s), (x + 88 * s, hy + 255 * s), "Circle"))
    out.append(shape("Helmet", HELMET, (74 * s, 50 * s), (x + 84 * s, hy + 272 * s), "Rounded", -20, corner=24))
    return out


def scenery(name, dim=None, active=True):
    """The whole picture as one full-screen object (children drawn in order, back to front)."""
    children = sky() + hills() + pines() + road() + bicycle(-80, -420, 1.05)
    if dim:
        children.append(obj("Dim", components=[stretch(), __import__("ui").image(dim)]))
    return obj(name, active=active, components=[stretch()], children=children)
