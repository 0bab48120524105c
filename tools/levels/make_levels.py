"""Writes assets/prefabs/Level0.json .. Level9.json (and the small prefabs they place).

Each level is a list of pieces (course.py), a row of LEVELS (road width, time limit, setting,
name) and the setting's looks (settings.py). A level is longer and harder than the one before:
more and narrower bridges, water beside the bends, taller ramps. Run:
python3 tools/levels/make_levels.py
"""
import math
import os
import random
import sys

import make_prefabs
from common import PREFABS, comp, heading_vectors, obj, pose, r, write_json
from course import DECK, Course, road_objects
from settings import SETTINGS
from terrain import RoadDistance, build_ground, height_at, water_distance


def level0(c):
    c.road(30, coins=3)
    c.turn(30, 30)
    c.road(35, coins=4)
    c.bridge(12, 5.0, rails=True)
    c.road(30, coins=3)
    c.timer()
    c.turn(-30, 30)
    c.road(30, coins=3)
    c.tabletop(6, 0.6, 5, 6, coins=1)
    c.road(35, coins=4)
    c.turn(20, 35)
    c.road(45, coins=4)
    c.checkpoint()
    c.road(40, coins=3)


def level1(c):
    c.road(30, coins=3)
    c.turn(35, 28)
    c.road(30, coins=3)
    c.bridge(14, 4.5, rails=True)
    c.road(25, coins=3)
    c.ramp(8, 1.0)
    c.platform(20, coins=3)
    c.ramp(8, -1.0)
    c.road(20, coins=2)
    c.timer()
    c.turn(-45, 26, pool=True)
    c.road(30, coins=3)
    c.tabletop(6, 0.8, 6, 6, coins=1)
    c.road(30, coins=3)
    c.bridge(16, 4.0, rails=True)
    c.road(35, coins=3)
    c.turn(30, 30)
    c.road(45, coins=4)


def level2(c):
    c.road(25, coins=3)
    c.turn(45, 25)
    c.road(25, coins=3)
    c.bridge(16, 4.0)
    c.road(25, coins=2)
    c.turn(-60, 24, pool=True)
    c.road(25, coins=3)
    c.ramp(10, 1.5)
    c.platform(25, coins=3)
    c.ramp(10, -1.5)
    c.road(20, coins=2)
    c.timer()
    c.tabletop(7, 1.0, 7, 7, coins=1)
    c.road(25, coins=3)
    c.turn(50, 24, pool=True)
    c.road(25, coins=2)
    c.bridge(18, 3.8)
    c.road(25, coins=3)
    c.turn(-40, 28)
    c.road(30, coins=3)
    c.tabletop(7, 1.0, 6, 7, coins=1)
    c.road(45, coins=4)


def level3(c):
    c.road(25, coins=3)
    c.turn(-45, 22, pool=True)
    c.road(20, coins=2)
    c.bridge(18, 3.5)
    c.road(20, coins=2)
    c.turn(60, 22)
    c.road(20, coins=2)
    c.ramp(10, 1.8)
    c.platform(20, coins=2)
    c.ramp(8, -0.8)
    c.platform(15, coins=2)
    c.ramp(8, -1.0)
    c.road(20, coins=2)
    c.timer()
    c.turn(-70, 22, pool=True)
    c.road(25, coins=3)
    c.tabletop(7, 1.2, 7, 7, coins=1)
    c.road(20, coins=2)
    c.bridge(20, 3.2)
    c.road(20, coins=2)
    c.turn(60, 24, pool=True)
    c.road(25, coins=2)
    c.tabletop(8, 1.2, 8, 8, coins=1)
    c.road(20, coins=2)
    c.turn(-45, 26)
    c.road(20, coins=2)
    c.timer()
    c.bridge(22, 3.0)
    c.road(50, coins=4)


