"""Course: lays a level out piece by piece along a riding line.

A cursor walks the line: position (x, z), heading (yaw degrees, 0 = +Z) and the height of the
road surface. Every piece adds static track objects, pickups and hazards, and the waypoints of
the line for the rider bot. Water always gets a checkpoint in front of it, and every checkpoint
has at least CHECKPOINT_RUN_UP metres of level road before the next climb: a cycle respawned
there starts from a standstill and has to be able to get up with ordinary pedalling.
"""
import math

from common import TRIGGER_LAYER, box, box_collider, comp, cylinder, heading_vectors, mesh, meshes, obj, pose, r

ROAD = 0.15          # height of the ordinary road surface (the ground is at 0)
ROAD_COLOUR = [0.42, 0.4, 0.38, 1]
RAMP_COLOUR = [0.75, 0.45, 0.2, 1]
PLATFORM_COLOUR = [0.55, 0.52, 0.5, 1]
BRIDGE_COLOUR = [0.6, 0.42, 0.25, 1]
RAIL_COLOUR = [0.35, 0.25, 0.15, 1]
GROUND_COLOUR = [0.36, 0.62, 0.28, 1]
WATER_TOP = 0.6      # water triggers reach this high; bridge decks stay above it
SLAB = 0.3           # thickness of ramps and thin road slabs
CHECKPOINT_RUN_UP = 12.0  # metres of level road from a checkpoint to the foot of the next climb


