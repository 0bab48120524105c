"""Writes the four cycles (assets/prefabs/Cycle0.json .. Cycle3.json) and their shared wheel
(assets/prefabs/BikeWheel.json) from one table, so every cycle has the same structure and only
its set-up values differ. The generated files are committed; run this again after a change:

    python3 tools/cycles/make_cycles.py

Layout of a cycle (metres, +Z forward; the root's origin sits ROOT_HEIGHT above the ground under
the frame at rest, the layout below is drawn from the ground and lowered by that much):

    rigid_bike                    Rigidbody, frame hull, bicycle_code, TireGripHandler, CycleManager
      Trigger                     the box that meets track triggers ("Ignore Raycast")
      RiderHull                   box round the rider, so an overturned cycle lies on it (off while
                                  the rag doll is out: riderHull)
      CoM                         centre-of-mass marker (bicycle_code moves it)
      coll_front_wheel            WheelCollider; its first child is the visual wheel
        mesh_front_wheel            BikeWheel
      coll_rear_wheel             WheelCollider
        mesh_rear_wheel             BikeWheel
      handlebar                   turns with the steer angle, about the front wheel's upright axis
        fork_down                   the sliding fork legs, following the front wheel up and down
        grip_left, grip_right       the grips; hand_target_left, hand_target_right above them
      frame                       tubes, saddle (static)
      swing_arm                   full suspension only: pivots with the rear wheel
      shock                       full suspension only: rear_suspensionAmmo points it at the arm
      bicycle_pedals              the crank (pedalControls); pedal_left, pedal_right with the foot targets
      char_anim                   the rider prefab, origin on the top of the saddle

Why the numbers are what they are (measured by tests/unit/cycle/bicycle):
- The body is heavy (cycle and rider, 200-250 kg) because the stunts push with fixed forces: a
  bunny hop's 40 kN for one physics step lifts 200-250 kg by 0.4-0.7 m.
- The root rides ROOT_HEIGHT above the ground, so the centre of mass the rules put below the root
  (normalCoM < 0: they raise it towards -0.2 while braking and drop it further at full pedal, so it
  has to start below that to keep its meaning) is above the wheels' contact: 0.35 m in ordinary
  riding, at or just above the ground at full pedal. Under the ground, where it was, every nose-up
  spin about it drove the rear wheel into the ground, and a back-flip pressed on flat ground vaulted
  the cycle 3-4 m. Not higher: full pedal puts the centre 3 cm ahead of the rear axle, and raised
  much more the drive lifts the nose and the cycle loops over backwards.
- The body's moments of inertia are set (inertiaPerKg), not taken from its two boxes about the
  centre the rules move.
- LegsPower, airRes and mass together set the steady speeds: v^2 = 410 T / (r m airRes) with the
  motor torque T = 20 LegsPower V (twice that at full pedal), giving about 25 km/h for ordinary
  pedalling and 37 km/h at full pedal.
- The wheelbase is 1.16 m: at full pedal the rules move the centre of mass back to
  -(1.38 - baseDistance / 1.4), which stays just ahead of the rear axle only for a wheelbase
  above about 1.13 m.
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "prefabs")

TRIGGER_LAYER = "Ignore Raycast"
DARK = [0.1, 0.1, 0.12, 1]
RUBBER = [0.08, 0.08, 0.08, 1]
STEEL = [0.72, 0.73, 0.76, 1]
SADDLE = [0.14, 0.12, 0.1, 1]

ROOT_HEIGHT = 0.7             # the root's origin above the ground under the cycle at rest
WHEEL_RADIUS = 0.34
FRONT_Z = 0.58
REAR_Z = -FRONT_Z
# The root is scaled: its children's positions (the wheel nodes' included, so the wheelbase the
# physics reads) are in units of ROOT_SCALE metres, while the centre of mass the rules put in the
# marker is in metres along the body's axes (a body's scale sizes its colliders, not its centre of
# mass). BASE_LOCAL is the wheelbase in the root's units.
BASE_LOCAL = 1.16
ROOT_SCALE = (FRONT_Z - REAR_Z) / BASE_LOCAL
BB = [0, 0.30, 0.0]           # bottom bracket: the crank's axle
SADDLE_TOP = [0, 0.96, -0.22]  # where the rider sits (the rider prefab's origin)
SEAT_CLUSTER = [0, 0.88, -0.19]
HEAD_TOP = [0, 0.95, 0.56]
HEAD_BOTTOM = [0, 0.80, 0.57]
BAR = [0, 0.68, -0.16]        # handlebar, local to the handlebar node (which sits at the front node)
HAND_ABOVE_GRIP = 0.03        # the rider's wrist over the grip's centre line
ANKLE_ABOVE_PEDAL = 0.09      # the rider's ankle over the pedal's centre ...
ANKLE_BEHIND_PEDAL = 0.09     # ... and behind it
GRIP_HALF_WIDTH = 0.28
CRANK_LENGTH = 0.17
SWING_ARM_LENGTH = 0.573      # 100 degrees of arm per metre of wheel travel match this length

# One entry per cycle, in garage order. title and price: what the garage shows (price in coins,
# a minimum balance to unlock it; the first cycle is always owned). mass: kg with the rider;
# legs, brake: LegsPower and frontBrakePower as set (the code multiplies them by 20 and 30);
# suspension: "full" (swing arm and rear shock) or "rigid"; travel: suspension distance front /
# rear; ahead: the root's origin (where ordinary riding puts the centre of mass, the rules moving it
# only 0.08 fore and aft for the rider's lean) this far ahead of the rear axle. Adding a row adds
# the cycle to the game, its garage model and the menu's tables (tools/menu/make_menu_scene.py
# reads this table).
CYCLES = [
    {"name": "Cycle0", "title": "Red Rocket", "price": 0, "colour": [0.85, 0.12, 0.12, 1], "mass": 230, "legs": 6.1, "brake": 10, "airRes": 12,
     "suspension": "full", "travel": [0.12, 0.12], "spring": [35000, 40000], "damper": [3500, 4000], "ahead": 0.58},
    {"name": "Cycle1", "title": "Blue Streak", "price": 1000, "colour": [0.1, 0.45, 0.9, 1], "mass": 215, "legs": 5.2, "brake": 9, "airRes": 12,
     "suspension": "rigid", "travel": [0.1, 0.05], "spring": [35000, 120000], "damper": [3500, 8000], "ahead": 0.58},
    {"name": "Cycle2", "title": "Green Hornet", "price": 2500, "colour": [0.15, 0.7, 0.3, 1], "mass": 225, "legs": 7.3, "brake": 11, "airRes": 12,
     "suspension": "full", "travel": [0.14, 0.14], "spring": [38000, 42000], "damper": [3800, 4200], "ahead": 0.58},
    {"name": "Cycle3", "title": "Gold Rush", "price": 5000, "colour": [0.95, 0.75, 0.1, 1], "mass": 200, "legs": 6.6, "brake": 9, "airRes": 12,
     "suspension": "rigid", "travel": [0.08, 0.05], "spring": [40000, 120000], "damper": [4000, 8000], "ahead": 0.58},
]

# Shared by every cycle.
COMMON = {
    "normalCoM": -0.35,
    "CoMWhenCrahsed": round(0.3 - ROOT_HEIGHT, 4),       # 0.3 m over the ground, where the frame lies
    "crashAngle01": 90, "crashAngle02": 270,   # roll (only an overturn reads past 90)
    "crashAngle03": 70, "crashAngle04": 290,   # pitch: more than 70 degrees nose down or up
    "steerangle": 1.5,
    "forceAppPointDistance": 0.1,
    "wheelMass": 4,
    # Moments of inertia per kg about the centre of mass (sideways, upright and fore-aft axes, m^2):
    # a rider on a frame with a wheel at each end, radii of gyration of about 0.55, 0.22 and 0.47 m.
    # From the body's two boxes about the centre the rules move, the pitch moment was ten times that,
    # and the spin the body's cap allows held 56 J/kg.
    "inertiaPerKg": [0.30, 0.05, 0.22],
    # Marker z at which the front brake throws the rider over the bars: past the 0.5 the rear brake
    # holds it at, so braking with both never does; 0.05 more of front braking does.
    "overTheBarsAt": 0.55,
    # A lean back at full pedal moves the centre of mass back from where full pedal puts it (3 cm
    # ahead of the rear axle, at the ground), so it hangs 5 cm behind and below the rear axle and
    # the cycle rides a wheelie, pivoting till the centre is under the axle. Without it the lean
    # puts the centre 0.5 m ahead of the rear axle and leaning back holds the front wheel down.
    "leanKeepsFullPedalShift": True,
}


def r(v, digits=4):
    if isinstance(v, (list, tuple)):
        return [r(x, digits) for x in v]
    out = round(float(v), digits)
    return int(out) if out == int(out) else out


def obj(name, position=None, rotation=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    p = {}
    if position is not None and any(abs(a) > 1e-9 for a in position):
        p["position"] = r(list(position))
    if rotation is not None and any(abs(a) > 1e-9 for a in rotation):
        p["rotation"] = r(list(rotation), 3)
    if p:
        o["pose"] = p
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(shape, colour, shadows=True):
    fields = {"mesh": shape, "color": colour}
    if not shadows:
        fields["castShadows"] = False
    return {"type": "MeshRenderer", "fields": fields}


def box(size):
    return {"type": "box", "size": r(size)}


def cylinder(radius, height, segments=12):
    return {"type": "cylinder", "radius": r(radius), "height": r(height), "segments": segments}


def torus(radius, tube, segments=24):
    return {"type": "torus", "radius": r(radius), "tube": r(tube), "segments": segments, "rings": 6}


def sub(a, b):
    return [x - y for x, y in zip(a, b)]


def tube(name, a, b, width, colour):
    """A box from point a to point b (both in the parent's frame)."""
    d = sub(b, a)
    length = math.sqrt(sum(x * x for x in d))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.atan2(d[1], math.hypot(d[0], d[2])))
    mid = [(x + y) / 2 for x, y in zip(a, b)]
    return obj(name, mid, [pitch, yaw, 0], [renderer(box([width, width, length]), colour)])