def level4(c):
    c.road(25, coins=3)
    c.turn(50, 22, pool=True)
    c.road(20, coins=2)
    c.bridge(20, 3.2)
    c.road(20, coins=2)
    c.turn(-75, 20, pool=True)
    c.road(20, coins=2)
    c.ramp(10, 2.0)
    c.platform(15, coins=2)
    c.turn(40, 24)
    c.platform(15, coins=2)
    c.ramp(10, -2.0)
    c.road(20, coins=2)
    c.tabletop(8, 1.3, 8, 8, coins=1)
    c.road(15, coins=2)
    c.timer()
    c.bridge(24, 3.0)
    c.road(20, coins=2)
    c.turn(80, 20, pool=True)
    c.road(25, coins=3)
    c.tabletop(8, 1.4, 7, 8, coins=1)
    c.road(20, coins=2)
    c.turn(-60, 22, pool=True)
    c.road(20, coins=2)
    c.bridge(26, 2.8)
    c.road(20, coins=2)
    c.timer()
    c.turn(45, 26)
    c.road(20, coins=2)
    c.tabletop(8, 1.4, 8, 8, coins=1)
    c.road(20, coins=2)
    c.turn(-50, 24, pool=True)
    c.road(20, coins=2)
    c.bridge(28, 2.6)
    c.road(50, coins=4)


def level5(c):
    # canyon: long S-bends along the river, two jumps and three crossings
    c.road(25, coins=3)
    c.turn(-40, 30, pool=True)
    c.road(20, coins=2)
    c.turn(40, 30, pool=True)
    c.road(20, coins=2)
    c.bridge(20, 3.4, rails=True)
    c.road(25, coins=3)
    c.turn(70, 24, pool=True)
    c.road(25, coins=3)
    c.tabletop(8, 1.2, 7, 8, coins=1)
    c.road(25, coins=2)
    c.turn(-80, 22, pool=True)
    c.road(25, coins=3)
    c.timer()
    c.ramp(10, 1.8)
    c.platform(25, coins=3)
    c.ramp(10, -1.8)
    c.road(25, coins=2)
    c.bridge(24, 3.0)
    c.road(20, coins=2)
    c.turn(60, 26, pool=True)
    c.road(25, coins=3)
    c.tabletop(8, 1.3, 8, 8, coins=1)
    c.road(25, coins=2)
    c.turn(-50, 26, pool=True)
    c.road(25, coins=2)
    c.timer()
    c.bridge(26, 2.9)
    c.road(25, coins=2)
    c.turn(30, 30, pool=True)
    c.turn(30, 34, pool=True)
    c.road(45, coins=3)
    c.turn(-30, 34, pool=True)
    c.road(31, coins=2)
    c.road(45, coins=4)


def level6(c):
    # snowy pass: up onto the pass, a long bend along the top, down again; icy rivers below
    c.road(30, coins=3)
    c.turn(30, 30, pool=True)
    c.road(20, coins=2)
    c.bridge(18, 3.6, rails=True)
    c.road(25, coins=3)
    c.ramp(12, 1.5)
    c.platform(20, coins=2)
    c.ramp(12, 1.0)
    c.platform(15, coins=2)
    c.turn(-60, 28, pool=True)
    c.platform(20, coins=2)
    c.turn(60, 28, pool=True)
    c.platform(15, coins=2)
    c.ramp(12, -1.2)
    c.platform(10)
    c.ramp(12, -1.3)
    c.road(25, coins=2)
    c.timer()
    c.turn(-75, 22, pool=True)
    c.road(25, coins=3)
    c.tabletop(8, 1.2, 7, 8, coins=1)
    c.road(25, coins=2)
    c.bridge(22, 3.2)
    c.road(25, coins=2)
    c.turn(80, 22, pool=True)
    c.road(25, coins=3)
    c.tabletop(8, 1.3, 8, 8, coins=1)
    c.road(20, coins=2)
    c.timer()
    c.turn(-45, 26, pool=True)
    c.road(20, coins=2)
    c.bridge(26, 2.9)
    c.road(25, coins=3)
    c.turn(40, 28, pool=True)
    c.turn(-30, 34, pool=True)
    c.road(45, coins=3)
    c.turn(30, 34, pool=True)
    c.road(45, coins=3)
    c.turn(-30, 34, pool=True)
    c.road(20, coins=2)
    c.road(50, coins=4)


