"""Course: lays a level out piece by piece along a riding line.

A cursor walks the line: position (x, z), heading (yaw degrees, 0 = +Z) and the height of the
road surface. Every piece adds points to the road's centre line (with the width and the kind of
surface there), pickups and hazards, and the waypoints of the line for the rider bot. Water
always gets a checkpoint in front of it, and every checkpoint has at least CHECKPOINT_RUN_UP
metres of level road before the next climb: a cycle respawned there starts from a standstill and
has to be able to get up with ordinary pedalling. `road_objects` turns the centre line into continuous
"road" meshes with their colliders; terrain.py digs the water beds into the ground.
"""
import math

from common import comp, heading_vectors, mesh, meshes, obj, pose, r, box, box_collider

ROAD = 0.15          # height of the ordinary road surface (the ground is at 0)
WATER_LEVEL = -0.35  # water surfaces lie this far below the ground, in beds dug for them
WATER_BED = -1.4     # bottom of the beds
DECK = 0.7           # bridge decks
DECK_THICKNESS = 0.4
LINE_INSET = 0.35    # edge lines this far in from the road's edge
CHUNK = 400.0        # metres of road per mesh at most: the mesh comes in parts of 48 m the renderer
                     # culls one by one and draws in view as one call, so a stretch is one mesh
CHECKPOINT_RUN_UP = 12.0  # metres of level road from a checkpoint to the foot of the next climb


