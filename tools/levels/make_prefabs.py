"""Writes the small prefabs the levels place: Coin, Timer, Checkpoint, Water, Finish, the props
(Tree, PineTree, Rock, Fence, Bush). The cycles are tools/cycles/make_cycles.py's."""
import os

from common import (PREFABS, TRIGGER_LAYER, box, box_collider, comp, cone, cylinder, mesh, meshes,
                    obj, pose, sphere, sphere_collider, torus, write_json)

GOLD = [1.0, 0.78, 0.12, 1]
WATER_BLUE = [0.16, 0.45, 0.85, 0.72]
WHITE = [0.95, 0.95, 0.95, 1]
ORANGE = [1.0, 0.5, 0.1, 1]
DARK = [0.12, 0.12, 0.14, 1]


def spinning(name, children, speed):
    """A child that turns about the world's up axis and carries the looks (still while paused)."""
    return obj(name, components=[comp("PickupSpin", {"speed": speed})], children=children)


def coin():
    # A gold disc standing on edge with a raised rim, spinning: its faces flash as they turn to
    # the sun, and a little of its own light keeps it gold in the shade. Two meshes: a level has
    # dozens of coins. The trigger is a ball a little larger than the disc, on the root, which
    # stays still.
    glow = {"emission": [0.22, 0.15, 0.02, 1]}
    looks = [obj("Mesh", pose([0, 0, 0], [90, 0, 0]), meshes(mesh(cylinder(0.4, 0.08, 16), GOLD, **glow))),
             obj("Rim", pose([0, 0, 0], [90, 0, 0]),
                 meshes(mesh({"type": "torus", "radius": 0.4, "tube": 0.05, "segments": 16, "rings": 6},
                             [0.95, 0.62, 0.08, 1], **glow)))]
    return obj("Coin", tag="coin", layer=TRIGGER_LAYER,
               components=[sphere_collider(0.55, trigger=True)], children=[spinning("Spin", looks, 180)])


def timer():
    # The time pickup: a big blue clock with a white rim and hands, glowing a little so it reads
    # from far off and never looks like a coin, turning slowly to show its face all round.
    blue = [0.2, 0.55, 1.0, 1]
    looks = [obj("Face", pose([0, 0, 0], [90, 0, 0]),
                 meshes(mesh(cylinder(0.55, 0.12, 20), blue, emission=[0.05, 0.16, 0.4, 1]))),
             obj("Rim", pose([0, 0, 0], [90, 0, 0]), meshes(mesh(torus(0.58, 0.07), WHITE, emission=[0.2, 0.2, 0.2, 1])))]
    # The hands go through the face and show on both sides.
    looks.append(obj("Hour", pose([0.12, 0.0, 0]), meshes(mesh(box([0.26, 0.06, 0.16]), WHITE))))
    looks.append(obj("Minute", pose([0, 0.17, 0]), meshes(mesh(box([0.06, 0.36, 0.16]), WHITE))))
    return obj("Timer", tag="timer", layer=TRIGGER_LAYER,
               components=[sphere_collider(0.7, trigger=True)], children=[spinning("Spin", looks, 60)])


def checkpoint():
    # The object's own pose is the respawn pose (standing on the road, facing the course);
    # the gate's trigger spans the road above it. Tall posts with green flags on top and a
    # glowing banner: a gate that reads from the far end of a straight, through the fog.
    green = [0.15, 0.8, 0.35, 1]
    parts = []
    for side, x in (("PostL", -3.8), ("PostR", 3.8)):
        parts.append(obj(side, pose([x, 2.0, 0]), meshes(mesh(cylinder(0.12, 4.0), WHITE))))
        flag_x = x + (0.55 if x > 0 else -0.55)
        parts.append(obj(side.replace("Post", "Flag"), pose([flag_x, 3.6, 0]),
                         meshes(mesh(box([1.0, 0.65, 0.05]), green, emission=[0.04, 0.22, 0.08, 1]))))
    parts.append(obj("Banner", pose([0, 3.1, 0]),
                     meshes(mesh(box([7.9, 0.5, 0.12]), ORANGE, emission=[0.25, 0.1, 0.0, 1]))))
    return obj("Checkpoint", tag="checkpoint", layer=TRIGGER_LAYER,
               components=[box_collider([7.4, 3.0, 0.8], center=[0, 1.5, 0], trigger=True)],
               children=parts)


def water():
    # One cubic metre of the water hazard; instances scale it to the bed of the pool or river
    # they fill, up to just above its surface. The surface the player sees is the level's own.
    return obj("Water", tag="water", layer=TRIGGER_LAYER, components=[box_collider([1, 1, 1], trigger=True)])


