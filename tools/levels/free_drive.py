"""The four free-drive scenes, one per free vehicle, each its own place round the same loop track
with two ramps and a village off its west bend, and no finish: a snowy field of hay bales to
weave through, a lake at dusk, a village square, and an orchard in the fog."""
import math
import random
import zlib

from .scenery import house, ramp, road_strip, spaced_spot, tree
from .shapes import box, mat, rounded
from .ui import driving_ui
from .vehicles import FREE_VEHICLES, vehicle_prefab_path
from .world import place_weather, vehicle_instance, world_basics

# The free drives start on the loop track's east straight, heading north (+z).
LOOP_RADIUS = 40.0
FREE_DRIVE_START = (LOOP_RADIUS, 1.0, -20.0)
LOOP_STRAIGHT = 60.0  # half length of each straight


def loop_track_path():
    """The loop track's centre line, points (x, z) about 7 m apart, anticlockwise from the east
    straight's south end: two straights along z at x = +-LOOP_RADIUS joined by half circles."""
    pts = []
    r, h = LOOP_RADIUS, LOOP_STRAIGHT
    for i in range(18):
        pts.append((r, -h + 2 * h * i / 18))
    for i in range(18):
        a = math.pi * i / 18
        pts.append((r * math.cos(a), h + r * math.sin(a)))
    for i in range(18):
        pts.append((-r, h - 2 * h * i / 18))
    for i in range(18):
        a = math.pi + math.pi * i / 18
        pts.append((r * math.cos(a), -h + r * math.sin(a)))
    return pts