class Course:
    def __init__(self, name, width=6.0):
        self.name = name
        self.width = width
        self.x, self.z, self.heading, self.h = 0.0, 0.0, 0.0, ROAD
        self.water, self.checkpoints, self.coins, self.timers = [], [], [], []
        self.rails = []       # (x, z, heading, length, deck height) of bridge rails
        self.waypoints = []   # (x, y, z, hints)
        # centre line: x, y, z, width, kind; it starts 30 m behind the start so the camera
        # behind the cycle looks along the road, not at its end
        self.line = [(0.0, ROAD, -30.0, width, "road"), (0.0, ROAD, 0.0, width, "road")]
        self.samples = [(0.0, -30.0 + 2 * i, width / 2, ROAD) for i in range(15)]  # (x, z, half width, height)
        self.pools = []       # (x, z, heading, width, length) of every water body
        self.checkpoint_at = []  # distance along the line of every checkpoint
        self.climbs = []      # (distance along the line, name) of the foot of every rising ramp
        self.length = 0.0
        self.counter = {}

    # --- helpers ---------------------------------------------------------------------------------
    def _name(self, kind):
        n = self.counter.get(kind, 0)
        self.counter[kind] = n + 1
        return "%s%d" % (kind, n)

    def _at(self, forward, side=0.0):
        (fx, fz), (rx, rz) = heading_vectors(self.heading)
        return self.x + fx * forward + rx * side, self.z + fz * forward + rz * side

    def _advance(self, distance):
        self.x, self.z = self._at(distance)
        self.length += distance

    def _sample(self, distance, half_width=None):
        hw = half_width if half_width is not None else self.width / 2
        steps = max(1, int(distance / 2))
        for i in range(steps + 1):
            x, z = self._at(distance * i / steps)
            self.samples.append((x, z, hw, self.h))

    def _waypoints(self, distance, h0, h1, spacing=6.0, **hints):
        steps = max(1, int(math.ceil(distance / spacing - 1e-9)))
        for i in range(1, steps + 1):
            t = i / steps
            x, z = self._at(distance * t)
            self.waypoints.append((x, h0 + (h1 - h0) * t + 0.3, z, dict(hints)))

    def _line(self, distance, h0, h1, kind, spacing=3.0, width=None):
        """Centre-line points over a straight `distance` ahead, the surface going from h0 to h1."""
        steps = max(1, int(math.ceil(distance / spacing - 1e-9)))
        w = width if width is not None else self.width
        for i in range(1, steps + 1):
            t = i / steps
            x, z = self._at(distance * t)
            self.line.append((x, h0 + (h1 - h0) * t, z, w, kind))

    def _coins(self, distance, count, h, lateral=0.0, start=0.25):
        if count <= 0:
            return
        for i in range(count):
            t = start + (1 - 2 * start) * (i / max(1, count - 1)) if count > 1 else 0.5
            x, z = self._at(distance * t, lateral)
            self.coins.append((x, h + 1.0, z))

    # --- pieces ----------------------------------------------------------------------------------
    def road(self, length, coins=0, lateral=0.0, speed=0):
        self._line(length, self.h, self.h, "road", spacing=8.0)
        self._coins(length, coins, self.h, lateral)
        self._sample(length)
        self._waypoints(length, self.h, self.h, targetSpeed=speed)
        self._advance(length)

    def turn(self, angle, radius, pool=False, speed=20):
        """A smooth arc (a centre-line point every 5 degrees or less). `pool` puts water on the
        outside of the bend (with a checkpoint before the bend)."""
        if pool:
            self.checkpoint()
        steps = max(2, int(math.ceil(abs(angle) / 5.0)))
        delta = angle / steps
        chord = 2 * radius * math.sin(math.radians(abs(delta)) / 2)
        mid_state = None
        for i in range(steps):
            self.heading += delta / 2
            if i == steps // 2:
                mid_state = (self.x, self.z, self.heading)
            self._sample(chord)
            self._waypoints(chord, self.h, self.h, spacing=4.0, targetSpeed=speed)
            x, z = self._at(chord)
            self.line.append((x, self.h, z, self.width, "road"))
            self._advance(chord)
            self.heading += delta / 2
        arc = abs(math.radians(angle)) * radius
        if pool:
            x, z, heading = mid_state
            (fx, fz), (rx, rz) = heading_vectors(heading)
            outward = -1 if angle > 0 else 1          # the outside of a right bend is on the left
            pool_w, pool_len = 9.0, max(10.0, arc * 0.7)
            offset = self.width / 2 + 3.2 + pool_w / 2
            self._water(x + rx * offset * outward, z + rz * offset * outward, heading, pool_w, pool_len)

    def ramp(self, length, rise, coins=0, speed=0, kind="ramp"):
        """A straight incline taking the road surface from its height to height + rise."""
        if rise > 0:
            self.climbs.append((self.length, self._name("Climb")))
        self._line(length, self.h, self.h + rise, kind, spacing=1.0)
        self._coins(length, coins, self.h + rise / 2)
        self._sample(length)
        self._waypoints(length, self.h, self.h + rise, spacing=3.0, targetSpeed=speed)
        self._advance(length)
        self.h += rise

    def platform(self, length, coins=0, speed=0):
        self._line(length, self.h, self.h, "road", spacing=8.0)
        self._coins(length, coins, self.h)
        self._sample(length)
        self._waypoints(length, self.h, self.h, targetSpeed=speed)
        self._advance(length)

    def tabletop(self, up, height, table, down, coins=0):
        """A jump: kicker, flat table, landing. Ridden slowly it is just a hump."""
        self.ramp(up, height, speed=28, kind="jump")
        self._line(table, self.h, self.h, "jump", spacing=3.0)
        self._coins(table, coins, self.h)
        self._sample(table)
        self._waypoints(table, self.h, self.h, targetSpeed=28)
        self._advance(table)
        self.ramp(down, -height, speed=25, kind="jump")

    def bridge(self, span, width, rails=False, ramp=4.0, deck=DECK, speed=16):
        """A river across the line in a bed below the banks, crossed by a deck of `width` at
        `deck` height with ramps up and down; a checkpoint stands before it."""
        self.checkpoint()
        self.road(CHECKPOINT_RUN_UP + 2.0, speed=speed)
        saved_width, self.width = self.width, width
        rise = deck - self.h
        self.climbs.append((self.length, self._name("BridgeRamp")))
        self._line(ramp, self.h, deck, "deck", spacing=1.0, width=width)
        self._sample(ramp)
        self._waypoints(ramp, self.h, deck, spacing=3.0, targetSpeed=speed)
        self._advance(ramp)
        self.h = deck
        start_x, start_z, heading = self.x, self.z, self.heading
        self._line(span, deck, deck, "deck", spacing=3.0, width=width)
        if rails:
            for side in (-1, 1):
                rx, rz = self._at(span / 2, side * (width / 2 + 0.05))
                self.rails.append((rx, rz, heading, span, deck))
        self._sample(span, half_width=width / 2)
        self._waypoints(span, deck, deck, spacing=3.0, targetSpeed=speed, brake=False)
        self.waypoints[-int(max(1, round(span / 3.0)))][3]["brake"] = True  # settle before the deck
        self._advance(span)
        self._line(ramp, deck, deck - rise, "deck", spacing=1.0, width=width)
        self._sample(ramp)
        self._waypoints(ramp, deck, deck - rise, spacing=3.0, targetSpeed=speed)
        self._advance(ramp)
        self.h = deck - rise
        self.width = saved_width
        # the river: under the deck from bank to bank, running across the course
        (fx, fz), _ = heading_vectors(heading)
        cx, cz = start_x + fx * span / 2, start_z + fz * span / 2
        self._water(cx, cz, heading, 56.0, span - 1.0)

    def _water(self, x, z, heading, width, length):
        self.pools.append((x, z, heading, width, length))

    def checkpoint(self, ahead=2.0):
        x, z = self._at(ahead)
        self.checkpoints.append((x, self.h + 0.05, z, self.heading))
        self.checkpoint_at.append(self.length + ahead)

    def run_up_problems(self):
        """Checkpoints that stand closer than CHECKPOINT_RUN_UP to the foot of the next climb."""
        problems = []
        for i, at in enumerate(self.checkpoint_at):
            ahead = [(start - at, name) for start, name in self.climbs if start >= at - 0.5]
            if ahead:
                gap, name = min(ahead)
                if gap < CHECKPOINT_RUN_UP - 1e-6:
                    problems.append("checkpoint CP%d is %.1f m before %s (at least %.0f m of run-up)"
                                    % (i, gap, name, CHECKPOINT_RUN_UP))
        return problems

    def timer(self, ahead=3.0, lateral=0.0):
        x, z = self._at(ahead, lateral)
        self.timers.append((x, self.h + 1.0, z))