def level7(c):
    # snowy pass: a zig-zag down the valley, bridges between the bends
    c.road(25, coins=3)
    for i, (angle, radius) in enumerate(((60, 24), (-70, 22), (75, 22), (-60, 24))):
        c.turn(angle, radius, pool=True)
        c.road(22, coins=2)
        if i == 1:
            c.timer()
        c.bridge(20 + 2 * i, 3.4 - 0.15 * i, rails=i == 0)
        c.road(22, coins=2)
    c.tabletop(8, 1.3, 8, 8, coins=1)
    c.road(25, coins=3)
    c.turn(45, 26, pool=True)
    c.road(20, coins=2)
    c.ramp(10, 2.0)
    c.platform(20, coins=2)
    c.ramp(10, -2.0)
    c.road(25, coins=2)
    c.timer()
    c.turn(-50, 26, pool=True)
    c.road(25, coins=3)
    c.tabletop(8, 1.4, 8, 8, coins=1)
    c.road(20, coins=2)
    c.turn(40, 28, pool=True)
    c.road(20, coins=2)
    c.bridge(27, 2.8)
    c.turn(30, 34, pool=True)
    c.road(45, coins=3)
    c.turn(-30, 34, pool=True)
    c.road(29, coins=2)
    c.road(90, coins=6)


def level8(c):
    # seaside: along the shore, tide pools in the bends, creeks to cross
    c.road(30, coins=3)
    c.turn(-35, 32, pool=True)
    c.road(25, coins=3)
    c.bridge(18, 3.6, rails=True)
    c.road(25, coins=3)
    c.turn(70, 24, pool=True)
    c.road(20, coins=2)
    c.tabletop(8, 1.2, 7, 8, coins=1)
    c.road(25, coins=3)
    c.turn(-80, 22, pool=True)
    c.road(25, coins=2)
    c.timer()
    c.bridge(22, 3.2)
    c.road(25, coins=3)
    c.ramp(10, 1.6)
    c.platform(25, coins=3)
    c.turn(-40, 28, pool=True)
    c.platform(15, coins=2)
    c.ramp(10, -1.6)
    c.road(25, coins=2)
    c.turn(85, 22, pool=True)
    c.road(25, coins=3)
    c.tabletop(8, 1.4, 8, 8, coins=1)
    c.road(25, coins=2)
    c.timer()
    c.bridge(26, 2.9)
    c.road(25, coins=3)
    c.turn(-60, 24, pool=True)
    c.road(25, coins=2)
    c.tabletop(8, 1.4, 8, 8, coins=1)
    c.road(20, coins=2)
    c.turn(45, 28, pool=True)
    c.turn(-30, 34, pool=True)
    c.road(45, coins=3)
    c.turn(30, 34, pool=True)
    c.road(45, coins=3)
    c.turn(-30, 34, pool=True)
    c.road(45, coins=3)
    c.turn(30, 34, pool=True)
    c.road(32, coins=2)
    c.road(80, coins=6)


def level9(c):
    # seaside at dusk: the longest ride, a loop round the bay with every kind of crossing
    c.road(30, coins=3)
    c.turn(45, 30, pool=True)
    c.road(25, coins=3)
    c.bridge(20, 3.4, rails=True)
    c.road(25, coins=3)
    c.turn(-75, 22, pool=True)
    c.road(25, coins=2)
    c.tabletop(8, 1.3, 8, 8, coins=1)
    c.road(25, coins=3)
    c.turn(90, 22, pool=True)
    c.road(25, coins=2)
    c.timer()
    c.bridge(24, 3.0)
    c.road(25, coins=3)
    c.ramp(10, 2.0)
    c.platform(20, coins=2)
    c.turn(50, 26, pool=True)
    c.platform(20, coins=2)
    c.ramp(10, -2.0)
    c.road(25, coins=2)
    c.turn(-85, 22, pool=True)
    c.road(25, coins=3)
    c.tabletop(8, 1.4, 8, 8, coins=1)
    c.road(25, coins=2)
    c.timer()
    c.bridge(26, 2.9)
    c.road(25, coins=3)
    c.turn(70, 24, pool=True)
    c.road(25, coins=2)
    c.tabletop(8, 1.4, 8, 8, coins=1)
    c.road(25, coins=2)
    c.turn(-50, 26, pool=True)
    c.road(20, coins=2)
    c.timer()
    c.bridge(28, 2.7)
    c.turn(30, 34, pool=True)
    c.road(45, coins=3)
    c.turn(-30, 34, pool=True)
    c.road(45, coins=3)
    c.turn(30, 34, pool=True)
    c.road(45, coins=3)
    c.turn(-30, 34, pool=True)
    c.road(20, coins=2)
    c.road(75, coins=6)