def free_drive_grounds(rnd, winter=False, place="bales"):
    """What the free drives offer: a loop track with two ramps on its straights, a village with a
    main street off the west bend, and inside the loop the `place` (inner_place()); `winter` lays
    it all under snow."""
    ground, road = ("snow", "ice_road") if winter else ("grass", "road")
    out = [{"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [600, 1, 600], "layer": "Ground"},
        {"type": "MeshRenderer", "primitive": "box", "size": [600, 1, 600], "materials": [mat(ground)],
         "castShadows": False}]}]
    path = loop_track_path()
    out.append(road_strip("LoopTrack", path, 10.0, road))
    kerbs = []
    for i, (x, z) in enumerate(path):
        if i % 3:
            continue
        for k, off in enumerate((-6.0, 6.0)):
            if abs(z) <= LOOP_STRAIGHT:
                kx, kz = x + (off if x > 0 else -off), z
            else:
                cz = LOOP_STRAIGHT if z > 0 else -LOOP_STRAIGHT
                f = (LOOP_RADIUS + off) / LOOP_RADIUS
                kx, kz = x * f, cz + (z - cz) * f
            kerbs.append(box("Tyre%d%s" % (i, "IO"[k]), rounded([kx, 0.3, kz]), [0.7, 0.6, 0.7],
                             "vehicle_red" if (i // 3) % 2 else "white"))
    out.append({"name": "TrackMarkers", "children": kerbs})
    # Once round the loop from the start, for the autopilot of play scripts (drive_along).
    start = next(i for i, (x, z) in enumerate(path) if x > 0 and z >= FREE_DRIVE_START[2]) + 2
    laps = [path[(start + k) % len(path)] for k in range(0, len(path), 3)]
    out.append({"name": "Route", "children": [{"name": "Point%d" % i, "position": rounded([x, 0.5, z])}
                                              for i, (x, z) in enumerate(laps)]})
    out.append({"name": "Ramps", "children": [ramp("RampEast", LOOP_RADIUS, 25, 0), ramp("RampWest", -LOOP_RADIUS, -25, 180)]})
    # The village: a street from the west bend out to the houses.
    # It starts clear of the loop's edge (each piece reaches 0.3 m past its ends).
    street = [(-LOOP_RADIUS - 5.4, 0.0), (-110.0, 0.0)]
    out.append(road_strip("VillageStreet", street, 8.0, road, closed=False))
    houses = []
    for i in range(6):
        for side in (-1, 1):
            houses.append(house("House%d%s" % (i, "S" if side < 0 else "N"), -60 - 9 * i, side * 10,
                                180 if side < 0 else 0, rnd))
    houses.append(box("Fountain", [-84, 0.5, 0], [3, 1, 3], "stone", extra=[{"type": "BoxCollider"}]))
    out.append({"name": "Village", "children": houses})
    out.append(inner_place(place, rnd))
    taken = []
    out.append({"name": "Scenery", "children": [
        tree("Tree%d" % i, *spaced_spot(lambda: tree_spot(rnd), taken), rnd, winter) for i in range(40)]})
    return out


def inner_place(place, rnd):
    """What lies inside the loop: "bales", "lake", "square" or "orchard"."""
    if place == "lake":
        reeds = [box("Reed%d" % i, rounded([side * 27.5, 0.6, z]), [0.3, 1.2, 0.3], "leaves")
                 for i, (side, z) in enumerate((s, z) for s in (-1, 1) for z in range(-40, 41, 16))]
        return {"name": "Lake", "children": [
            box("Water", [0, 0.004, 0], [52, 0.008, 100], "water", casts=False),
            box("Jetty", [0, 0.25, -47], [3, 0.5, 8], "wood"), *reeds]}
    if place == "square":
        houses = []
        for i, z in enumerate(range(-36, 37, 12)):
            for side in (-1, 1):
                houses.append(house("House%d%s" % (i, "W" if side < 0 else "E"), side * 24, z, 90 * side, rnd))
        lamps = [box("Lamp%d%s" % (i, "W" if side < 0 else "E"), [side * 16, 2.0, z], [0.3, 4, 0.3], "lamp")
                 for i, z in enumerate(range(-30, 31, 20)) for side in (-1, 1)]
        return {"name": "Square", "children": [
            box("Paving", [0, 0.006, 0], [30, 0.012, 84], "stone", casts=False),
            box("Fountain", [0, 0.5, 0], [4, 1, 4], "stone", extra=[{"type": "BoxCollider"}]),
            box("FountainWater", [0, 1.01, 0], [3.4, 0.02, 3.4], "water", casts=False), *houses, *lamps]}
    if place == "orchard":
        return {"name": "Orchard", "children": [tree("Row%dTree%d" % (i, j), x, z, rnd)
                                                for i, z in enumerate(range(-44, 45, 11))
                                                for j, x in enumerate(range(-22, 23, 11))]}
    field = []
    for i, z in enumerate(range(-45, 46, 9)):
        for j, x in enumerate(range(-24, 25, 8)):
            bx, bz = x + rnd.uniform(-1.5, 1.5) + (4 if i % 2 else 0), z + rnd.uniform(-1.5, 1.5)
            if abs(bx) > 28:
                continue
            field.append({"name": "Bale%d_%d" % (i, j), "position": rounded([bx, 0.7, bz]), "rotation": [90, 0, 0],
                          "components": [{"type": "BoxCollider", "size": [1.4, 1.8, 1.4]},
                                         {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.7,
                                          "height": 1.8, "segments": 20, "materials": [mat("hay")]}]})
    return {"name": "BaleField", "children": field}


def tree_spot(rnd):
    """A place for a tree clear of the track, the village and the bale field."""
    while True:
        x, z = rnd.uniform(-200, 200), rnd.uniform(-200, 200)
        if abs(x) < LOOP_RADIUS + 12 and abs(z) < LOOP_STRAIGHT + LOOP_RADIUS + 12:
            continue
        if -120 < x < -40 and abs(z) < 22:
            continue
        return x, z


# The free drive that lies under snow (its snow and flakes come with the winter scenes').
WINTER_FREE_DRIVE = "crysler"
# Each free drive's place inside the loop, and its weather.
FREE_DRIVE_PLACES = {"crysler": ("bales", None), "chiron": ("lake", "dusk"), "bmw": ("square", None),
                     "gtr": ("orchard", "fog")}


def vehicle_scene(name):
    v = FREE_VEHICLES[name]
    winter = name == WINTER_FREE_DRIVE
    rnd = random.Random(zlib.crc32(name.encode()))
    vehicle = vehicle_instance(at=FREE_DRIVE_START, prefab=vehicle_prefab_path(v["prefab"]), overrides={
        "": {"Rigidbody": {"mass": v["mass"]},
             "ArabaScript": {"motorGucu": v["motor"], "maksimumHiz": v["top"]}}})
    place, weather = FREE_DRIVE_PLACES[name]
    objects = world_basics(vehicle, winter=winter)
    objects += free_drive_grounds(rnd, winter, place)
    objects += driving_ui()
    place_weather(objects, weather)
    return {"comment": "Free drive with the %s; written by tools/make_levels.py." % name, "objects": objects}