def rotate_x(p, degrees):
    """p turned about the X axis by `degrees` (positive turns +Z towards -Y)."""
    a = math.radians(degrees)
    y, z = p[1], p[2]
    return [p[0], y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a)]


# --- the shared wheel --------------------------------------------------------------------------------

def bike_wheel():
    """The visual wheel. Its root carries no turn of its own: bicycle_code sets the root's rotation
    from the steer angle and the spin every step, so the round parts lie in the Y-Z plane below."""
    spokes = [obj("spoke%d" % i, rotation=[i * 30, 0, 0], components=[renderer(box([0.006, 0.56, 0.006]), STEEL, False)])
              for i in range(6)]
    return obj("BikeWheel", children=[
        obj("tyre", rotation=[0, 0, 90], components=[renderer(torus(WHEEL_RADIUS - 0.03, 0.03), RUBBER)]),
        obj("rim", rotation=[0, 0, 90], components=[renderer(torus(WHEEL_RADIUS - 0.055, 0.012), STEEL)]),
        obj("hub", rotation=[0, 0, 90], components=[renderer(cylinder(0.03, 0.1), DARK)]),
        obj("valve", [0, WHEEL_RADIUS - 0.07, 0], components=[renderer(box([0.01, 0.02, 0.01]), DARK, False)]),
    ] + spokes)


