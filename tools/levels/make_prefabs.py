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
    # One cubic metre of water; instances scale it to the pool or river they fill.
    return obj("Water", tag="water", layer=TRIGGER_LAYER,
               components=[box_collider([1, 1, 1], trigger=True)] + meshes(mesh(box([1, 1, 1]), WATER_BLUE)))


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


def main():
    os.makedirs(PREFABS, exist_ok=True)
    for name, build in (("Coin", coin), ("Timer", timer), ("Checkpoint", checkpoint), ("Water", water),
                        ("Finish", finish), ("Tree", tree), ("PineTree", pine_tree), ("Rock", rock),
                        ("Bush", bush), ("Fence", fence)):
        write_json(os.path.join(PREFABS, name + ".json"), build())


if __name__ == "__main__":
    main()