# --- turning the centre line into meshes -------------------------------------------------------------

def _directions(points):
    """Level right-of-travel vectors at each point, as the road mesh works them out."""
    out = []
    n = len(points)
    for i in range(n):
        a, b = points[max(0, i - 1)], points[min(n - 1, i + 1)]
        dx, dz = b[0] - a[0], b[2] - a[2]
        d = math.hypot(dx, dz) or 1.0
        out.append((dz / d, -dx / d))
    return out


def _straight_at(points, i):
    """True where the line runs straight through point i (a seam there stays invisible)."""
    if i <= 0 or i >= len(points) - 1:
        return True
    a, b, c = points[i - 1], points[i], points[i + 1]
    h1 = math.atan2(b[0] - a[0], b[2] - a[2])
    h2 = math.atan2(c[0] - b[0], c[2] - b[2])
    return abs(math.remainder(h1 - h2, 2 * math.pi)) < 1e-3


def chunks(line):
    """Splits the centre line into runs of one kind, long runs into pieces of about CHUNK metres
    split where the line is straight. Neighbouring runs share their end point."""
    out, start, run = [], 0, 0.0
    for i in range(1, len(line)):
        run += math.hypot(line[i][0] - line[i - 1][0], line[i][2] - line[i - 1][2])
        last = i == len(line) - 1
        kind_change = not last and line[i + 1][4] != line[i][4]
        if last or kind_change or (run >= CHUNK and _straight_at(line, i) and line[i + 1][4] == line[i][4]):
            out.append(line[start:i + 1])
            start, run = i, 0.0
    return out