# (design, road width, time limit in seconds, setting, name shown to the player)
LEVELS = [(level0, 7.0, 90, "meadow", "Meadow Run"), (level1, 6.5, 110, "meadow", "Riverside Meadow"),
          (level2, 6.0, 130, "forest", "Pine Forest"), (level3, 6.0, 150, "forest", "Deep Woods"),
          (level4, 5.5, 180, "canyon", "Red Canyon"), (level5, 5.5, 190, "canyon", "Canyon River"),
          (level6, 5.5, 210, "snow", "Snowy Pass"), (level7, 5.5, 225, "snow", "Glacier Valley"),
          (level8, 5.5, 230, "seaside", "Seaside"), (level9, 5.5, 245, "seaside", "Dusk Bay")]
GOOD_RIDER = 20 / 3.6  # a good rider's average over a course (bends, bridges, jumps), m/s
SPARE = (20, 40)       # seconds such a rider has left at the finish


def inside_box(px, pz, bx, bz, heading, width, length, pad, along_pad=None):
    (fx, fz), (rx, rz) = heading_vectors(heading)
    dx, dz = px - bx, pz - bz
    along, side = dx * fx + dz * fz, dx * rx + dz * rz
    ap = pad if along_pad is None else along_pad
    return abs(along) <= length / 2 + ap and abs(side) <= width / 2 + pad


def validate(c, limit):
    """Stops the generator on a level that breaks the rules the game and the bot rely on."""
    problems = []
    for (px, pz, ph, pw, pl) in c.pools:
        for (sx, sz, hw, h) in c.samples:
            if h < DECK - 1e-3 and inside_box(sx, sz, px, pz, ph, pw, pl, hw + 2.5, along_pad=0.1):
                problems.append("water at (%.1f, %.1f) comes under the road at (%.1f, %.1f)" % (px, pz, sx, sz))
                break
    problems += c.run_up_problems()
    spare = limit - c.length / GOOD_RIDER
    if not SPARE[0] <= spare <= SPARE[1]:
        problems.append("%.0f m take %.0f s at 20 km/h: %.0f s spare of the %d s limit (want %d-%d)"
                        % (c.length, c.length / GOOD_RIDER, spare, limit, SPARE[0], SPARE[1]))
    if problems:
        sys.exit(c.name + ": " + "; ".join(problems))


def scatter_props(c, setting, grid, rng):
    """Props of the setting about the course, on the ground, clear of the road and the water."""
    kinds = [k for k, weight in setting["props"] for _ in range(weight)]
    road = RoadDistance(c.samples)
    props = []
    count = int(c.length / 6 * setting["density"])
    tries = 0
    while len(props) < count and tries < count * 40:
        tries += 1
        sx, sz, hw, h = c.samples[rng.randrange(len(c.samples))]
        ang = rng.uniform(0, 2 * math.pi)
        dist = rng.uniform(8, 34)
        x, z = sx + math.cos(ang) * dist, sz + math.sin(ang) * dist
        kind = kinds[rng.randrange(len(kinds))]
        if road(x, z, reach=16.0) < (14.0 if kind == "Mesa" else 5.0):
            continue
        if x * x + z * z < 90 ** 2 and road(x, z, reach=34.0) < 30.0:  # keep the view from the start open
            continue
        if any(water_distance(x, z, pool) < 3.0 for pool in c.pools):
            continue
        if any((x - p[0]) ** 2 + (z - p[1]) ** 2 < 9 for p in props):
            continue
        y = height_at(grid, x, z)
        if y < -0.3:  # below the shore: the sea
            continue
        s = rng.uniform(0.8, 1.3)
        props.append((x, y, z, kind, rng.uniform(0, 360), s))
    out = [{"prefab": kind, "name": "%s%d" % (kind, n), "pose": pose([x, y, z], [0, yaw, 0], [s, s, s])}
           for n, (x, y, z, kind, yaw, s) in enumerate(props)]
    for n in range(5):  # fences along both sides of the start straight
        for side in (-1, 1):
            out.append({"prefab": "Fence", "name": "Fence%d%s" % (n, "L" if side < 0 else "R"),
                        "pose": pose([side * (c.width / 2 + 2.5), 0, -2 + 4.1 * n], [0, 90, 0])})
    if c.name == "Level0":  # a deer by the start straight, looking at the rider (DestroyObject)
        out.append({"prefab": "Deer", "name": "Deer", "pose": pose([c.width / 2 + 4.5, 0, 16], [0, -110, 0])})
    return out


