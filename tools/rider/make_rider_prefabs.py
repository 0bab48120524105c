"""Writes the rider figure (assets/prefabs/char_anim.json) and its rag doll
(assets/prefabs/char_ragDoll.json) from one skeleton table, so the two always share their bones,
proportions and looks. The generated files are committed; run this again after a change:

    python3 tools/rider/make_rider_prefabs.py

The figure's origin is the top of the saddle: a cycle places "char_anim" there, facing +Z.
Bones point down their limb (-Y for arms and legs, +Y for the spine), so a bone's local X
rotation swings its limb forward or back, which is what the rider's clips animate.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "prefabs")

# Colours: a bright jersey and helmet read well against the green and grey of the levels.
JERSEY = [0.95, 0.47, 0.12, 1]
JERSEY_TRIM = [0.98, 0.92, 0.82, 1]
TIGHTS = [0.13, 0.15, 0.24, 1]
SKIN = [0.93, 0.73, 0.58, 1]
HELMET = [0.86, 0.13, 0.16, 1]
HELMET_TRIM = [0.97, 0.97, 0.97, 1]
DARK = [0.08, 0.08, 0.1, 1]
SHOE = [0.2, 0.21, 0.24, 1]
SOLE = [0.92, 0.92, 0.9, 1]

SEG = 12   # segments around round shapes: low-poly, but round enough from the chase camera
RINGS = 6


def r(v, digits=4):
    if isinstance(v, (list, tuple)):
        return [r(x, digits) for x in v]
    out = round(float(v), digits)
    return int(out) if out == int(out) else out


def capsule(radius, height):
    return {"type": "capsule", "radius": r(radius), "height": r(height), "segments": SEG, "rings": RINGS}


def sphere(radius):
    return {"type": "sphere", "radius": r(radius), "segments": SEG, "rings": RINGS}


def box(size):
    return {"type": "box", "size": r(size)}


def cylinder(radius, height):
    return {"type": "cylinder", "radius": r(radius), "height": r(height), "segments": SEG}


def mesh(name, shape, colour, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1)):
    """A child object that only draws: the bone keeps its pivot at the joint."""
    pose = {"position": r(list(position))}
    if any(rotation):
        pose["rotation"] = r(list(rotation))
    if any(s != 1 for s in scale):
        pose["scale"] = r(list(scale))
    return {"name": name, "pose": pose,
            "components": [{"type": "MeshRenderer", "fields": {"mesh": shape, "color": colour}}]}


def mirrored(side):
    """Left bones sit at -X, right ones at +X."""
    return -1 if side == "l" else 1


# One entry per bone: path below the figure, local position, meshes, and the rag doll's body:
# mass (kg, None: no body of its own, its colliders join the parent body), colliders, joint.
def skeleton():
    bones = [
        {"path": "root", "pos": [0, 0, 0]},
        {"path": "root/Hips", "pos": [0, 0.08, -0.02],
         "meshes": [mesh("Pelvis", capsule(0.115, 0.36), TIGHTS, (0, 0, 0), (0, 0, 90))],
         "mass": 11, "colliders": [("capsule", {"center": [0, 0, 0], "radius": 0.115, "height": 0.36, "direction": 0})]},
        {"path": "root/Hips/Spine", "pos": [0, 0.09, 0],
         "meshes": [mesh("Belly", capsule(0.125, 0.3), JERSEY, (0, 0.06, 0), scale=(1.1, 1, 0.82))],
         "colliders": [("capsule", {"center": [0, 0.06, 0], "radius": 0.12, "height": 0.3, "direction": 1})]},
        {"path": "root/Hips/Spine/Chest", "pos": [0, 0.2, 0],
         "meshes": [mesh("Torso", capsule(0.15, 0.44), JERSEY, (0, 0.07, 0), scale=(1.18, 1, 0.74)),
                    mesh("Stripe", cylinder(0.153, 0.06), JERSEY_TRIM, (0, 0.05, 0), scale=(1.18, 1, 0.74))],
         "mass": 16, "colliders": [("box", {"center": [0, 0.07, 0], "size": [0.34, 0.42, 0.22]})],
         "joint": ("character", "root/Hips", {"axis": [0, 1, 0], "swingAxis": [1, 0, 0],
                                            "lowTwistLimit": -20, "highTwistLimit": 20,
                                            "swing1Limit": 30, "swing2Limit": 20})},
        {"path": "root/Hips/Spine/Chest/Neck", "pos": [0, 0.22, 0],
         "meshes": [mesh("Throat", capsule(0.045, 0.14), SKIN, (0, 0.03, 0))]},
        {"path": "root/Hips/Spine/Chest/Neck/Head", "pos": [0, 0.07, 0],
         "meshes": [mesh("Face", sphere(0.1), SKIN, (0, 0.1, 0.012)),
                    mesh("Nose", sphere(0.02), SKIN, (0, 0.085, 0.11)),
                    mesh("Glasses", box([0.17, 0.035, 0.03]), DARK, (0, 0.11, 0.098)),
                    mesh("Shell", sphere(0.122), HELMET, (0, 0.145, -0.012), scale=(1, 0.78, 1.16)),
                    mesh("Stripe", sphere(0.1235), HELMET_TRIM, (0, 0.145, -0.012), scale=(0.28, 0.79, 1.17)),
                    mesh("Visor", box([0.16, 0.014, 0.06]), DARK, (0, 0.14, 0.138), (15, 0, 0))],
         "mass": 5, "colliders": [("sphere", {"center": [0, 0.12, 0], "radius": 0.125})],
         "joint": ("character", "root/Hips/Spine/Chest", {"axis": [0, 1, 0], "swingAxis": [1, 0, 0],
                                                        "lowTwistLimit": -45, "highTwistLimit": 45,
                                                        "swing1Limit": 40, "swing2Limit": 25})},
    ]
    for side in ("l", "r"):
        m = mirrored(side)
        chest = "root/Hips/Spine/Chest"
        bones += [
            {"path": f"{chest}/{side}Shoulder", "pos": [m * 0.15, 0.17, 0],
             "meshes": [mesh("Deltoid", sphere(0.064), JERSEY, (m * 0.03, 0, 0))]},
            {"path": f"{chest}/{side}Shoulder/{side}Arm", "pos": [m * 0.05, 0, 0],
             "meshes": [mesh("Sleeve", capsule(0.054, 0.2), JERSEY, (0, -0.07, 0)),
                        mesh("UpperArm", capsule(0.047, 0.3), SKIN, (0, -0.15, 0))],
             "mass": 2.2, "colliders": [("capsule", {"center": [0, -0.14, 0], "radius": 0.05, "height": 0.31, "direction": 1})],
             "joint": ("character", chest, {"axis": [0, -1, 0], "swingAxis": [1, 0, 0],
                                            "lowTwistLimit": -40, "highTwistLimit": 40,
                                            "swing1Limit": 75, "swing2Limit": 60})},
            {"path": f"{chest}/{side}Shoulder/{side}Arm/{side}Forearm", "pos": [0, -0.29, 0],
             "meshes": [mesh("Forearm", capsule(0.042, 0.28), SKIN, (0, -0.125, 0))],
             "mass": 1.6, "colliders": [("capsule", {"center": [0, -0.125, 0], "radius": 0.042, "height": 0.28, "direction": 1})],
             "joint": ("hinge", f"{chest}/{side}Shoulder/{side}Arm", {"axis": [1, 0, 0], "limits": {"min": -100, "max": 20}})},
            {"path": f"{chest}/{side}Shoulder/{side}Arm/{side}Forearm/{side}Hand", "pos": [0, -0.26, 0],
             "meshes": [mesh("Glove", sphere(0.048), DARK, (0, -0.03, 0.01), scale=(0.85, 1.1, 1))],
             "colliders": [("sphere", {"center": [0, -0.03, 0], "radius": 0.048})]},
            {"path": f"root/Hips/{side}UpperLeg", "pos": [m * 0.1, -0.03, 0],
             "meshes": [mesh("Thigh", capsule(0.078, 0.47), TIGHTS, (0, -0.2, 0))],
             "mass": 8, "colliders": [("capsule", {"center": [0, -0.2, 0], "radius": 0.075, "height": 0.47, "direction": 1})],
             "joint": ("character", "root/Hips", {"axis": [0, -1, 0], "swingAxis": [1, 0, 0],
                                                 "lowTwistLimit": -25, "highTwistLimit": 25,
                                                 "swing1Limit": 60, "swing2Limit": 30})},
            {"path": f"root/Hips/{side}UpperLeg/{side}Leg", "pos": [0, -0.43, 0],
             "meshes": [mesh("Shin", capsule(0.056, 0.45), SKIN, (0, -0.2, 0)),
                        mesh("Sock", cylinder(0.052, 0.08), JERSEY_TRIM, (0, -0.39, 0))],
             "mass": 4.5, "colliders": [("capsule", {"center": [0, -0.2, 0], "radius": 0.056, "height": 0.45, "direction": 1})],
             "joint": ("hinge", f"root/Hips/{side}UpperLeg", {"axis": [1, 0, 0], "limits": {"min": -20, "max": 100}})},
            {"path": f"root/Hips/{side}UpperLeg/{side}Leg/{side}Foot", "pos": [0, -0.43, 0],
             "meshes": [mesh("Shoe", box([0.09, 0.07, 0.24]), SHOE, (0, -0.035, 0.06)),
                        mesh("Sole", box([0.094, 0.02, 0.25]), SOLE, (0, -0.075, 0.06))],
             "colliders": [("box", {"center": [0, -0.04, 0.06], "size": [0.09, 0.09, 0.25]})]},
        ]
    return bones


HUMAN_BONES = {
    "Hips": "root/Hips", "Spine": "root/Hips/Spine", "Chest": "root/Hips/Spine/Chest",
    "Neck": "root/Hips/Spine/Chest/Neck", "Head": "root/Hips/Spine/Chest/Neck/Head",
}
for _side, _name in (("l", "Left"), ("r", "Right")):
    _arm = f"root/Hips/Spine/Chest/{_side}Shoulder"
    HUMAN_BONES.update({
        f"{_name}Shoulder": _arm,
        f"{_name}UpperArm": f"{_arm}/{_side}Arm",
        f"{_name}LowerArm": f"{_arm}/{_side}Arm/{_side}Forearm",
        f"{_name}Hand": f"{_arm}/{_side}Arm/{_side}Forearm/{_side}Hand",
        f"{_name}UpperLeg": f"root/Hips/{_side}UpperLeg",
        f"{_name}LowerLeg": f"root/Hips/{_side}UpperLeg/{_side}Leg",
        f"{_name}Foot": f"root/Hips/{_side}UpperLeg/{_side}Leg/{_side}Foot",
    })


def build_tree(bones, node_for):
    """Nests the bones by path; node_for(bone) gives the object of one bone (without children)."""
    nodes = {}
    top = None
    for bone in bones:
        node = node_for(bone)
        nodes[bone["path"]] = node
        parent = bone["path"].rpartition("/")[0]
        if parent:
            nodes[parent].setdefault("children", []).append(node)
        else:
            top = node
    return top


def figure_bone(bone):
    name = bone["path"].rpartition("/")[2]
    node = {"name": name}
    if any(bone["pos"]):
        node["pose"] = {"position": r(bone["pos"])}
    if bone.get("meshes"):
        node["children"] = list(bone["meshes"])
    return node


def collider(kind, fields):
    types = {"capsule": "CapsuleCollider", "sphere": "SphereCollider", "box": "BoxCollider"}
    return {"type": types[kind], "fields": {k: r(v) if isinstance(v, (int, float, list)) else v
                                           for k, v in fields.items()}}


def ragdoll_bone(bone):
    node = figure_bone(bone)
    components = []
    if bone.get("mass") is not None:
        components.append({"type": "Rigidbody", "fields": {
            "mass": bone["mass"], "drag": 0.05, "angularDrag": 1.5, "interpolation": "Interpolate",
            # A lying doll keeps small correction speeds (up to ~1 rad/s in single steps from its
            # joints and ground contacts); the default 0.1 m/s and rad/s never let it sleep.
            "sleepThreshold": 1}})
    components += [collider(kind, fields) for kind, fields in bone.get("colliders", [])]
    if bone.get("joint"):
        kind, parent, settings = bone["joint"]
        fields = {"connectedBody": f"@{parent}#Rigidbody"}
        if kind == "hinge":
            fields.update({"axis": settings["axis"], "useLimits": True, "limits": settings["limits"]})
            components.append({"type": "HingeJoint", "fields": fields})
        else:
            fields.update(settings)
            components.append({"type": "CharacterJoint", "fields": fields})
    # Rag-doll parts stay out of the wheels' and cameras' rays.
    node["children"] = [{"name": c["name"], "layer": "Ignore Raycast", **{k: v for k, v in c.items() if k != "name"}}
                        if "components" in c and c["components"][0]["type"] == "MeshRenderer" else c
                        for c in node.get("children", [])]
    if not node["children"]:
        del node["children"]
    ordered = {"name": node["name"], "layer": "Ignore Raycast"}
    if "pose" in node:
        ordered["pose"] = node["pose"]
    if components:
        ordered["components"] = components
    if "children" in node:
        ordered["children"] = node["children"]
    return ordered


def char_anim(bones):
    skeleton_root = build_tree(bones, figure_bone)
    return {
        "//": "The rider on the cycle. Place it at the top of the saddle, facing +Z, and set from the "
              "cycle: biker_logic_rigmo's bikeRideOn (the cycle root), IK_rightHandTarget, "
              "IK_leftHandTarget (grips), IK_rightLegTarget, IK_leftLegTarget (pedals).",
        "name": "char_anim",
        "components": [
            {"type": "Animator", "fields": {"controller": "rider", "bones": HUMAN_BONES}},
            {"type": "biker_logic_rigmo", "fields": {
                "camPoint": "@camPoint",
                "fakeCharPhysJoint": "@fakeCharPhysJoint",
                "ragDoll": "@char_ragDoll",
            }},
        ],
        "children": [
            skeleton_root,
            {"//": "The rider looks down the road ahead of the cycle.",
             "name": "camPoint", "pose": {"position": [0, 0.9, 7]}},
            {"//": "Sways the rider's pitch and yaw with the cycle's motion.",
             "name": "fakeCharPhysJoint", "components": [{"type": "riderSway"}]},
            {"//": "Template of the rag doll thrown on a crash; copies are named char_ragDoll(Clone).",
             "prefab": "char_ragDoll", "active": False},
        ],
    }


def char_ragdoll(bones):
    skeleton_root = build_tree(bones, ragdoll_bone)
    return {
        "//": "The rider as a rag doll: the bones of char_anim, each limb a rigid body with its "
              "collider, joined by cone-twist joints (hips, shoulders, neck, spine) and hinges "
              "(elbows, knees). Generated by tools/rider/make_rider_prefabs.py.",
        "name": "char_ragDoll",
        "children": [skeleton_root],
    }


def dumps(value, indent=0):
    """JSON with one key per line, but numbers, short lists and small leaf objects kept inline,
    so a tweak to one bone is a one-line diff."""
    pad = " " * (indent + 1)
    leaf = lambda v: not isinstance(v, (dict, list)) or (
        isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v))
    if isinstance(value, dict):
        if not value:
            return "{}"
        if all(leaf(v) for v in value.values()) and len(json.dumps(value)) <= 90:
            return json.dumps(value)
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    if isinstance(value, list):
        if all(leaf(v) for v in value):
            return json.dumps(value)
        items = [pad + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    return json.dumps(value)


def write(name, data):
    path = os.path.join(PREFABS, name + ".json")
    with open(path, "w") as f:
        f.write(dumps(data))
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    bones = skeleton()
    write("char_anim", char_anim(bones))
    write("char_ragDoll", char_ragdoll(bones))