# --- one cycle -------------------------------------------------------------------------------------------

def wheel_collider(c, index):
    travel = c["travel"][index]
    return {"type": "WheelCollider", "fields": {
        "center": [0, 0, 0],
        "radius": WHEEL_RADIUS,
        "suspensionDistance": travel,
        "suspensionSpring": {"spring": c["spring"][index], "damper": c["damper"][index], "targetPosition": 0.5},
        "forceAppPointDistance": COMMON["forceAppPointDistance"],
        "mass": COMMON["wheelMass"],
        "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1, "asymptoteSlip": 0.8, "asymptoteValue": 0.8,
                            "stiffness": 1},
        "sidewaysFriction": {"extremumSlip": 0.2, "extremumValue": 1, "asymptoteSlip": 0.5, "asymptoteValue": 0.75,
                             "stiffness": 1},
    }}


def wheel_nodes(c):
    """The wheel nodes sit where the wheel centre rests (radius + half the travel up). The rear
    node is set 1/0.95 higher because start-up lowers it to 0.95 of itself; its visual wheel is
    set a quarter of the travel higher because start-up lowers that too."""
    front_travel, rear_travel = c["travel"]
    front_y = WHEEL_RADIUS + front_travel / 2
    rear_y = (WHEEL_RADIUS + rear_travel / 2) / 0.95
    front = obj("coll_front_wheel", [0, front_y, FRONT_Z], components=[wheel_collider(c, 0)], children=[
        {"prefab": "BikeWheel", "name": "mesh_front_wheel", "pose": {"position": r([0, -front_travel / 2, 0])}}])
    rear = obj("coll_rear_wheel", [0, rear_y, REAR_Z], components=[wheel_collider(c, 1)], children=[
        {"prefab": "BikeWheel", "name": "mesh_rear_wheel", "pose": {"position": r([0, -rear_travel / 4, 0])}}])
    return front, rear


