"""Helpers shared by the level and scene generators: objects, components, JSON output.

The generated files are committed; run the generators again after changing them:
    python3 tools/levels/make_levels.py && python3 tools/levels/make_gameplay_scene.py
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "prefabs")
SCENES = os.path.join(ROOT, "assets", "scenes")

# SL_LEVEL_MESHES=0 leaves the mesh renderers out (physics-only levels, e.g. to compare costs).
MESHES = os.environ.get("SL_LEVEL_MESHES", "1") != "0"

TRIGGER_LAYER = "Ignore Raycast"


def r(v, digits=3):
    """Rounds a number (or a list of them) so the files stay short and diff well."""
    if isinstance(v, (list, tuple)):
        return [r(x, digits) for x in v]
    out = round(float(v), digits)
    if out == int(out):
        return int(out)
    return out


def obj(name, pose=None, components=None, children=None, tag=None, layer=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pose:
        o["pose"] = pose
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def pose(position=None, rotation=None, scale=None):
    p = {}
    if position is not None:
        p["position"] = r(position)
    if rotation is not None and any(abs(a) > 1e-9 for a in rotation):
        p["rotation"] = r(rotation, 2)
    if scale is not None:
        p["scale"] = r(scale)
    return p


def comp(type_name, fields=None, enabled=None):
    c = {"type": type_name}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def mesh(primitive, color, **extra):
    """A MeshRenderer drawing a primitive ({"type": "box", "size": [...]}, ...) in a colour."""
    fields = {"mesh": primitive, "color": r(list(color))}
    fields.update(extra)
    return comp("MeshRenderer", fields)


def meshes(*items):
    """Mesh renderer components, or none while the renderer's component is not built in."""
    return [m for m in items if m] if MESHES else []


def box(size):
    return {"type": "box", "size": r(list(size))}


def cylinder(radius, height, segments=16):
    return {"type": "cylinder", "radius": r(radius), "height": r(height), "segments": segments}


def sphere(radius):
    return {"type": "sphere", "radius": r(radius)}


def cone(radius, height, segments=12):
    return {"type": "cone", "radius": r(radius), "height": r(height), "segments": segments}


def torus(radius, tube):
    return {"type": "torus", "radius": r(radius), "tube": r(tube)}


def box_collider(size, center=None, trigger=False):
    f = {"size": r(list(size))}
    if center is not None:
        f["center"] = r(list(center))
    if trigger:
        f["isTrigger"] = True
    return comp("BoxCollider", f)


def sphere_collider(radius, center=None, trigger=False):
    f = {"radius": r(radius)}
    if center is not None:
        f["center"] = r(list(center))
    if trigger:
        f["isTrigger"] = True
    return comp("SphereCollider", f)


def _compact(value):
    """True for values written on one line: scalars, and lists and small objects of scalars."""
    if isinstance(value, list):
        return all(not isinstance(v, (list, dict)) for v in value)
    if isinstance(value, dict):
        return len(value) <= 4 and all(_compact(v) and not isinstance(v, dict) for v in value.values()) \
            and len(json.dumps(value)) < 90
    return True


def _dump(value, indent):
    if _compact(value):
        return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + _dump(v, indent + 2) for v in value) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + _dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def write_json(path, data):
    """Two-space JSON with short lists and small objects kept on one line (readable diffs)."""
    with open(path, "w", encoding="utf-8") as f:
        f.write(_dump(data, 0) + "\n")


def heading_vectors(heading_deg):
    """Forward and right unit vectors (x, z) of a yaw in degrees (0 = +Z, 90 = +X)."""
    a = math.radians(heading_deg)
    return (math.sin(a), math.cos(a)), (math.cos(a), -math.sin(a))
