"""Levels 1 to 10: one straight farm road (prefabs/worlds/FarmWorld.json) that every one of them
shares, with each level's own group of finish, tasks (wheat to load, fruit to fetch, markers)
and obstacles, shown when that level is selected."""
import random

from .scenery import bales, bridge, hump, narrow_gate, road_and_land, tree, village_row
from .shapes import box, mat
from .tasks import finish_gate, marker, marker_chain
from .ui import driving_ui, with_loading_readout
from .level_vehicles import level_vehicle
from .world import level_weather, vehicle_instance, world_basics

FARM_LENGTH = 460
FARM_LEVELS = range(1, 11)
FARM_WORLD = "prefabs/worlds/FarmWorld.json"


YARD_Z = 70  # the wheat loading yard's middle, and its half length
YARD_HALF = 12


BRIDGE_Z = 100  # level 2's
NARROW_GATE_ZS = (120, 260)  # levels 5 and 10


def finish_z(n):
    return 150 + 25 * n


def marker_zs(n):
    return [60 + 40 * i for i in range(3 + n % 3)] if n in (5, 6, 9, 10) else []


def group_of_level(n, rnd, farm_bales, farm_trees):
    """What level n adds to the shared farm: its finish, its tasks and a few obstacles of its own,
    its bales clear of the farm's own `farm_bales` and of its markers' cones and finish posts,
    its village clear of the farm's trees `farm_trees` (x, z)."""
    root = "Level%dObjects" % n
    finish = finish_gate(n, finish_z(n))
    children = [finish]
    if n in (3, 8, 4, 7):
        # The finish shows once the task is done: the last marker after the task brings it up.
        finish["active"] = False
    if n in (3, 8):  # wheat loading yard on the road
        children += [
            {"name": "LoadingYard", "tag": "yukleme", "position": [0, 1.5, 70], "components": [
                {"type": "BoxCollider", "triggerVolume": True, "size": [8, 3, 24]}], "children": [
                box("Floor", [0, -1.48, 0], [8, 0.03, 24], "loading_zone")]},
            box("WheatHeap", [6.5, 0.8, 70], [3, 1.6, 6], "wheat"),
            # The filling hopper stands on two posts near the yard's start, where a pickup coming in
            # stops; the wheat pours from it.
            {"name": "Hopper", "position": [2.5, 0, YARD_Z - 9], "children": [
                box("PostFront", [0, 2.3, 0.7], [0.2, 4.6, 0.2], "wood"),
                box("PostBack", [0, 2.3, -0.7], [0.2, 4.6, 0.2], "wood"),
                box("Pouring", [0, 3, 0], [0.6, 3, 0.6], "wheat", active=False),
                {"name": "Filling", "position": [0, 4.6, 0], "components": [
                    {"type": "Animator", "enabled": False, "times": [0, 0.5, 1], "positions": [[0, 4.6, 0], [0, 4.2, 0], [0, 4.6, 0]]},
                    {"type": "MeshRenderer", "primitive": "box", "size": [1.2, 0.8, 1.2], "materials": [mat("wood")]}]}]},
            marker("FirstTurn", 110, {"type": "isaretilk", "isaretvaredilcek": "%s/Finish" % root}, False)]
    if n in (4, 7):  # fruit to pick up on the way
        children += [
            {"name": "Fruit", "position": [0, 1.2, 90], "components": [
                {"type": "BoxCollider", "triggerVolume": True, "size": [6, 2.4, 2]},
                {"type": "meyveal", "isaretvaredilcek": "%s/FruitMarker" % root, "geriCanvas": "%s/FruitSign" % root,
                 "aracmeyveler": "%s/FruitCrate" % root}], "children": [
                {"name": "Apples", "position": [0, -0.6, 0], "components": [{"type": "MeshRenderer", "primitive": "sphere", "radius": 0.6,
                                                   "materials": [mat("fruit")]}]}]},
            marker("FruitMarker", 130, {"type": "isaretilk", "isaretvaredilcek": "%s/Finish" % root}, False),
            {"name": "FruitSign", "active": False},
            {"name": "FruitCrate", "active": False}]
    if n in (5, 6, 9, 10):  # a chain of markers leading along the road
        children += marker_chain("Marker", marker_zs(n), path=root + "/")
    # Later levels: more bales, and closer to the road; none on the markers' cones, the finish's
    # posts or the yard's heap.
    clear = [(b["position"][0], b["position"][2]) for b in farm_bales]
    clear += [(side * 3.2, z) for z in marker_zs(n) for side in (-1, 1)]
    clear += [(side * 4.5, finish_z(n)) for side in (-1, 1)]
    if n in (3, 8):
        clear += [(6.5, z) for z in range(YARD_Z - 4, YARD_Z + 5, 2)]
    children.append(bales(finish_z(n), 25 - n, rnd, offset=5.0 - 0.12 * n, start=40 + 3 * n, name="Bales",
                          keep_clear=clear))
    children += farm_level_feature(n, rnd, farm_trees)
    return {"name": root, "active": False, "children": children}


