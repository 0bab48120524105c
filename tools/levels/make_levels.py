"""Writes assets/prefabs/Level0.json .. Level4.json (and the small prefabs they place).

Each level is a list of pieces (course.py) plus its time limit. A level is longer and harder
than the one before: more and narrower bridges, water beside the bends, taller ramps, tighter
time. Run: python3 tools/levels/make_levels.py
"""
import math
import os
import random
import sys

import make_prefabs
from common import PREFABS, box, box_collider, comp, heading_vectors, mesh, meshes, obj, pose, r, write_json
from course import GROUND_COLOUR, WATER_TOP, Course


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


# (design, road width, time limit in seconds)
LEVELS = [(level0, 7.0, 90), (level1, 6.5, 110), (level2, 6.0, 130), (level3, 6.0, 150), (level4, 5.5, 180)]
RIDE_SPEED = 25 / 3.6  # a competent rider, m/s; the limits leave at least a third of the time spare
PROPS = ["Tree", "PineTree", "Rock", "Bush"]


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
            if h < WATER_TOP + 0.3 and inside_box(sx, sz, px, pz, ph, pw, pl, hw + 0.5, along_pad=0.1):
                problems.append("water box at (%.1f, %.1f) covers the road at (%.1f, %.1f)" % (px, pz, sx, sz))
                break
    problems += c.run_up_problems()
    ride_time = c.length / RIDE_SPEED
    if ride_time > limit * 0.67:
        problems.append("%.0f m take %.0f s at 25 km/h: too close to the %d s limit" % (c.length, ride_time, limit))
    if problems:
        sys.exit(c.name + ": " + "; ".join(problems))


def scatter_props(c, rng):
    props = []
    xs = [s[0] for s in c.samples]
    zs = [s[1] for s in c.samples]
    count = int(c.length / 6)
    tries = 0
    while len(props) < count and tries < count * 40:
        tries += 1
        i = rng.randrange(len(c.samples))
        sx, sz, hw, h = c.samples[i]
        ang = rng.uniform(0, 2 * math.pi)
        dist = rng.uniform(9, 32)
        x, z = sx + math.cos(ang) * dist, sz + math.sin(ang) * dist
        if any((x - qx) ** 2 + (z - qz) ** 2 < (qw + 5) ** 2 for qx, qz, qw, _ in c.samples):
            continue
        if any(inside_box(x, z, px, pz, ph, pw, pl, 2.0) for px, pz, ph, pw, pl in c.pools):
            continue
        if any((x - p[0]) ** 2 + (z - p[1]) ** 2 < 9 for p in props):
            continue
        kind = PROPS[rng.randrange(len(PROPS))]
        s = rng.uniform(0.8, 1.3)
        props.append((x, z, kind, rng.uniform(0, 360), s))
    # fences along both sides of the start straight
    out = [{"prefab": kind, "name": "%s%d" % (kind, n), "pose": pose([x, 0, z], [0, yaw, 0], [s, s, s])}
           for n, (x, z, kind, yaw, s) in enumerate(props)]
    for n in range(5):
        for side in (-1, 1):
            out.append({"prefab": "Fence", "name": "Fence%d%s" % (n, "L" if side < 0 else "R"),
                        "pose": pose([side * (c.width / 2 + 2.5), 0, -2 + 4.1 * n], [0, 90, 0])})
    if c.name == "Level0":  # a deer by the start straight, looking at the rider (DestroyObject)
        out.append({"prefab": "Deer", "name": "Deer", "pose": pose([c.width / 2 + 4.5, 0, 16], [0, -110, 0])})
    return out, (min(xs), max(xs), min(zs), max(zs))


def build(index):
    design, width, limit = LEVELS[index]
    c = Course("Level%d" % index, width)
    c.road(12)  # the start straight
    design(c)
    c.checkpoint(ahead=-8.0) if not c.checkpoints else None
    finish_at = (c.x, c.h, c.z, c.heading)
    c.road(25)  # run-out past the finish
    validate(c, limit)
    rng = random.Random(1000 + index)
    props, (x0, x1, z0, z1) = scatter_props(c, rng)
    margin = 45
    gsize = [x1 - x0 + 2 * margin, 1.0, z1 - z0 + 2 * margin]
    ground = obj("Ground", pose([(x0 + x1) / 2, -0.5, (z0 + z1) / 2]),
                 [box_collider(gsize)] + meshes(mesh(box(gsize), GROUND_COLOUR)))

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
        ground,
        obj("Track", children=c.track),
        obj("Water", children=c.water),
        obj("Checkpoints", children=checkpoints),
        obj("Coins", children=coins),
        obj("Timers", children=timers),
        finish,
        obj("Props", children=props),
        obj("Waypoints", children=waypoints),
    ])
    level = {"// course": "%.0f m, %d s limit, %d water, %d checkpoints; made by tools/levels/make_levels.py"
             % (c.length, limit, len(c.pools), len(c.checkpoints)), **level}
    write_json(os.path.join(PREFABS, "Level%d.json" % index), level)
    return c.length, limit, len(c.pools), len(c.checkpoints), len(c.coins)


def time_limits():
    return [limit for _, _, limit in LEVELS]


def main():
    make_prefabs.main()
    for i in range(len(LEVELS)):
        length, limit, water, cps, coins = build(i)
        print("Level%d: %4.0f m, limit %3d s (%.0f s at 25 km/h), %d water, %d checkpoints, %d coins"
              % (i, length, limit, length / RIDE_SPEED, water, cps, coins))


if __name__ == "__main__":
    main()
