"""Terrain: the ground of a level as a height grid around the course, with beds dug for the
water, hills (or canyon walls, mountains, a sea shore) away from the road, and a shoreline
band of its own colour where the ground meets the water.
"""
import math

from common import box_collider, comp, mesh, meshes, obj, pose, r
from course import WATER_BED, WATER_LEVEL

CELL = 5.0          # metres per terrain cell
FLAT = 7.0          # ground stays flat this far beyond the road's edge
SHORE_HIGH = 0.35   # the shoreline band reaches this far above the water
SEA_LEVEL = WATER_LEVEL - 0.6  # the coast's open sea lies lower than the rivers and pools
SEABED_HIDDEN = 0.1  # ground cells this far under the sea all round are left undrawn


def _smooth(a, b, x):
    t = min(1.0, max(0.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def _noise(x, z, seed):
    """Smooth value-like noise from a few sine waves (no dependencies, stable across runs)."""
    s = 0.0
    for i, (kx, kz, amp) in enumerate(((0.021, 0.017, 1.0), (0.043, -0.031, 0.5), (-0.011, 0.057, 0.35),
                                        (0.089, 0.071, 0.15))):
        s += amp * math.sin(kx * x + kz * z + seed * (1.3 + i))
    return s / 2.0  # about -1..1


class RoadDistance:
    """Distance from a point to the road's edge, from the course's samples in a bucket grid."""

    def __init__(self, samples, bucket=20.0):
        self.bucket = bucket
        self.grid = {}
        for s in samples:
            key = (int(math.floor(s[0] / bucket)), int(math.floor(s[1] / bucket)))
            self.grid.setdefault(key, []).append(s)

    def __call__(self, x, z, reach=60.0):
        bx, bz = int(math.floor(x / self.bucket)), int(math.floor(z / self.bucket))
        span = int(math.ceil(reach / self.bucket))
        best = reach
        for i in range(bx - span, bx + span + 1):
            for j in range(bz - span, bz + span + 1):
                for (sx, sz, hw, _) in self.grid.get((i, j), ()):
                    d = math.hypot(x - sx, z - sz) - hw
                    if d < best:
                        best = d
        return best


def water_distance(x, z, pool):
    """Signed distance to a water rectangle (negative inside)."""
    px, pz, heading, width, length = pool
    a = math.radians(heading)
    fx, fz, rx, rz = math.sin(a), math.cos(a), math.cos(a), -math.sin(a)
    dx, dz = x - px, z - pz
    along, side = abs(dx * fx + dz * fz) - length / 2, abs(dx * rx + dz * rz) - width / 2
    outside = math.hypot(max(along, 0), max(side, 0))
    return outside if outside > 0 else max(along, side)


def bed_height(d):
    """Ground height at signed distance d from the water's box: the bed, then a bank rising
    evenly to level ground. The bank crosses the water's surface half a metre outside the box
    on a slope (not flat there), so the shoreline runs straight and clean between the cells."""
    return min(0.0, WATER_BED + max(0.0, d + 2.5) * (0.0 - WATER_BED) / 4.0)


def hills(setting, x, z, road_d, seed):
    """Height of the land away from the road for a setting. Round the start the land stays low,
    so the first view down the road is open sky."""
    style = setting["hills"]
    start = _smooth(50.0, 110.0, math.hypot(x, z))
    if style != "coast":
        road_d = FLAT + (road_d - FLAT) * start if road_d > FLAT else road_d
    away = _smooth(FLAT, FLAT + 28, road_d)
    n = _noise(x, z, seed)
    if style == "rolling":
        return away * 3.0 * (n + 0.6)
    if style == "forest":
        return away * 5.0 * (n + 0.8)
    if style == "canyon":    # walls rising steeply a little way off the road
        wall = _smooth(FLAT + 10, FLAT + 26, road_d)
        return wall * (10.0 + 5.0 * n)
    if style == "mountains":
        return away * (4.0 + 3.0 * n) + _smooth(40, 110, road_d) * (30.0 + 14.0 * n)
    if style == "coast":     # the land falls to the sea past a beach
        return -2.6 * _smooth(FLAT + 10, FLAT + 34, road_d) + away * 0.8 * n
    return 0.0


def sea_color(setting):
    """The open sea is opaque: a blended plane over a seabed shaded every pixel twice, for a
    seabed that showed through faintly. Its colour is what the water over the ground looked like."""
    water, ground = setting["water"], setting["ground"]
    a = water[3]
    return [water[i] * a + ground[i] * (1 - a) for i in range(3)] + [1]


# The seabed's collider grids, coarsest first: blocks of 4x4 and 2x2 cells wholly under the sea
# take one cell of a coarser grid, what is left keeps the ground's own cells.
SEABED_LEVELS = ((4, "SeabedX4"), (2, "SeabedX2"), (1, "Seabed"))


def seabed_objects(seabed, heights, nx, nz, cx, cz, setting):
    """Collision only: the seabed keeps a rider who leaves the land from falling through the
    world, but the sea over it is opaque, so it is never drawn, and no one sees or rides its
    detail. Far out it takes coarser cells (every second or fourth height of the ground's grid):
    the open sea's floor was 96 % of the largest level's triangles for the physics to hold. Every
    corner of a coarse cell is a corner of the cells it covers, all under the sea, so the coarse
    floor stays under it too; where a coarse cell meets finer ones the edges lie over each other
    (a step at most, never a hole)."""
    sx, sz = nx * CELL, nz * CELL
    left = list(seabed)  # cells not yet covered by a coarser grid
    out = []
    for step, name in SEABED_LEVELS:
        bx, bz = nx // step, nz // step
        mask = []
        for jz in range(bz):
            for jx in range(bx):
                cells = [(jz * step + dz) * nx + jx * step + dx for dz in range(step) for dx in range(step)]
                whole = all(left[c] for c in cells)
                if whole:
                    for c in cells:
                        left[c] = False
                mask.append("1" if whole else "0")
        if "1" not in mask:
            continue
        sub = [heights[iz * step * (nx + 1) + ix * step] for iz in range(bz + 1) for ix in range(bx + 1)]
        centre = [cx - sx / 2 + bx * step * CELL / 2, 0, cz - sz / 2 + bz * step * CELL / 2]
        grid = {"type": "terrain", "size": r([bx * step * CELL, bz * step * CELL]), "cells": [bx, bz],
                "heights": r(sub, 2), "mask": "".join(mask)}
        out.append(obj(name, pose(centre), [comp("MeshCollider")] + meshes(
            comp("MeshRenderer", {"mesh": grid, "color": r(list(setting["ground"])), "castShadows": False},
                 enabled=False))))
    assert not any(left), "every seabed cell is covered"
    return out


def build_ground(course, setting, bounds, seed):
    """The terrain objects (ground and shoreline, each a mesh with its collider) and the water
    surfaces and hazard triggers of every pool and river."""
    x0, x1, z0, z1 = bounds
    margin = 50.0
    nx = int(math.ceil((x1 - x0 + 2 * margin) / CELL))
    nz = int(math.ceil((z1 - z0 + 2 * margin) / CELL))
    sx, sz = nx * CELL, nz * CELL
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    road = RoadDistance(course.samples)
    heights = []
    for iz in range(nz + 1):
        for ix in range(nx + 1):
            x, z = cx - sx / 2 + ix * CELL, cz - sz / 2 + iz * CELL
            d = road(x, z)
            h = hills(setting, x, z, d, seed)
            for pool in course.pools:
                wd = water_distance(x, z, pool)
                if wd < 3.0:
                    h = min(h, bed_height(wd))
            heights.append(h)
    coast = setting["hills"] == "coast"

    def is_shore(ix, iz):
        corners = [heights[(iz + j) * (nx + 1) + ix + i] for i in (0, 1) for j in (0, 1)]
        low = max(corners) < WATER_LEVEL + 1.2  # not up a canyon wall or a hillside
        near_sea = coast and max(corners) > SEA_LEVEL - 0.9 and min(corners) < SEA_LEVEL + 0.7
        return low and (min(corners) < WATER_LEVEL + SHORE_HIGH and max(corners) > WATER_LEVEL - 0.9 or near_sea)
    def under_sea(ix, iz):  # wholly under the opaque sea, so never seen
        corners = [heights[(iz + j) * (nx + 1) + ix + i] for i in (0, 1) for j in (0, 1)]
        return coast and max(corners) < SEA_LEVEL - SEABED_HIDDEN
    seabed = [under_sea(ix, iz) for iz in range(nz) for ix in range(nx)]
    shore = [is_shore(ix, iz) and not seabed[iz * nx + ix] for iz in range(nz) for ix in range(nx)]
    ground_mask = "".join("0" if s or b else "1" for s, b in zip(shore, seabed))
    shape = {"type": "terrain", "size": r([sx, sz]), "cells": [nx, nz], "heights": r(heights, 2)}
    ground = [obj("Ground", pose([cx, 0, cz]),
                  [comp("MeshCollider")] + meshes(mesh(dict(shape, mask=ground_mask), setting["ground"],
                                                       castShadows=False)))]
    if any(seabed):
        ground += seabed_objects(seabed, heights, nx, nz, cx, cz, setting)
    if any(shore):  # the band's own grid: the smallest block of cells that holds it
        cells = [(i % nx, i // nx) for i, s in enumerate(shore) if s]
        ix0, ix1 = min(c[0] for c in cells), max(c[0] for c in cells) + 1
        iz0, iz1 = min(c[1] for c in cells), max(c[1] for c in cells) + 1
        sub = [heights[iz * (nx + 1) + ix] for iz in range(iz0, iz1 + 1) for ix in range(ix0, ix1 + 1)]
        mask = "".join("1" if shore[iz * nx + ix] else "0" for iz in range(iz0, iz1) for ix in range(ix0, ix1))
        centre = [cx - sx / 2 + (ix0 + ix1) / 2 * CELL, 0, cz - sz / 2 + (iz0 + iz1) / 2 * CELL]
        band = {"type": "terrain", "size": r([(ix1 - ix0) * CELL, (iz1 - iz0) * CELL]), "cells": [ix1 - ix0, iz1 - iz0],
                "heights": r(sub, 2), "mask": mask}
        ground.append(obj("Shore", pose(centre), [comp("MeshCollider")] + meshes(mesh(band, setting["shore"],
                                                                                      castShadows=False))))
    water = []
    for i, (px, pz, heading, width, length) in enumerate(course.pools):
        depth = WATER_LEVEL + 0.15 - (WATER_BED - 0.3)
        water.append({"prefab": "Water", "name": "Water%d" % i,
                      "pose": pose([px, (WATER_LEVEL + 0.15 + WATER_BED - 0.3) / 2, pz], [0, heading, 0],
                                   [width, depth, length])})
        # the surface reaches under the banks, and one wavelength further for its drift
        wave = 2.5
        water.append(obj("Surface%d" % i, pose([px, WATER_LEVEL, pz], [0, heading, 0]),
                         [comp("WaterFlow", {"speed": 0.35, "wavelength": wave})]
                         + meshes(mesh({"type": "water", "size": r([width + 4.5, length + 4.5 + wave]),
                                        "amplitude": 0.035, "wavelength": wave}, setting["water"],
                                       castShadows=False))))
    if coast:  # the open sea all round the land; only looked at, so no trigger
        size = [sx * 1.6, sz * 1.6]
        water.append(obj("Sea", pose([cx, SEA_LEVEL, cz]),
                         meshes(mesh({"type": "plane", "size": r(size)}, sea_color(setting), castShadows=False,
                                     receiveShadows=False))))
    return ground, water, (cx, cz, sx, sz, nx, nz, heights)


def height_at(grid, x, z):
    """Ground height at (x, z), bilinear between the grid's corners."""
    cx, cz, sx, sz, nx, nz, heights = grid
    fx = min(nx - 1e-6, max(0.0, (x - (cx - sx / 2)) / CELL))
    fz = min(nz - 1e-6, max(0.0, (z - (cz - sz / 2)) / CELL))
    ix, iz = int(fx), int(fz)
    tx, tz = fx - ix, fz - iz
    h = lambda i, j: heights[(iz + j) * (nx + 1) + ix + i]
    return (h(0, 0) * (1 - tx) + h(1, 0) * tx) * (1 - tz) + (h(0, 1) * (1 - tx) + h(1, 1) * tx) * tz