def environment(setting):
    """The level's sun and sky: the first Light and RenderSettings in the scene light it."""
    sun = setting["sun"]
    return obj("Environment", children=[
        obj("Sun", pose(rotation=sun["rotation"]),
            [comp("Light", {"type": "Directional", "color": sun["color"], "intensity": sun["intensity"]})]),
        obj("Sky", components=[comp("RenderSettings", dict(setting["sky"], fog=True))])])


def build(index):
    design, width, limit, setting_name, title = LEVELS[index]
    setting = SETTINGS[setting_name]
    c = Course("Level%d" % index, width)
    c.road(12)  # the start straight
    design(c)
    c.checkpoint(ahead=-8.0) if not c.checkpoints else None
    finish_at = (c.x, c.h, c.z, c.heading)
    c.road(25)  # run-out past the finish
    validate(c, limit)
    rng = random.Random(1000 + index)
    xs = [s[0] for s in c.samples]
    zs = [s[1] for s in c.samples]
    ground, water, grid = build_ground(c, setting, (min(xs), max(xs), min(zs), max(zs)), seed=index * 0.7)
    props = scatter_props(c, setting, grid, rng)

    checkpoints = [{"prefab": "Checkpoint", "name": "CP%d" % i, "pose": pose([x, y, z], [0, h, 0])}
                   for i, (x, y, z, h) in enumerate(c.checkpoints)]
    coins = [{"prefab": "Coin", "name": "Coin%d" % i, "pose": pose(list(p))} for i, p in enumerate(c.coins)]
    timers = [{"prefab": "Timer", "name": "Timer%d" % i, "pose": pose(list(p))} for i, p in enumerate(c.timers)]
    fx, fy, fz, fh = finish_at
    finish = {"prefab": "Finish", "name": "Finish", "pose": pose([fx, fy, fz], [0, fh, 0])}
    waypoints = []
    for i, (x, y, z, hints) in enumerate(c.waypoints):
        fields = {k: v for k, v in hints.items() if v}
        waypoints.append(obj("WP%d" % i, pose([x, y, z]), [comp("Waypoint", fields)]))
    level = obj("Level%d" % index, children=[
        obj("StartPoint", pose([0, 0.2, 2.0])),
        obj("LevelManagers", components=[comp("LevelManagers", {
            "startingPosition": "@StartPoint",
            "checkPoints": ["@Checkpoints/CP%d" % i for i in range(len(checkpoints))]})]),
        environment(setting),
    ] + ground + [
        obj("Track", children=road_objects(c, setting)),
        obj("Water", children=water),
        obj("Checkpoints", children=checkpoints),
        obj("Coins", children=coins),
        obj("Timers", children=timers),
        finish,
        obj("Props", children=props),
        obj("Waypoints", children=waypoints),
    ])
    level = {"// course": "%s (%s): %.0f m, %d s limit, %d water, %d checkpoints; made by tools/levels/make_levels.py"
             % (title, setting_name, c.length, limit, len(c.pools), len(c.checkpoints)), **level}
    write_json(os.path.join(PREFABS, "Level%d.json" % index), level)
    return c.length, limit, len(c.pools), len(c.checkpoints), len(c.coins)


def time_limits():
    return [row[2] for row in LEVELS]


def level_names():
    return [row[4] for row in LEVELS]


def main():
    make_prefabs.main()
    only = [int(a) for a in sys.argv[1:]] or range(len(LEVELS))
    for i in only:
        length, limit, water, cps, coins = build(i)
        print("Level%d: %4.0f m, limit %3d s (%.0f s at 20 km/h), %d water, %d checkpoints, %d coins"
              % (i, length, limit, length / GOOD_RIDER, water, cps, coins))


if __name__ == "__main__":
    main()