def handlebar(c):
    """At the front wheel node, so the fork legs' local y is the visual wheel's local y."""
    colour = c["colour"]
    rest = -c["travel"][0] / 2
    crown = rest + WHEEL_RADIUS + 0.07
    legs = [obj("leg_" + side, [x, 0.14, 0], components=[renderer(box([0.03, 0.28, 0.03]), DARK)])
            for side, x in (("left", -0.06), ("right", 0.06))]
    fork_down = obj("fork_down", [0, rest, 0], children=legs + [
        obj("axle", rotation=[0, 0, 90], components=[renderer(cylinder(0.012, 0.14), STEEL)])])
    stanchions = [obj("stanchion_" + side, [x, rest + 0.26, 0], components=[renderer(cylinder(0.016, 0.24), STEEL)])
                  for side, x in (("left", -0.06), ("right", 0.06))]
    bar = [0, BAR[1], BAR[2]]
    children = [fork_down] + stanchions + [
        obj("crown", [0, crown, 0], components=[renderer(box([0.16, 0.04, 0.05]), colour)]),
        obj("steerer", [0, (crown + 0.56) / 2, 0], components=[renderer(cylinder(0.018, 0.56 - crown), DARK)]),
        tube("stem", [0, 0.56, 0], bar, 0.035, DARK),
        obj("bar", bar, [0, 0, 90], [renderer(cylinder(0.013, 2 * GRIP_HALF_WIDTH + 0.08), DARK)]),
        obj("grip_left", [-GRIP_HALF_WIDTH, bar[1], bar[2]], rotation=[0, 0, 90],
            components=[renderer(cylinder(0.018, 0.1), RUBBER)]),
        obj("grip_right", [GRIP_HALF_WIDTH, bar[1], bar[2]], rotation=[0, 0, 90],
            components=[renderer(cylinder(0.018, 0.1), RUBBER)]),
        # The rider's wrists, just above the grips, square to the cycle.
        obj("hand_target_left", [-GRIP_HALF_WIDTH, bar[1] + HAND_ABOVE_GRIP, bar[2]]),
        obj("hand_target_right", [GRIP_HALF_WIDTH, bar[1] + HAND_ABOVE_GRIP, bar[2]]),
    ]
    return obj("handlebar", [0, WHEEL_RADIUS + c["travel"][0] / 2, FRONT_Z], children=children)


def rear_axle_rest(c):
    return [0, WHEEL_RADIUS, REAR_Z]


def frame(c):
    colour = c["colour"]
    parts = [
        tube("top_tube", HEAD_TOP, SEAT_CLUSTER, 0.045, colour),
        tube("down_tube", HEAD_BOTTOM, BB, 0.05, colour),
        tube("seat_tube", BB, SEAT_CLUSTER, 0.045, colour),
        tube("head_tube", HEAD_BOTTOM, HEAD_TOP, 0.06, colour),
        tube("seat_post", SEAT_CLUSTER, [0, SADDLE_TOP[1] - 0.03, SADDLE_TOP[2] - 0.01], 0.03, STEEL),
        obj("saddle", [0, SADDLE_TOP[1] - 0.02, SADDLE_TOP[2] + 0.02], components=[renderer(box([0.15, 0.05, 0.27]), SADDLE)]),
        obj("bottom_bracket", BB, [0, 0, 90], [renderer(cylinder(0.03, 0.09), DARK)]),
    ]
    if c["suspension"] == "rigid":
        axle = rear_axle_rest(c)
        for side, x in (("left", -0.055), ("right", 0.055)):
            parts.append(tube("chain_stay_" + side, [x, BB[1], BB[2]], [x, axle[1], axle[2]], 0.025, colour))
            parts.append(tube("seat_stay_" + side, [x, SEAT_CLUSTER[1] - 0.04, SEAT_CLUSTER[2]], [x, axle[1], axle[2]],
                              0.022, colour))
    return obj("frame", children=parts)