def finish():
    children = [obj("PostL", pose([-4.3, 2.0, 0]), meshes(mesh(box([0.4, 4.0, 0.4]), DARK))),
                obj("PostR", pose([4.3, 2.0, 0]), meshes(mesh(box([0.4, 4.0, 0.4]), DARK)))]
    for i in range(8):  # a chequered banner
        colour = WHITE if i % 2 == 0 else DARK
        children.append(obj("Check%d" % i, pose([-3.5 + i, 3.8, 0]), meshes(mesh(box([1.0, 0.6, 0.15]), colour))))
    return obj("Finish", tag="Finish", layer=TRIGGER_LAYER,
               components=[box_collider([8.2, 4.0, 1.0], center=[0, 2.0, 0], trigger=True)],
               children=children)


def tree():
    return obj("Tree", components=[box_collider([0.5, 3.0, 0.5], center=[0, 1.5, 0])],
               children=[obj("Trunk", pose([0, 1.2, 0]), meshes(mesh(cylinder(0.22, 2.4, 10), [0.45, 0.3, 0.16, 1]))),
                         obj("Crown", pose([0, 3.3, 0]), meshes(mesh(sphere(1.5), [0.22, 0.55, 0.2, 1])))])


def pine_tree():
    return obj("PineTree", components=[box_collider([0.5, 3.0, 0.5], center=[0, 1.5, 0])],
               children=[obj("Trunk", pose([0, 0.8, 0]), meshes(mesh(cylinder(0.18, 1.6, 8), [0.4, 0.27, 0.15, 1]))),
                         obj("Crown", pose([0, 3.2, 0]), meshes(mesh(cone(1.3, 3.6), [0.12, 0.42, 0.22, 1])))])


def rock():
    return obj("Rock", components=[sphere_collider(0.9, center=[0, 0.35, 0])],
               children=[obj("Mesh", pose([0, 0.35, 0], scale=[1.0, 0.7, 0.85]),
                             meshes(mesh(sphere(1.0), [0.52, 0.52, 0.5, 1])))])


def bush():
    return obj("Bush", children=[obj("Mesh", pose([0, 0.45, 0], scale=[1.2, 0.8, 1.0]),
                                     meshes(mesh(sphere(0.7), [0.3, 0.6, 0.25, 1])))])


def fence():
    # Four metres of rail fence along the object's X axis.
    brown = [0.55, 0.38, 0.22, 1]
    children = [obj("Post%d" % i, pose([-2 + 2 * i, 0.55, 0]), meshes(mesh(box([0.14, 1.1, 0.14]), brown)))
                for i in range(3)]
    children += [obj("Rail%d" % i, pose([0, y, 0]), meshes(mesh(box([4.1, 0.1, 0.06]), brown)))
                 for i, y in enumerate((0.45, 0.9))]
    return obj("Fence", components=[box_collider([4.1, 1.1, 0.15], center=[0, 0.55, 0])], children=children)


def tall_pine():
    green = [0.10, 0.36, 0.20, 1]
    return obj("TallPine", components=[box_collider([0.5, 4.0, 0.5], center=[0, 2.0, 0])],
               children=[obj("Trunk", pose([0, 1.0, 0]), meshes(mesh(cylinder(0.2, 2.0, 8), [0.38, 0.25, 0.14, 1]))),
                         obj("Lower", pose([0, 3.0, 0]), meshes(mesh(cone(1.6, 3.2), green))),
                         obj("Upper", pose([0, 5.0, 0]), meshes(mesh(cone(1.1, 2.6), green)))])


def snow_pine():
    return obj("SnowPine", components=[box_collider([0.5, 3.0, 0.5], center=[0, 1.5, 0])],
               children=[obj("Trunk", pose([0, 0.8, 0]), meshes(mesh(cylinder(0.18, 1.6, 8), [0.36, 0.25, 0.16, 1]))),
                         obj("Crown", pose([0, 3.0, 0]), meshes(mesh(cone(1.4, 3.4), [0.14, 0.36, 0.26, 1]))),
                         obj("Snow", pose([0, 4.2, 0]), meshes(mesh(cone(0.75, 1.3), WHITE)))])


def snow_rock():
    return obj("SnowRock", components=[sphere_collider(0.9, center=[0, 0.35, 0])],
               children=[obj("Mesh", pose([0, 0.35, 0], scale=[1.1, 0.7, 0.9]),
                             meshes(mesh(sphere(1.0), [0.46, 0.47, 0.50, 1]))),
                         obj("Cap", pose([0, 0.72, 0], scale=[0.9, 0.3, 0.75]), meshes(mesh(sphere(0.9), WHITE)))])