def _kind_of(piece):
    return piece[-1][4]  # a point carries the kind of the stretch that ends at it


def _local(piece):
    """The piece's frame: origin at its first point on the ground, facing along its first
    stretch; and a function taking world (x, z) into it."""
    (x0, _, z0, _, _), (x1, _, z1, _, _) = piece[0], piece[1]
    heading = math.degrees(math.atan2(x1 - x0, z1 - z0))
    (fx, fz), (rx, rz) = heading_vectors(heading)
    return (x0, z0, heading), lambda x, z: ((x - x0) * rx + (z - z0) * rz, (x - x0) * fx + (z - z0) * fz)


def _bedding(course, name, piece):
    """Solid boxes a little under the road surface, one per stretch: a body pushed into the
    road's surface (a thrown rider's limbs) is pushed back out upwards instead of falling
    through the mesh, which has no inside. The wheels ride the mesh above them."""
    out = []
    for i in range(len(piece) - 1):
        (x0, y0, z0, w0, _), (x1, y1, z1, w1, _) = piece[i], piece[i + 1]
        length = math.hypot(x1 - x0, z1 - z0)
        if length < 1e-3:
            continue
        heading = math.degrees(math.atan2(x1 - x0, z1 - z0))
        pitch = -math.degrees(math.atan2(y1 - y0, length))
        size = [min(w0, w1) - 0.2, 0.6, length]
        top = (y0 + y1) / 2 - 0.015
        out.append(obj("%sBed%d" % (name, i), pose([(x0 + x1) / 2, top - 0.3, (z0 + z1) / 2], [pitch, heading, 0]),
                       [box_collider(size)]))
    return out


def road_objects(course, palette):
    """Track objects for the whole line: road, ramp, jump and deck meshes with their mesh
    colliders, each posed at its start facing along the course, white edge lines along the road,
    and the bridges' rails."""
    out = []
    for piece in chunks(course.line):
        kind = _kind_of(piece)
        deck = kind == "deck"
        (ox, oz, heading), local = _local(piece)
        points = []
        for (x, y, z, w, _) in piece:
            drop = DECK_THICKNESS if deck and y >= DECK - 1e-6 else y + 0.35
            lx, lz = local(x, z)
            points += [lx, y, lz, w, drop]
        shape = {"type": "road", "points": r(points), "slope": 0 if deck else 1.3}
        colour = palette["deck" if deck else "ramp" if kind == "jump" else kind]
        name = course._name({"road": "Road", "ramp": "Ramp", "jump": "Jump", "deck": "Bridge"}[kind])
        where = pose([ox, 0, oz], [0, heading, 0])
        # A road on the ground casts nothing anyone sees (its low banks' shadows fall on
        # themselves), yet its top would fill most of the sun's shadow map: ramps, jumps and
        # decks stand up and cast.
        casts = {} if kind != "road" else {"castShadows": False}
        out.append(obj(name, where, [comp("MeshCollider")] + meshes(mesh(shape, colour, **casts))))
        out += _bedding(course, name, piece)
        if kind == "road":
            rights = _directions(piece)
            for side in (-1, 1):
                line_points = []
                for (x, y, z, w, _), (rx, rz) in zip(piece, rights):
                    off = side * (w / 2 - LINE_INSET)
                    lx, lz = local(x + rx * off, z + rz * off)
                    line_points += [lx, y + 0.012, lz, 0.16, 0]
                out.append(obj(name + ("LineL" if side < 0 else "LineR"), where,
                               components=meshes(mesh({"type": "road", "points": r(line_points)}, palette["line"],
                                                      castShadows=False))))
    for (x, z, heading, length, deck) in course.rails:
        size = [0.12, 0.8, length]
        out.append(obj(course._name("Rail"), pose([x, deck + 0.4, z], [0, heading, 0]),
                       [box_collider(size)] + meshes(mesh(box(size), palette["rail"]))))
    return out