# What gives each level something of its own. The farm levels share one straight road driven on
# the up key, so their features keep the road's centre line clear.
def farm_level_feature(n, rnd, farm_trees):
    """What level n's group adds to the shared farm road beyond its tasks."""
    if n == 2:
        return [bridge("Bridge", 0, BRIDGE_Z, 0, 7.0)]
    if n == 4:
        return [{"name": "Orchard", "children": [tree("FruitTree%d%d" % (i, side), side * (13 + 5 * (i % 4)), 60 + 9 * i, rnd)
                                                 for i in range(10) for side in (-1, 1)]}]
    if n == 5:
        return [narrow_gate("NarrowGate", 0, NARROW_GATE_ZS[0], 0, 4.8)]
    if n == 7:
        return [village_row("Village", [(0, z, 0.0) for z in range(160, 300, 14)], 15.0, rnd, keep_clear=farm_trees)]
    if n == 9:
        return [hump("Hump", 200)]
    if n == 10:
        return [narrow_gate("NarrowGate1", 0, NARROW_GATE_ZS[0], 0, 4.2), narrow_gate("NarrowGate2", 0, NARROW_GATE_ZS[1], 0, 4.0)]
    return []


def farm_world_prefab():
    rnd = random.Random(7)
    land = road_and_land(FARM_LENGTH, rnd)
    farm_bales = bales(FARM_LENGTH, 14, rnd, start=15, name="Obstacles")
    # The farm's own bales keep off the loading yard, every level's finish gate, level 2's bridge
    # and the narrow gates of levels 5 and 10.
    farm_bales["children"] = [b for b in farm_bales["children"]
                              if abs(b["position"][2] - YARD_Z) > YARD_HALF + 2 and
                              all(abs(b["position"][2] - finish_z(n)) > 2.5 for n in FARM_LEVELS) and
                              abs(b["position"][2] - BRIDGE_Z) > 7 and
                              all(abs(b["position"][2] - z) > 3 for z in NARROW_GATE_ZS)]
    scenery = next(o for o in land if o["name"] == "Scenery")["children"]
    # What stands on the farm already, for the village to keep off: the trees, and the barns along
    # their length (turned across the road).
    farm_trees = [(t["position"][0] + dx, t["position"][2]) for t in scenery
                  for dx in ((0,) if t["name"].startswith("Tree") else (-5, 0, 5))]
    return {"name": "FarmWorld", "components": [
        dict({"type": "levelchange"}, **{"level%dobjects" % n: "Level%dObjects" % n for n in FARM_LEVELS})],
        "children": land + [farm_bales] +
        [group_of_level(n, rnd, farm_bales["children"], farm_trees) for n in FARM_LEVELS] +
        [{"name": "FixedCameraPost", "position": [14, 6, 120], "components": [{"type": "FixedCamera"}]}]}


def shared_farm_level(n):
    """Level n's scene: the farm world with the wheat loading and fruit tasks wired to this scene's
    vehicle and HUD."""
    yard = "FarmWorld/Level%dObjects/" % (8 if n == 8 else 3)
    prefab, overrides = level_vehicle(n)
    vehicle = vehicle_instance(prefab=prefab, overrides=overrides, extra_components=[{
        "type": "yuklemescript", "bugdayakan": yard + "Hopper/Pouring", "bugdaycube": yard + "WheatHeap",
        "bugday": "Vehicle/WheatLoad", "bugdaydoldur": yard + "Hopper/Filling",
        "yuklemecanvas": "HudPanel/LoadedSign", "ilkdonus": yard + "FirstTurn"},
        {"type": "WheatLoadFill", "loading": "Vehicle", "load": "Vehicle/WheatLoad", "height": 0.5}])
    if n not in (3, 8):  # only the pickup of a wheat level loads wheat
        vehicle["components"] = [c for c in vehicle["components"] if c["type"] not in ("yuklemescript", "WheatLoadFill")]
    objects = world_basics(vehicle)
    fruit = {}
    for g in (4, 7):
        fruit["Level%dObjects/Fruit" % g] = {"meyveal": {"geriCanvas": "HudPanel/FruitSign", "aracmeyveler": "Vehicle/FruitLoad"}}
    objects.append({"prefab": FARM_WORLD, "name": "FarmWorld", "overrides": fruit})
    objects += with_loading_readout(driving_ui()) if n in (3, 8) else driving_ui()
    level_weather(objects, n)
    objects.append({"name": "Services", "components": [{"type": "ServicesStartup"}]})
    return {"comment": "Level %d: the shared farm; the content switch shows the selected level's group. "
                       "Written by tools/make_levels.py." % n, "objects": objects}