class Course:
    def __init__(self, name, width=6.0):
        self.name = name
        self.width = width
        self.x, self.z, self.heading, self.h = 0.0, 0.0, 0.0, ROAD
        self.track, self.water, self.checkpoints, self.coins, self.timers = [], [], [], [], []
        self.waypoints = []   # (x, y, z, hints)
        self.samples = []     # (x, z, half width, surface height) along the line
        self.pools = []       # (x, z, heading, width, length) of every water box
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

    def _slab(self, kind, length, width, colour, top, thickness=None):
        """A level block whose top is at `top`, from the cursor `length` forward."""
        thick = thickness if thickness is not None else max(SLAB, top)
        cx, cz = self._at(length / 2)
        size = [width, thick, length]
        self.track.append(obj(self._name(kind), pose([cx, top - thick / 2, cz], [0, self.heading, 0]),
                              [box_collider(size)] + meshes(mesh(box(size), colour))))

    def _coins(self, distance, count, h, lateral=0.0, start=0.25):
        if count <= 0:
            return
        for i in range(count):
            t = start + (1 - 2 * start) * (i / max(1, count - 1)) if count > 1 else 0.5
            x, z = self._at(distance * t, lateral)
            self.coins.append((x, h + 1.0, z))

    # --- pieces ----------------------------------------------------------------------------------
    def road(self, length, coins=0, lateral=0.0, speed=0):
        self._slab("Road", length, self.width, ROAD_COLOUR if self.h <= ROAD + 1e-6 else PLATFORM_COLOUR, self.h)
        self._coins(length, coins, self.h, lateral)
        self._sample(length)
        self._waypoints(length, self.h, self.h, targetSpeed=speed)
        self._advance(length)

    def turn(self, angle, radius, pool=False, speed=20):
        """An arc of straight pieces, 15 degrees or less each, overlapping at the joints.
        `pool` puts water on the outside of the bend (with a checkpoint before the bend)."""
        if pool:
            self.checkpoint()
        steps = max(1, int(math.ceil(abs(angle) / 15.0)))
        delta = angle / steps
        chord = 2 * radius * math.sin(math.radians(abs(delta)) / 2)
        overlap = self.width * math.tan(math.radians(abs(delta)) / 2) + 0.2
        mid_state = None
        for i in range(steps):
            self.heading += delta / 2
            if i == steps // 2:
                mid_state = (self.x, self.z, self.heading)
            cx, cz = self._at(chord / 2)
            size = [self.width, max(SLAB, self.h), chord + overlap]
            self.track.append(obj(self._name("Bend"), pose([cx, self.h - size[1] / 2, cz], [0, self.heading, 0]),
                                  [box_collider(size)] + meshes(mesh(box(size), ROAD_COLOUR))))
            self._sample(chord)
            self._waypoints(chord, self.h, self.h, spacing=4.0, targetSpeed=speed)
            self._advance(chord)
            self.heading += delta / 2
        if pool:
            x, z, heading = mid_state
            (fx, fz), (rx, rz) = heading_vectors(heading)
            outward = -1 if angle > 0 else 1          # the outside of a right bend is on the left
            pool_w, pool_len = 9.0, max(8.0, chord * steps * 0.7)
            offset = self.width / 2 + 1.2 + pool_w / 2
            px, pz = x + rx * offset * outward, z + rz * offset * outward
            self._water(px, pz, heading, pool_w, pool_len)

    def ramp(self, length, rise, coins=0, speed=0, kind="Ramp"):
        """A straight incline taking the road surface from its height to height + rise."""
        a = math.atan2(rise, length)
        plank = math.hypot(length, rise)
        (fx, fz), _ = heading_vectors(self.heading)
        mx, mz = self._at(length / 2)
        cy = self.h + rise / 2 - SLAB / 2 * math.cos(a)
        cx, cz = mx + fx * SLAB / 2 * math.sin(a), mz + fz * SLAB / 2 * math.sin(a)
        size = [self.width, SLAB, plank]
        name = self._name(kind)
        if rise > 0:
            self.climbs.append((self.length, name))
        self.track.append(obj(name, pose([cx, cy, cz], [-math.degrees(a), self.heading, 0]),
                              [box_collider(size)] + meshes(mesh(box(size), RAMP_COLOUR))))
        self._coins(length, coins, self.h + rise / 2)
        self._sample(length)
        self._waypoints(length, self.h, self.h + rise, spacing=3.0, targetSpeed=speed)
        self._advance(length)
        self.h += rise

    def platform(self, length, coins=0, speed=0):
        self._slab("Platform", length, self.width, PLATFORM_COLOUR, self.h)
        self._coins(length, coins, self.h)
        self._sample(length)
        self._waypoints(length, self.h, self.h, targetSpeed=speed)
        self._advance(length)

    def tabletop(self, up, height, table, down, coins=0):
        """A jump: kicker, flat table, landing. Ridden slowly it is just a hump."""
        self.ramp(up, height, speed=28, kind="Kicker")
        self.platform(table, coins=coins, speed=28)
        self.ramp(down, -height, speed=25, kind="Landing")

    def bridge(self, span, width, rails=False, ramp=4.0, deck=1.0, speed=16):
        """A river across the line, crossed by a deck of `width` at `deck` height. The water
        fills the river under the deck between the banks; a checkpoint stands before it."""
        self.checkpoint()
        self.road(CHECKPOINT_RUN_UP + 2.0, speed=speed)
        saved_width, self.width = self.width, width
        rise = deck - self.h
        self.ramp(ramp, rise, speed=speed, kind="BridgeRamp")
        start_x, start_z, heading = self.x, self.z, self.heading
        self._slab("Bridge", span, width, BRIDGE_COLOUR, deck, thickness=deck - WATER_TOP - 0.05)
        if rails:
            for side in (-1, 1):
                rx, rz = self._at(span / 2, side * (width / 2 + 0.1))
                size = [0.15, 0.9, span]
                self.track.append(obj(self._name("Rail"), pose([rx, deck + 0.45, rz], [0, heading, 0]),
                                      [box_collider(size)] + meshes(mesh(box(size), RAIL_COLOUR))))
        self._sample(span, half_width=width / 2)
        self._waypoints(span, deck, deck, spacing=3.0, targetSpeed=speed, brake=False)
        self.waypoints[-int(max(1, round(span / 3.0)))][3]["brake"] = True  # settle before the deck
        self._advance(span)
        self.ramp(ramp, -rise, speed=speed, kind="BridgeRamp")
        self.width = saved_width
        # the river: under the deck from bank to bank, wide to both sides
        (fx, fz), _ = heading_vectors(heading)
        cx, cz = start_x + fx * span / 2, start_z + fz * span / 2
        self._water(cx, cz, heading, 40.0, span - 0.6)

    def _water(self, x, z, heading, width, length):
        name = self._name("Water")
        self.water.append({"prefab": "Water", "name": name,
                           "pose": pose([x, WATER_TOP / 2, z], [0, heading, 0], [width, WATER_TOP, length])})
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