def swing_arm_pose(c):
    """Pivot and rest angle of the swing arm: at rest the visual rear wheel sits `travel / 2` below
    its node, so the code turns the arm to 100 * (-travel / 2) - 8 degrees; the pivot is put where
    an arm of SWING_ARM_LENGTH at that angle reaches the rear axle."""
    angle = 100 * (-c["travel"][1] / 2) - 8
    axle = rear_axle_rest(c)
    # The arm points back (-Z) from the pivot; at `angle` its end is the pivot plus this offset.
    end = rotate_x([0, 0, -SWING_ARM_LENGTH], angle)
    pivot = sub(axle, end)
    return pivot, angle


SHOCK_FRAME_MOUNT = [0, 0.78, 0.1]
SHOCK_ARM_MOUNT = [0, 0.17, -0.24]   # on the swing arm, in its own frame


def swing_arm(c):
    colour = c["colour"]
    pivot, angle = swing_arm_pose(c)
    children = [obj("pivot", rotation=[0, 0, 90], components=[renderer(cylinder(0.03, 0.12), DARK)])]
    for side, x in (("left", -0.055), ("right", 0.055)):
        children.append(tube("chain_stay_" + side, [x, 0, 0], [x, 0, -SWING_ARM_LENGTH], 0.03, colour))
        children.append(tube("seat_stay_" + side, [x, SHOCK_ARM_MOUNT[1], SHOCK_ARM_MOUNT[2]],
                             [x, 0, -SWING_ARM_LENGTH], 0.024, colour))
        children.append(tube("brace_" + side, [x, 0, -0.1], [x, SHOCK_ARM_MOUNT[1], SHOCK_ARM_MOUNT[2]], 0.024, colour))
    children.append(obj("shock_mount", SHOCK_ARM_MOUNT, [0, 0, 90], [renderer(cylinder(0.015, 0.13), DARK)]))
    return obj("swing_arm", pivot, [angle, 0, 0], children=children)


def shock(c):
    """The shock body points at the arm's mount (rear_suspensionAmmo turns it every frame); the
    spring's own Y runs along the shock, as the component squashes that axis."""
    pivot, angle = swing_arm_pose(c)
    mount = [a + b for a, b in zip(pivot, rotate_x(SHOCK_ARM_MOUNT, angle))]
    d = sub(mount, SHOCK_FRAME_MOUNT)
    length = math.sqrt(sum(x * x for x in d))
    pitch = -math.degrees(math.atan2(d[1], d[2]))
    return obj("shock", SHOCK_FRAME_MOUNT, [pitch, 0, 0], components=[
        {"type": "rear_suspensionAmmo", "fields": {
            "target": "@swing_arm/shock_mount", "ammoSpring": "@shock/spring", "pendulumAngle": "@swing_arm"}}],
        children=[
            obj("body", [0, 0, length * 0.3], components=[renderer(box([0.035, 0.035, length * 0.6]), DARK)]),
            obj("spring", [0, 0, length * 0.68], [90, 0, 0], [renderer(cylinder(0.03, length * 0.5), [0.95, 0.6, 0.1, 1])]),
        ])


