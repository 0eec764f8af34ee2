"""Levels 11 to 25: each its own winding road, driven by the play scripts' autopilot along its
"Route", with bales beside it, a bridge, narrow gates or a village on its straighter stretches,
and snow land from level 18 on (and on 12 and 15)."""
import math
import random

from .flakes import FLAKE_BARN
from .scenery import bridge, clear_of, narrow_gate, spaced_spot, tree, village_row
from .shapes import box, mat
from .tasks import finish_gate, marker_chain
from .ui import driving_ui
from .level_vehicles import level_vehicle
from .world import level_weather, vehicle_instance, world_basics

WINDING_LEVELS = range(11, 26)


def is_winter(n):
    return n >= 18 or n in (12, 15)


WINTER_LEVELS = [n for n in WINDING_LEVELS if is_winter(n)]

# What gives each level something of its own, placed on the straighter stretches of its road.
WINDING_FEATURES = {11: "bridge lake", 12: "village forest", 13: "forest gates lake", 14: "bridge forest",
                    15: "lake village", 16: "gates bridge", 17: "forest village lake", 18: "gates forest",
                    19: "bridge lake", 20: "forest gates", 21: "village gates", 22: "bridge gates",
                    23: "lake gates forest", 24: "bridge village", 25: "bridge gates village"}


def straight_stretches(path, count, first=6):
    """`count` indices of the winding road where it runs straightest, spread along it."""
    n = len(path)
    def bend(i):
        return abs(path[min(n - 1, i + 3)][2] - path[max(0, i - 3)][2])
    picks = []
    span = (n - first - 6) / count
    for k in range(count):
        lo, hi = int(first + span * k), int(first + span * (k + 1))
        picks.append(min(range(lo, max(lo + 1, hi)), key=bend))
    return picks


def winding_level_features(n, path, width, rnd, road_bales):
    """Level n's bridge, narrow gates and village, on the straighter stretches of its road; the
    road's own bales that would stand in them are taken away."""
    kinds = WINDING_FEATURES.get(n, "").split()
    spots = straight_stretches(path, 3)
    out = []
    for kind, i in zip(kinds, spots):
        x, z, h = path[i]
        yaw = math.degrees(h)
        if kind == "bridge":
            out.append(bridge("Bridge", x, z, yaw, width))
        elif kind == "gates":
            gap = max(4.2, width - 1.8 - 0.04 * (n - 10))
            a, b = path[i], path[min(len(path) - 1, i + 2)]
            out.append(narrow_gate("NarrowGate1", a[0], a[1], math.degrees(a[2]), gap))
            out.append(narrow_gate("NarrowGate2", b[0], b[1], math.degrees(b[2]), gap))
        elif kind == "village":
            trees = [(o["position"][0], o["position"][2]) for o in walk(out) if o.get("name", "").startswith("Tree")]
            out.append(village_row("Village", path[max(0, i - 3):i + 4], width / 2 + 9.0, rnd, keep_clear=trees))
        elif kind == "lake":
            out.append(lake_beside("Lake", x, z, h, width / 2 + 14.0, rnd))
        elif kind == "forest":
            houses = [(o["position"][0], o["position"][2]) for o in walk(out) if o.get("name", "").startswith("House")]
            houses += [(x + dx, z + dz) for x, z in houses[:] for dx, dz in ((3, 0), (-3, 0), (0, 3), (0, -3))]
            out.append(forest_road("Forest", path[max(0, i - 4):i + 5], width, rnd, houses, winter=is_winter(n)))
    placed = [o["position"] for o in walk(out) if o.get("tag") == "kaza"]
    road_bales[:] = [b for b in road_bales if all(math.hypot(b["position"][0] - p[0], b["position"][2] - p[2]) > 2.6
                                                  for p in placed)]
    return out