def cactus():
    green = [0.30, 0.55, 0.28, 1]
    return obj("Cactus", components=[box_collider([0.5, 2.6, 0.5], center=[0, 1.3, 0])],
               children=[obj("Stem", pose([0, 1.3, 0]), meshes(mesh({"type": "capsule", "radius": 0.28, "height": 2.6,
                                                                      "segments": 10, "rings": 6}, green))),
                         obj("ArmL", pose([-0.55, 1.5, 0]), meshes(mesh({"type": "capsule", "radius": 0.17, "height": 1.0,
                                                                         "segments": 8, "rings": 4}, green))),
                         obj("ArmR", pose([0.5, 1.9, 0]), meshes(mesh({"type": "capsule", "radius": 0.15, "height": 0.9,
                                                                       "segments": 8, "rings": 4}, green)))])


def red_rock():
    return obj("RedRock", components=[sphere_collider(1.1, center=[0, 0.5, 0])],
               children=[obj("Mesh", pose([0, 0.5, 0], scale=[1.3, 0.9, 1.0]),
                             meshes(mesh(sphere(1.1), [0.70, 0.36, 0.22, 1])))])


def mesa():
    # A flat-topped butte of red rock bands, far bigger than the rider.
    bands = [(4.5, 3.0, [0.72, 0.38, 0.24, 1]), (3.8, 2.5, [0.82, 0.48, 0.30, 1]), (3.2, 2.0, [0.68, 0.34, 0.22, 1])]
    children, y = [], 0.0
    for i, (radius, height, colour) in enumerate(bands):
        children.append(obj("Band%d" % i, pose([0, y + height / 2, 0]), meshes(mesh(cylinder(radius, height, 9), colour))))
        y += height
    return obj("Mesa", components=[box_collider([6.0, y, 6.0], center=[0, y / 2, 0])], children=children)


def palm():
    trunk = [0.55, 0.42, 0.28, 1]
    leaf = [0.22, 0.55, 0.26, 1]
    children = [obj("Trunk%d" % i, pose([0.12 * i, 0.9 + 1.6 * i, 0], [0, 0, -4 * i]),
                    meshes(mesh(cylinder(0.2 - 0.03 * i, 1.7, 8), trunk))) for i in range(3)]
    for i in range(5):
        children.append(obj("Leaf%d" % i, pose([0.35, 4.9, 0], [0, 72 * i, 0]),
                            children=[obj("Blade", pose([0, -0.25, 1.1], [20, 0, 0]),
                                          meshes(mesh(box([0.5, 0.06, 2.2]), leaf)))]))
    return obj("Palm", components=[box_collider([0.5, 4.5, 0.5], center=[0, 2.25, 0])], children=children)


def flowers():
    colours = [[0.95, 0.3, 0.35, 1], [1.0, 0.85, 0.2, 1], [1.0, 0.94, 0.78, 1], [0.7, 0.4, 0.9, 1]]
    spots = [(0, 0), (0.5, 0.3), (-0.4, 0.45), (0.2, -0.5), (-0.55, -0.2), (0.7, -0.25)]
    children = [obj("Bloom%d" % i, pose([x, 0.22, z]), meshes(mesh({"type": "sphere", "radius": 0.16, "segments": 8,
                                                                    "rings": 4}, colours[i % len(colours)])))
                for i, (x, z) in enumerate(spots)]
    children.append(obj("Leaves", pose([0, 0.1, 0], scale=[1.6, 0.25, 1.4]),
                        meshes(mesh(sphere(0.6), [0.30, 0.58, 0.24, 1]))))
    return obj("Flowers", children=children)


def main():
    os.makedirs(PREFABS, exist_ok=True)
    for name, build in (("Coin", coin), ("Timer", timer), ("Checkpoint", checkpoint), ("Water", water),
                        ("Finish", finish), ("Tree", tree), ("PineTree", pine_tree), ("Rock", rock),
                        ("Bush", bush), ("Fence", fence), ("TallPine", tall_pine), ("SnowPine", snow_pine),
                        ("SnowRock", snow_rock), ("Cactus", cactus), ("RedRock", red_rock), ("Mesa", mesa),
                        ("Palm", palm), ("Flowers", flowers)):
        write_json(os.path.join(PREFABS, name + ".json"), build())


if __name__ == "__main__":
    main()