def crank(c):
    """Turns about its own X (the pedal axle). The right pedal is mirrored (turned 180 about Y), so
    that turning it by the crank's angle about its own X keeps it level; its foot target turns
    back, so both feet are aimed forward."""
    arm_down = obj("crank_right", [0.08, -CRANK_LENGTH / 2, 0], components=[renderer(box([0.02, CRANK_LENGTH + 0.03, 0.03]), STEEL)])
    arm_up = obj("crank_left", [-0.08, CRANK_LENGTH / 2, 0], components=[renderer(box([0.02, CRANK_LENGTH + 0.03, 0.03]), STEEL)])
    ring = obj("chainring", [0.05, 0, 0], [0, 0, 90], [renderer(torus(0.09, 0.008, 20), STEEL)])
    pedal_mesh = [renderer(box([0.09, 0.02, 0.07]), DARK)]
    # The foot targets are the rider's ankles: above the pedal and behind it, so the ball of the
    # foot stands on the pedal (the right pedal's frame is turned round, hence its +Z).
    pedal_right = obj("pedal_right", [0.13, -CRANK_LENGTH, 0], [0, 180, 0], pedal_mesh,
                      children=[obj("foot_target_right", [0, ANKLE_ABOVE_PEDAL, ANKLE_BEHIND_PEDAL], [0, 180, 0])])
    pedal_left = obj("pedal_left", [-0.13, CRANK_LENGTH, 0], None, pedal_mesh,
                     children=[obj("foot_target_left", [0, ANKLE_ABOVE_PEDAL, -ANKLE_BEHIND_PEDAL])])
    stunts = {"type": "pedalControls", "fields": {
        "pedalLeft": "@bicycle_pedals/pedal_left", "pedalRight": "@bicycle_pedals/pedal_right",
        "CoM": "@CoM", "veloMan": "@char_anim", "stuntBike": "@"}}
    return obj("bicycle_pedals", BB, components=[stunts], children=[arm_down, arm_up, ring, pedal_right, pedal_left])


def rider():
    """The rider prefab on the saddle, its hands and feet pinned to this cycle's targets."""
    return {"prefab": "char_anim", "pose": {"position": r(SADDLE_TOP)}, "overrides": {".": {"components": {
        "biker_logic_rigmo": {"fields": {
            "bikeRideOn": "@",
            "IK_rightHandTarget": "@handlebar/hand_target_right",
            "IK_leftHandTarget": "@handlebar/hand_target_left",
            "IK_rightLegTarget": "@bicycle_pedals/pedal_right/foot_target_right",
            "IK_leftLegTarget": "@bicycle_pedals/pedal_left/foot_target_left"}}}}}}


def placed(node, lift, origin_z, scale):
    """A direct child of the root, drawn from the ground, placed under a root `lift` above it with
    its origin at `origin_z` of the layout, in the root's units (`scale` metres). The child is
    scaled back by 1 / scale, so everything under it is in metres. The rear wheel node is set so
    that start-up's lowering (to 0.95 of its height) leaves it where the layout has it. The
    centre-of-mass marker holds the rules' numbers as they stand."""
    if node.get("name") == "CoM":
        return node
    pose = node.setdefault("pose", {})
    x, y, z = pose.get("position", [0, 0, 0])
    if node.get("name") == "coll_rear_wheel":
        y = (y * 0.95 - lift) / scale / 0.95
    else:
        y = (y - lift) / scale
    z = (z - origin_z) / scale
    out = {}
    if any(abs(a) > 1e-9 for a in (x, y, z)):
        out["position"] = r([x / scale, y, z], 6 if scale != 1 else 4)
    if "rotation" in pose:
        out["rotation"] = pose["rotation"]
    if scale != 1:
        out["scale"] = r([1 / scale] * 3, 6)
    if out:
        node["pose"] = out
    else:
        del node["pose"]
    return node