def lake_beside(name, x, z, h, distance, rnd):
    """A lake by the road at (x, z, heading h), `distance` from its middle to one side, with reeds
    along its shore."""
    side = rnd.choice((-1, 1))
    lx, lz = x + side * distance * math.cos(h), z - side * distance * math.sin(h)
    reeds = [box("Reed%d" % k, [side * -9.5, 0.6, -16 + 8 * k], [0.3, 1.2, 0.3], "leaves") for k in range(5)]
    return {"name": name, "position": [lx, 0, lz], "rotation": [0, math.degrees(h), 0], "children": [
        # Over a creek that may pass under it, below the road's pieces.
        box("Water", [0, 0.013, 0], [18, 0.006, 40], "water", casts=False), *reeds]}


def forest_road(name, points, width, rnd, taken, winter=False):
    """Two rows of trees on each side of the road along `points` (x, z, heading): a stretch through
    a wood; no tree within 6 m of another or of the points `taken` (x, z: houses), which the
    trees join."""
    trees = []
    for k, (x, z, h) in enumerate(points):
        for side in (-1, 1):
            for row, d in enumerate((width / 2 + 6.0, width / 2 + 13.0)):
                d = side * (d + rnd.uniform(-0.8, 0.8))
                tx, tz = x + d * math.cos(h), z - d * math.sin(h)
                if not clear_of(tx, tz, taken, 6.5):
                    continue
                taken.append((tx, tz))
                trees.append(tree("Tree%d%s%d" % (k, "L" if side < 0 else "R", row), tx, tz, rnd, winter))
    return {"name": name, "children": trees}


def walk(objects):
    """Every object of the list and below it, with its position made world-wide (parents only
    move and turn about y)."""
    for o in objects:
        yield o
        if "children" in o:
            px, _, pz = o.get("position", [0, 0, 0])
            yaw = math.radians(o.get("rotation", [0, 0, 0])[1])
            for c in walk(o["children"]):
                if c is not None and "position" in c:
                    x, y, z = c["position"]
                    c = dict(c, position=[px + x * math.cos(yaw) + z * math.sin(yaw), y,
                                          pz - x * math.sin(yaw) + z * math.cos(yaw)])
                yield c


def winding_path(length, rnd, wildness):
    """Points every 8 m of a road that starts along +z at x = 0 and then bends left and right in
    arcs of at least 60 m radius; (x, z, heading in radians)."""
    pts = [(0.0, 0.0, 0.0)]
    x = z = h = 0.0
    travelled = 0.0
    curvature = 0.0
    next_change = 40.0
    while travelled < length:
        if travelled >= next_change:
            curvature = rnd.choice((-1, 1)) * rnd.uniform(0.3, 1.0) * wildness / 60.0
            # Keep the road heading roughly forwards.
            if abs(h) > 0.7:
                curvature = -abs(curvature) if h > 0 else abs(curvature)
            next_change += rnd.uniform(50, 90)
        h += curvature * 8.0
        x += 8.0 * math.sin(h)
        z += 8.0 * math.cos(h)
        travelled += 8.0
        pts.append((x, z, h))
    return pts


def winding_level(n):
    rnd = random.Random(n)
    winter = is_winter(n)
    length = 240 + 15 * (n - 10)
    wildness = min(1.0, 0.35 + 0.05 * (n - 10))
    path = winding_path(length, rnd, wildness)
    ground, road = ("snow", "ice_road") if winter else ("grass", "road")
    width = 7.5 - 0.08 * (n - 10)
    prefab, overrides = level_vehicle(n)
    objects = world_basics(vehicle_instance(at=[0, 1.0, 5], prefab=prefab, overrides=overrides), winter=winter)
    xs = [p[0] for p in path]
    zs = [p[1] for p in path]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    span = [max(xs) - min(xs) + 200, 1, max(zs) - min(zs) + 200]
    objects.append({"name": "Ground", "position": [cx, -0.5, cz], "components": [
        {"type": "BoxCollider", "size": span, "layer": "Ground"},
        {"type": "MeshRenderer", "primitive": "box", "size": span, "materials": [mat(ground)], "castShadows": False}]})
    road_parts = []
    for i in range(len(path) - 1):
        (x0, z0, _), (x1, z1, _) = path[i], path[i + 1]
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        # Every other piece a little higher where they overlap, enough for the depth to tell.
        road_parts.append(box("Piece%d" % i, [(x0 + x1) / 2, 0.01 + 0.008 * (i % 2), (z0 + z1) / 2], [width, 0.02, 8.6], road,
                              rot=[0, yaw, 0], casts=False))
    objects.append({"name": "Road", "children": road_parts})
    gap = max(2, 4 - (n - 10) // 6)  # bales every `gap` points of 8 m
    offset = width / 2 + max(1.4, 2.2 - 0.05 * (n - 10))
    bale_items = []
    for i in range(3, len(path) - 2, gap):
        x, z, h = path[i]
        for side in (-1, 1):
            bx, bz = x + side * offset * math.cos(h), z - side * offset * math.sin(h)
            bale_items.append({"name": "HayBale%d%s" % (i, "L" if side < 0 else "R"), "tag": "kaza",
                               "position": [bx, 0.7, bz], "rotation": [90, math.degrees(h), 0],
                               "components": [{"type": "BoxCollider", "triggerVolume": True, "size": [1.4, 1.8, 1.4]},
                                              {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.7,
                                               "height": 1.8, "segments": 14, "materials": [mat("hay")]}]})
    objects.append({"name": "Obstacles", "children": bale_items})
    features = winding_level_features(n, path, width, rnd, bale_items)
    objects += features
    # Trees apart, and off the houses and the gates' bales.
    taken = [(o["position"][0], o["position"][2]) for o in walk(features)
             if o.get("name", "").startswith(("House", "Tree")) or o.get("name") == "Water"]
    gates = [(o["position"][0], o["position"][2]) for o in walk(features) if o.get("name", "").startswith("Bale")]
    taken += gates
    if winter:  # the snowfall's barn (tools/levels/flakes.py) stands there too
        taken += [(FLAKE_BARN[0] + dx, FLAKE_BARN[1]) for dx in (-5, 0, 5)]
    scenery = []
    for i in range(24):
        def draw():
            x, z, h = path[rnd.randrange(len(path))]
            side = rnd.choice((-1, 1))
            d = rnd.uniform(14, 45)
            return x + side * d * math.cos(h), z - side * d * math.sin(h)
        tx, tz = spaced_spot(draw, taken, 8.0)
        scenery.append(tree("Tree%d" % i, tx, tz, rnd, winter))
    objects.append({"name": "Scenery", "children": scenery})
    route = [{"name": "Point%d" % i, "position": [x, 0.5, z]} for i, (x, z, _) in enumerate(path) if i % 2 == 0 and i > 0]
    fx, fz, fh = path[-1]
    route.append({"name": "End", "position": [fx, 0.5, fz]})
    objects.append({"name": "Route", "children": route})
    if n % 3 == 0:
        chain = marker_chain("Marker", [0] * 3)
        for k, m in enumerate(chain):
            j = min(len(path) - 3, 8 + 10 * k)
            while j < len(path) - 3 and not clear_of(path[j][0], path[j][1], gates, 6.0):
                j += 1  # a marker's cones would stand in a gate's bales
            x, z, h = path[j]
            m["position"] = [x, 1.5, z]
            m["rotation"] = [0, math.degrees(h), 0]
        objects += chain
    gate = finish_gate(n, 0)
    gate["position"] = [fx, 1.5, fz]
    gate["rotation"] = [0, math.degrees(fh), 0]
    objects.append(gate)
    objects += driving_ui()
    level_weather(objects, n)
    return {"comment": "Level %d%s: a winding road; written by tools/make_levels.py." % (n, " (winter)" if winter else ""),
            "objects": objects}