def cycle(c, lift=ROOT_HEIGHT, origin_z=None, scale=ROOT_SCALE):
    if origin_z is None:
        origin_z = REAR_Z + c["ahead"]
    front, rear = wheel_nodes(c)
    full = c["suspension"] == "full"
    fields = {
        "coll_frontWheel": "@coll_front_wheel#WheelCollider",
        "coll_rearWheel": "@coll_rear_wheel#WheelCollider",
        "meshFrontWheel": "@coll_front_wheel/mesh_front_wheel",
        "meshRearWheel": "@coll_rear_wheel/mesh_rear_wheel",
        "crashAngle01": COMMON["crashAngle01"], "crashAngle02": COMMON["crashAngle02"],
        "crashAngle03": COMMON["crashAngle03"], "crashAngle04": COMMON["crashAngle04"],
        "CoM": "@CoM",
        "normalCoM": COMMON["normalCoM"],
        "CoMWhenCrahsed": COMMON["CoMWhenCrahsed"],
        "overTheBarsAt": COMMON["overTheBarsAt"],
        "leanKeepsFullPedalShift": COMMON["leanKeepsFullPedalShift"],
        "rearPendulumn": "@swing_arm" if full else None,
        "steeringWheel": "@handlebar",
        "suspensionFront_down": "@handlebar/fork_down",
        "frontBrakePower": c["brake"],
        "LegsPower": c["legs"],
        "airRes": c["airRes"],
        "steerangle": COMMON["steerangle"],
    }
    children = [
        obj("Trigger", components=[{"type": "BoxCollider", "fields": {
            "size": [0.45, 1.3, 1.7], "center": [0, 0.8, 0], "isTrigger": True}}], layer=TRIGGER_LAYER),
        obj("RiderHull", [0, 1.35, -0.12], components=[
            {"type": "BoxCollider", "fields": {"size": [0.4, 0.7, 0.36]}},
            {"type": "riderHull", "fields": {"riderBody": "@char_anim/root/Hips"}}]),
        obj("CoM", [0, COMMON["normalCoM"], 0]),
        front, rear, handlebar(c), frame(c),
    ]
    if full:
        children += [swing_arm(c), shock(c)]
    children += [crank(c), rider()]
    children = [placed(ch, lift, origin_z, scale) for ch in children]
    about = ("%s: %s, %s. Generated by tools/cycles/make_cycles.py; edit the table there."
             % (c["name"], "full suspension (swing arm and rear shock)" if full else "rigid frame",
                "%d kg with the rider" % c["mass"]))
    return {
        "//": about,
        "name": "rigid_bike",
        "tag": "Player",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": c["mass"], "isKinematic": True,
                                             "inertiaTensor": r([c["mass"] * k for k in COMMON["inertiaPerKg"]], 2)}},
            {"type": "BoxCollider", "fields": {"size": r([0.2 / scale, 0.3 / scale, 0.9 / scale], 6),
                                               "center": r([0, (0.74 - lift) / scale, -origin_z / scale], 6)}},
            {"type": "bicycle_code", "fields": fields},
            {"type": "TireGripHandler"},
            {"type": "bike_sound"},
            {"type": "skidMarks"},
            {"type": "CycleManager"},
        ],
        "children": children,
    } | ({"pose": {"scale": r([scale] * 3, 6)}} if scale != 1 else {})


# --- the garage's display models ---------------------------------------------------------------------

# What only the ride needs: the trigger box, the rider's hull, the centre-of-mass marker and the
# rider (the garage shows the cycle alone).
RIDE_ONLY_NODES = {"Trigger", "RiderHull", "CoM", "hand_target_left", "hand_target_right",
                   "foot_target_left", "foot_target_right"}


def display_only(node):
    """A copy of a cycle node with meshes and materials only: every other component, the
    ride-only nodes and the rider are left out."""
    out = {k: v for k, v in node.items() if k not in ("components", "children", "tag", "layer", "//")}
    renderers = [c for c in node.get("components", []) if c["type"] == "MeshRenderer"]
    if renderers:
        out["components"] = renderers
    children = [display_only(ch) for ch in node.get("children", [])
                if ch.get("name") not in RIDE_ONLY_NODES and ch.get("prefab") != "char_anim"]
    if children:
        out["children"] = children
    return out


def showroom_name(c):
    return "Showroom" + c["name"]


def showroom_cycle(c):
    """The garage's model of a cycle: the same frame, wheels and parts, nothing that rides."""
    model = display_only(cycle(c, lift=0, origin_z=0, scale=1))  # stands on its origin, unscaled
    model["name"] = showroom_name(c)
    return {"//": "%s as the garage shows it (meshes only). Generated by tools/cycles/make_cycles.py." % c["name"],
            **model}


def dump(value, indent):
    """Two-space JSON; lists of numbers and small objects stay on one line, so diffs stay short."""
    flat = json.dumps(value)
    if not isinstance(value, (dict, list)) or (len(flat) <= 90 and not any(
            isinstance(v, (dict, list)) and len(json.dumps(v)) > 40 for v in (value.values() if isinstance(value, dict) else value))):
        return flat
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (inner, json.dumps(k), dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    return "[\n" + ",\n".join(inner + dump(v, indent + 1) for v in value) + "\n" + pad + "]"


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(data, 0) + "\n")


def main():
    write_json(os.path.join(PREFABS, "BikeWheel.json"), bike_wheel())
    for c in CYCLES:
        write_json(os.path.join(PREFABS, c["name"] + ".json"), cycle(c))
        write_json(os.path.join(PREFABS, showroom_name(c) + ".json"), showroom_cycle(c))


if __name__ == "__main__":
    main()
