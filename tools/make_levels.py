#!/usr/bin/env python3
"""Writes the driving scenes' data: farm materials, the vehicle prefab and the level scenes
(assets/scenes/levelN.json). The files it writes are ordinary scene data: edit them by hand or
change this script and run it again. --out DIR writes them under DIR instead of assets/."""
import argparse
import json
import math
import os
import random
import zlib

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


COLOURS = {
    "grass": [0.33, 0.55, 0.24, 1], "road": [0.42, 0.36, 0.30, 1], "wheat": [0.86, 0.74, 0.36, 1],
    "soil": [0.40, 0.28, 0.18, 1], "wood": [0.52, 0.36, 0.22, 1], "leaves": [0.22, 0.45, 0.18, 1],
    "barn": [0.62, 0.16, 0.12, 1], "roof": [0.30, 0.30, 0.33, 1], "white": [0.92, 0.92, 0.9, 1],
    "hay": [0.88, 0.76, 0.40, 1], "vehicle_red": [0.78, 0.12, 0.10, 1], "tyre": [0.08, 0.08, 0.09, 1],
    "tarp": [0.20, 0.38, 0.62, 1], "tail_light": [0.95, 0.08, 0.05, 1], "head_light": [1.0, 0.95, 0.7, 1],
    "finish": [0.95, 0.95, 0.95, 1], "finish_banner": [0.15, 0.35, 0.85, 1], "stone": [0.55, 0.55, 0.55, 1],
    "snow": [0.93, 0.95, 0.98, 1], "ice_road": [0.62, 0.66, 0.72, 1], "pine": [0.12, 0.30, 0.20, 1],
    "marker": [1.0, 0.45, 0.05, 1], "fruit": [0.85, 0.15, 0.2, 1], "crate": [0.6, 0.45, 0.25, 1],
    "loading_zone": [0.95, 0.85, 0.2, 1], "vehicle_black": [0.1, 0.1, 0.12, 1], "vehicle_silver": [0.7, 0.72, 0.75, 1],
    "vehicle_blue": [0.1, 0.25, 0.7, 1], "vehicle_orange": [0.95, 0.45, 0.05, 1],
}


def mat(name):
    return "materials/farm/%s.json" % name


def materials():
    for name, colour in COLOURS.items():
        write(mat(name)[len(""):], {"shader": "shaders/lit_colour.json", "properties": {"_Color": colour}})


def box(name, pos, size, colour, children=None, rot=None, extra=None, tag=None, active=True, casts=True):
    o = {"name": name, "position": pos, "components": [
        {"type": "MeshRenderer", "primitive": "box", "size": size, "materials": [mat(colour)]}]}
    if not casts:
        # Flat on the ground (road, fields): its shadow would fall on nothing but itself.
        o["components"][0]["castShadows"] = False
    if rot:
        o["rotation"] = rot
    if extra:
        o["components"] += extra
    if children:
        o["children"] = children
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    return o


WHEELS = [("FrontLeft", -0.85, 1.35), ("FrontRight", 0.85, 1.35), ("RearLeft", -0.85, -1.35), ("RearRight", 0.85, -1.35)]

# Where the tyres stand before the engine runs: about where the suspension holds them once it does
# (from then on ArabaScript puts each one at its wheel's pose every step).
WHEEL_MESH_Y = -0.28
TYRE_RADIUS = 0.36

# The vehicles' trim, beside the body colours of COLOURS.
VEHICLE_COLOURS = {
    "glass": [0.15, 0.20, 0.27, 1], "chrome": [0.70, 0.72, 0.75, 1], "trim": [0.14, 0.14, 0.15, 1],
    "rim": [0.74, 0.75, 0.78, 1], "dark_rim": [0.28, 0.29, 0.31, 1], "tail_lens": [0.42, 0.04, 0.04, 1],
    "head_lens": [0.72, 0.74, 0.78, 1], "beacon": [1.0, 0.6, 0.05, 1], "grille": [0.05, 0.05, 0.06, 1],
    "exhaust": [0.4, 0.4, 0.42, 1],
}


def vmat(name):
    return "materials/vehicles/%s.json" % name


def vehicle_materials():
    for name, colour in VEHICLE_COLOURS.items():
        write(vmat(name), {"shader": "shaders/lit_colour.json", "properties": {"_Color": colour}})


def rounded(values):
    return [round(v, 4) + 0.0 for v in values]


def part(name, pos, size, material, rot=None, children=None):
    """A decorative box of a vehicle (no collider); `material` is a path under assets/."""
    o = {"name": name, "position": rounded(pos), "components": [
        {"type": "MeshRenderer", "primitive": "box", "size": rounded(size), "materials": [material]}]}
    if rot:
        o["rotation"] = rounded(rot)
    if children:
        o["children"] = children
    return o


def pair(name, x, y, z, size, material):
    """The same box on the left and on the right: "<name>Left" and "<name>Right"."""
    return [part(name + "Left", [-x, y, z], size, material), part(name + "Right", [x, y, z], size, material)]


def lamp(name, pos, radius, material):
    """A round lamp facing backwards or forwards: a flat cylinder along z."""
    return {"name": name, "position": rounded(pos), "rotation": [90, 0, 0], "components": [
        {"type": "MeshRenderer", "primitive": "cylinder", "radius": radius, "height": 0.04, "segments": 12,
         "materials": [material]}]}


def slope(name, width, low, high, depth, material, inside, x=0.0, lift=0.0):
    """A box whose outer face runs across the vehicle from the edge `low` (z, y) up to the edge `high`,
    `depth` thick on the side of the point `inside` (z, y): a windscreen, a rear window or an engine
    cover, with the wedge under it filled so that the side shows no gap. `lift` moves it outwards,
    `x` sideways."""
    dz, dy = high[0] - low[0], high[1] - low[1]
    length = math.hypot(dz, dy)
    nz, ny = inward(low, high, inside)
    mz, my = (low[0] + high[0]) / 2, (low[1] + high[1]) / 2
    angle = math.degrees(math.atan2(-dy, dz))
    offset = depth / 2 - lift
    return part(name, [x, my + ny * offset, mz + nz * offset], [width, depth, length], material, rot=[angle, 0, 0])


def inward(low, high, inside):
    """The unit normal (z, y) of the edge from `low` to `high` that points to the side of `inside`."""
    dz, dy = high[0] - low[0], high[1] - low[1]
    length = math.hypot(dz, dy)
    nz, ny = dy / length, -dz / length
    if (inside[0] - (low[0] + high[0]) / 2) * nz + (inside[1] - (low[1] + high[1]) / 2) * ny < 0:
        nz, ny = -nz, -ny
    return nz, ny


def along(low, high, t0, t1):
    """The stretch from t0 to t1 (0 at `low`, 1 at `high`) of the edge from `low` to `high`."""
    def at(t):
        return (low[0] + (high[0] - low[0]) * t, low[1] + (high[1] - low[1]) * t)
    return at(t0), at(t1)


def panel(name, width, low, high, t0, t1, material, inside, x=0.0):
    """A thin plate lying on the sloping face from `low` to `high` (between t0 and t1 along it): a
    grille or a lamp on a sloping nose."""
    a, b = along(low, high, t0, t1)
    return slope(name, width, a, b, 0.03, material, inside, x=x, lift=0.015)


def greenhouse(width, base, front, rear, roof_y, roof_material, glass_depth=0.45, rear_material=None):
    """The cabin: glass from the belt line `base` up to the roof at `roof_y` between z = rear[1] and
    z = front[1], sloping down to the windscreen's foot at z = front[0] and the rear window's at
    z = rear[0], under a roof of `roof_material`."""
    glass = vmat("glass")
    top_front, top_rear = front[1], rear[1]
    length = top_front - top_rear
    mid = (top_front + top_rear) / 2
    inside = (mid, (base + roof_y) / 2)
    return [
        part("Glass", [0, (base + roof_y) / 2, mid], [width, roof_y - base, length], glass),
        slope("Windscreen", width - 0.01, (front[0], base), (top_front, roof_y), glass_depth, glass, inside),
        slope("RearWindow", width - 0.01, (rear[0], base), (top_rear, roof_y), glass_depth,
              rear_material or glass, inside),
        part("Roof", [0, roof_y + 0.025, mid], [width + 0.02, 0.05, length + 0.04], roof_material),
    ]


def wheel_mesh(name, x, z, rim, rim_radius):
    """A tyre with its rim as a child, so both turn with the wheel."""
    return {"name": name, "position": [x, WHEEL_MESH_Y, z], "children": [
        {"name": "Tyre", "rotation": [0, 0, 90], "components": [
            {"type": "MeshRenderer", "primitive": "cylinder", "radius": TYRE_RADIUS, "height": 0.28,
             "segments": 32, "materials": [mat("tyre")]}], "children": [
            {"name": "Rim", "components": [
                {"type": "MeshRenderer", "primitive": "cylinder", "radius": rim_radius, "height": 0.3,
                 "segments": 24, "materials": [vmat(rim)]}]},
            {"name": "Hub", "components": [
                {"type": "MeshRenderer", "primitive": "cylinder", "radius": rim_radius * 0.35, "height": 0.32,
                 "segments": 12, "materials": [vmat("dark_rim" if rim != "dark_rim" else "chrome")]}]}]}]}


def pickup_look():
    """The farm pickup: cab, drop-side bed under the tarpaulin (`branda`), chrome bumpers, black
    wheel arches and an amber beacon on the roof."""
    red = mat("vehicle_red")
    return {"frame": FRAMES["pickup"], "rim": "rim", "rim_radius": 0.2, "parts": [
        part("Body", [0, 0.07, 0], [1.84, 0.46, 4.2], red, children=[
            part("Cab", [0, 0.6, 0.45], [1.72, 0.74, 1.4], red, children=[
                part("Windows", [0, 0.12, 0], [1.74, 0.34, 1.42], vmat("glass"))]),
            part("Bed", [0, 0.245, -1.2], [1.66, 0.03, 1.76], mat("wood"))]),
        *pair("BedSide", 0.88, 0.43, -1.18, [0.08, 0.26, 1.84], red),
        part("Tailgate", [0, 0.43, -2.06], [1.84, 0.26, 0.08], red),
        part("branda", [0, 0.52, -1.2], [1.78, 0.38, 1.76], mat("tarp")),
        part("Grille", [0, 0.14, 2.11], [1.72, 0.2, 0.03], vmat("grille")),
        part("FrontBumper", [0, -0.11, 2.15], [1.92, 0.16, 0.14], vmat("chrome")),
        part("RearBumper", [0, -0.11, -2.15], [1.92, 0.16, 0.14], vmat("chrome")),
        part("FrontArches", [0, -0.035, 1.35], [2.0, 0.27, 0.98], vmat("trim")),
        part("RearArches", [0, -0.035, -1.35], [2.0, 0.27, 0.98], vmat("trim")),
        *pair("TailLens", 0.8, 0.3, -2.115, [0.18, 0.32, 0.03], vmat("tail_lens")),
        part("Mirrors", [0, 0.62, 1.0], [2.16, 0.14, 0.07], vmat("trim")),
        part("Beacon", [0, 1.08, -0.05], [0.5, 0.08, 0.16], vmat("beacon"))],
        "tail": pair("", 0.8, 0.3, -2.125, [0.14, 0.28, 0.03], mat("tail_light")),
        "head": pair("", 0.66, 0.14, 2.13, [0.32, 0.16, 0.03], mat("head_light"))}


def sedan_look(colour):
    """A big three-box saloon: upright cabin, long boot, chrome grille and trim."""
    body = mat(colour)
    return {"frame": FRAMES["sedan"], "roof": 0.83, "rim": "chrome", "rim_radius": 0.22, "parts": [
        part("Body", [0, 0.03, 0], [1.9, 0.5, 4.7], body),
        part("Sills", [0, -0.25, 0], [1.86, 0.1, 1.8], vmat("trim")),
        part("FrontBumper", [0, -0.25, 2.1], [1.9, 0.16, 0.5], body),
        part("RearBumper", [0, -0.25, -2.1], [1.9, 0.16, 0.5], body),
        part("Grille", [0, 0.1, 2.36], [0.9, 0.24, 0.03], vmat("chrome")),
        *pair("HeadLens", 0.7, 0.13, 2.355, [0.38, 0.14, 0.03], vmat("head_lens")),
        *greenhouse(1.64, 0.28, (1.42, 0.65), (-1.38, -0.75), 0.83, body),
        part("Pillars", [0, 0.555, -0.05], [1.66, 0.55, 0.1], body),
        part("Trim", [0, 0.22, 0], [1.92, 0.03, 4.3], vmat("chrome")),
        part("Mirrors", [0, 0.4, 0.7], [2.08, 0.1, 0.14], body),
        *pair("TailLens", 0.66, 0.16, -2.365, [0.5, 0.14, 0.03], vmat("tail_lens")),
        part("BootTrim", [0, 0.16, -2.36], [0.8, 0.05, 0.03], vmat("chrome"))],
        "tail": pair("", 0.66, 0.16, -2.375, [0.46, 0.1, 0.03], mat("tail_light")),
        "head": pair("", 0.7, 0.13, 2.365, [0.34, 0.1, 0.03], mat("head_light"))}


def hot_hatch_look(colour):
    """A short, sporty hatchback: steep tailgate under a roof spoiler, thick rear pillars, twin kidney
    grille, dark rims and twin exhausts."""
    body = mat(colour)
    return {"frame": FRAMES["hatch"], "roof": 0.8, "rim": "dark_rim", "rim_radius": 0.25, "parts": [
        part("Body", [0, 0.0, 0.05], [1.84, 0.46, 4.3], body),
        part("Diffuser", [0, -0.25, -1.85], [1.8, 0.12, 0.5], vmat("trim")),
        *pair("Kidney", 0.16, 0.08, 2.205, [0.24, 0.16, 0.03], vmat("grille")),
        *pair("HeadLens", 0.6, 0.1, 2.205, [0.42, 0.1, 0.03], vmat("head_lens")),
        *greenhouse(1.62, 0.23, (1.25, 0.35), (-2.06, -1.62), 0.8, body),
        part("Pillars", [0, 0.51, -0.3], [1.64, 0.56, 0.08], vmat("trim")),
        slope("RearPillars", 1.64, (-2.04, 0.23), (-1.6, 0.8), 0.45, body, (0, 0.5)),
        part("RoofSpoiler", [0, 0.82, -1.72], [1.5, 0.04, 0.3], vmat("trim")),
        *pair("TailLens", 0.68, 0.12, -2.115, [0.34, 0.16, 0.03], vmat("tail_lens")),
        lamp("ExhaustLeft", [-0.5, -0.26, -2.1], 0.055, vmat("exhaust")),
        lamp("ExhaustRight", [0.5, -0.26, -2.1], 0.055, vmat("exhaust")),
        part("Mirrors", [0, 0.36, 0.45], [2.02, 0.09, 0.13], body)],
        "tail": pair("", 0.68, 0.12, -2.125, [0.3, 0.12, 0.03], mat("tail_light")),
        "head": pair("", 0.6, 0.1, 2.215, [0.38, 0.07, 0.03], mat("head_light"))}


def gt_coupe_look(colour):
    """A low GT coupé: long bonnet, fastback, a rear wing on two stands and four round tail lamps."""
    body = mat(colour)
    lens, lit = vmat("tail_lens"), mat("tail_light")
    tail = []
    lenses = []
    for side, x in (("Left", -1), ("Right", 1)):
        for place, dx in (("Inner", 0.45), ("Outer", 0.75)):
            lenses.append(lamp("TailLens%s%s" % (side, place), [x * dx, 0.06, -2.31], 0.085, lens))
            tail.append(lamp("%s%s" % (side, place), [x * dx, 0.06, -2.32], 0.07, lit))
    return {"frame": FRAMES["coupe"], "roof": 0.64, "rim": "dark_rim", "rim_radius": 0.26, "parts": [
        part("Body", [0, -0.06, 0], [1.94, 0.48, 4.6], body),
        part("Diffuser", [0, -0.29, -2.05], [1.9, 0.1, 0.5], vmat("trim")),
        part("Grille", [0, -0.02, 2.305], [1.0, 0.2, 0.03], vmat("grille")),
        *pair("HeadLens", 0.68, 0.08, 2.305, [0.42, 0.1, 0.03], vmat("head_lens")),
        *greenhouse(1.56, 0.18, (1.15, 0.3), (-1.75, -0.8), 0.64, body, glass_depth=0.4),
        part("Wing", [0, 0.5, -2.1], [1.8, 0.04, 0.32], vmat("trim")),
        *pair("WingStand", 0.6, 0.33, -2.08, [0.05, 0.32, 0.12], vmat("trim")),
        *lenses],
        "tail": tail,
        "head": pair("", 0.68, 0.08, 2.315, [0.38, 0.07, 0.03], mat("head_light"))}


def hypercar_look(colour):
    """A mid-engined hypercar: very low and wide with a sloping bonnet, the cabin well forward under a
    black roof, glass over the engine split by a black spine, a chrome curve and an intake behind each
    door, a horseshoe grille and a full-width light bar."""
    body, black = mat(colour), mat("vehicle_black")
    # The bonnet slopes from the body's top down to the lower nose.
    nose, bonnet, below = (2.25, -0.04), (1.6, 0.12), (1.9, -0.3)
    head_lamps = []
    lenses = []
    for side, x in (("Left", -0.66), ("Right", 0.66)):
        lenses.append(panel("HeadLens" + side, 0.44, nose, bonnet, 0.03, 0.3, vmat("head_lens"), below, x=x))
        head_lamps.append(slope(side, 0.38, *along(nose, bonnet, 0.06, 0.26), 0.03, mat("head_light"), below,
                                x=x, lift=0.025))
    return {"frame": FRAMES["hyper"], "roof": 0.53, "rim": "rim", "rim_radius": 0.27, "parts": [
        part("Body", [0, -0.06, -0.325], [2.04, 0.36, 3.85], body),
        part("Nose", [0, -0.14, 1.925], [2.04, 0.2, 0.65], body),
        slope("Bonnet", 2.04, nose, bonnet, 0.15, body, below),
        part("Skirts", [0, -0.27, 0], [2.06, 0.08, 1.8], vmat("trim")),
        part("SideCurves", [0, -0.06, -0.55], [2.06, 0.34, 0.1], vmat("chrome")),
        part("SideIntakes", [0, 0.0, -0.85], [2.06, 0.16, 0.5], vmat("grille")),
        *greenhouse(1.5, 0.12, (1.3, 0.3), (-1.5, -0.55), 0.53, black, glass_depth=0.35),
        slope("Spine", 0.08, (-2.1, 0.16), (-0.55, 0.57), 0.2, black, (-1.0, 0.0)),
        part("Horseshoe", [0, -0.125, 2.255], [0.4, 0.17, 0.03], vmat("chrome")),
        part("Intake", [0, -0.2, 2.255], [1.7, 0.06, 0.03], vmat("grille")),
        *lenses,
        part("TailLens", [0, 0.04, -2.265], [1.84, 0.07, 0.03], vmat("tail_lens")),
        part("Wing", [0, 0.26, -2.08], [1.8, 0.04, 0.3], black, rot=[-8, 0, 0]),
        part("Diffuser", [0, -0.27, -2.05], [1.9, 0.1, 0.5], vmat("grille"))],
        "tail": pair("", 0.46, 0.04, -2.275, [0.9, 0.05, 0.03], mat("tail_light")),
        "head": head_lamps}


# Where each body's camera mounts go, from its shape (vehicle space, metres): the top of the bonnet,
# the foot of the windscreen (z), the top of the roof, the roof's rear edge (z) and the half width
# with the mirrors.
FRAMES = {
    "pickup": {"bonnet": 0.30, "screen_foot": 1.15, "roof": 1.04, "roof_rear": -0.25, "half_width": 1.08},
    "sedan": {"bonnet": 0.28, "screen_foot": 1.42, "roof": 0.88, "roof_rear": -0.75, "half_width": 1.04},
    "hatch": {"bonnet": 0.23, "screen_foot": 1.25, "roof": 0.85, "roof_rear": -1.62, "half_width": 1.01},
    "coupe": {"bonnet": 0.18, "screen_foot": 1.15, "roof": 0.69, "roof_rear": -0.8, "half_width": 0.97},
    "hyper": {"bonnet": 0.02, "screen_foot": 1.3, "roof": 0.58, "roof_rear": -0.55, "half_width": 1.03},
}


def camera_mounts(frame):
    """The mounts of the six views that ride on the vehicle. Each looks ahead along the road and,
    outside the car, keeps the car in sight: hood (over the bonnet in front of the windscreen),
    wheel (low beside the front wheel), front (above the roof's rear edge, over the roof), side
    (behind and beside, turned in), other (high behind) views."""
    hw = frame["half_width"]
    return [
        {"name": "HoodView", "position": rounded([0, frame["bonnet"] + 0.42, frame["screen_foot"] + 0.15]),
         "rotation": [7, 0, 0], "components": [{"type": "HoodCamera"}]},
        {"name": "WheelView", "position": rounded([hw + 1.4, 0.45, -0.9]), "rotation": [3, 2, 0],
         "components": [{"type": "WheelCamera"}]},
        {"name": "FrontView", "position": rounded([0, frame["roof"] + 0.55, frame["roof_rear"] + 0.1]),
         "rotation": [7, 0, 0], "components": [{"type": "OnCamera"}]},
        {"name": "SideView", "position": rounded([hw + 2.0, 1.4, -4.5]), "rotation": [6, -22, 0],
         "components": [{"type": "YanCamera"}]},
        {"name": "OtherView", "position": [0, 6, -9], "rotation": [25, 0, 0], "components": [{"type": "DigerCamera"}]},
    ]


def vehicle_prefab(file_name, look):
    """A drivable vehicle: the same rigid body, collider, wheels, script and camera mounts for every
    look; the look gives the bodywork, the lamps and the rims."""
    wheels = []
    meshes = []
    for name, x, z in WHEELS:
        wheels.append({"name": name, "position": [x, -0.2, z], "components": [{
            "type": "WheelCollider", "radius": TYRE_RADIUS, "mass": 25, "suspensionTravel": 0.25,
            "suspension.spring": 40000, "suspension.damper": 4000,
            "suspension.restPoint": 0.3, "sideGrip.scale": 1.2, "layer": "Vehicle"}]})
        meshes.append(wheel_mesh(name, x, z, look["rim"], look["rim_radius"]))
    parts = look["parts"]
    if not any(p["name"] == "branda" for p in parts):
        parts = parts + [{"name": "branda"}]  # nothing to cover, but the crash script asks for it
    prefab = {
        "name": "Vehicle", "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": 1200, "spinDrag": 0.6},
            {"type": "BoxCollider", "center": [0, 0.15, 0], "size": [1.8, 0.7, 4.2], "layer": "Vehicle"},
            {"type": "AudioSource", "clip": "audio/engine_loop.wav", "loop": True, "autoPlay": True,
             "volume": 0, "positional": 1, "minDistance": 3},
            {"type": "ArabaScript", "motorGucu": 700, "frenGucu": 3000, "maksimumHiz": 14,
             "maksimumTekerAcisi": 30, "arabaCalismaSesi": "audio/engine_start.wav",
             "agirlikMerkezi": "CenterOfMass", "solOnTeker": "Wheels/FrontLeft", "sagOnTeker": "Wheels/FrontRight",
             "solOnTekerMesh": "WheelMeshes/FrontLeft", "sagOnTekerMesh": "WheelMeshes/FrontRight",
             "tekerColliderlar": ["Wheels/" + w[0] for w in WHEELS],
             "tekerMeshler": ["WheelMeshes/" + w[0] for w in WHEELS],
             "arkaIsiklar": "TailLights", "far": "Headlights"},
        ],
        "children": [
            {"name": "CenterOfMass", "position": [0, -0.35, 0.15]},
            *parts,
            {"name": "Wheels", "children": wheels},
            {"name": "WheelMeshes", "children": meshes},
            {"name": "TailLights", "children": look["tail"]},
            {"name": "Headlights", "active": False, "children": look["head"]},
            *camera_mounts(look["frame"]),
            # The loads stand on the bed and show above the tarpaulin.
            {"name": "FruitLoad", "active": False, "children": [
                box("Crate", [0, 0.54, -1.2], [1.2, 0.42, 1.0], "crate"),
                {"name": "Apples", "position": [0, 0.76, -1.2], "scale": [1.1, 0.45, 1.0], "components": [
                    {"type": "MeshRenderer", "primitive": "sphere", "radius": 0.42, "materials": [mat("fruit")]}]}]},
            box("WheatLoad", [0, 0.58, -1.2], [1.5, 0.5, 1.5], "wheat", active=False),
        ],
    }
    write("prefabs/vehicles/%s.json" % file_name, prefab)


def ui(name, anchor, pos, size, components=None, children=None, pivot=None):
    rect = {"type": "UiRect", "anchorFrom": anchor, "anchorTo": anchor, "position": pos, "size": size}
    if pivot:
        rect["pivot"] = pivot
    o = {"name": name, "components": [rect] + (components or [])}
    if children:
        o["children"] = children
    return o


def button(name, anchor, pos, label, calls, sprite="ui/vehicle_button.png", size=(220, 70)):
    return {"prefab": "prefabs/ui/WideButton.json", "name": name, "overrides": {
        "": {"UiRect": {"anchorFrom": anchor, "anchorTo": anchor, "position": pos, "size": list(size)},
             "Image": {"sprite": sprite}, "Button": {"onPress": calls}},
        "Label": {"Text": {"text": label, "fontSize": 28}}}}


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "call": op}
    if arg is not None:
        c["arg"] = arg
    return c


STRETCH = {"type": "UiRect", "anchorFrom": [0, 0], "anchorTo": [1, 1], "size": [0, 0]}


def shade(colour):
    return {"name": "Shade", "components": [STRETCH, {"type": "Image", "sprite": "ui/white.png", "color": colour}]}


def title(text, y=120):
    return ui("Title", [0.5, 0.5], [0, y], [900, 100], [{"type": "Text", "text": text, "fontSize": 64}])


def driving_ui():
    car = "Vehicle"
    hud = {"name": "HudPanel", "components": [{"type": "Panel", "sortOrder": 1}], "children": [
        ui("SteeringWheel", [0, 0], [200, 200], [300, 300],
           [{"type": "Image", "sprite": "ui/hud/steering_wheel.png"}]),
        {"name": "Controls", "components": [
            {"type": "steeringwhellon", "UI_Element": "HudPanel/SteeringWheel"},
            {"type": "WheelToVehicle", "direksiyon": "HudPanel/Controls", "araba": car},
            {"type": "TiltSteering", "araba": car, "enabled": False},
            {"type": "ControlSchemes", "wheel": "HudPanel/SteeringWheel", "wheelRelay": "HudPanel/Controls",
             "steerButtons": "HudPanel/SteerButtons", "tilt": "HudPanel/Controls"}]},
        {"name": "SteerButtons", "active": False, "children": [
            ui("SteerLeftButton", [0, 0], [110, 150], [160, 160],
               [{"type": "Image", "sprite": "ui/vehicle_button.png"}, {"type": "SteerButton", "araba": car, "value": -1}],
               children=[ui("Label", [0.5, 0.5], [0, 0], [160, 160], [{"type": "Text", "text": "<", "fontSize": 72}])]),
            ui("SteerRightButton", [0, 0], [300, 150], [160, 160],
               [{"type": "Image", "sprite": "ui/vehicle_button.png"}, {"type": "SteerButton", "araba": car, "value": 1}],
               children=[ui("Label", [0.5, 0.5], [0, 0], [160, 160], [{"type": "Text", "text": ">", "fontSize": 72}])])]},
        ui("GasPedal", [1, 0], [-110, 150], [130, 200],
           [{"type": "Image", "sprite": "ui/hud/pedal_gas.png"}, {"type": "PedalButton", "araba": car, "value": 1}]),
        ui("BrakePedal", [1, 0], [-270, 125], [130, 150],
           [{"type": "Image", "sprite": "ui/hud/pedal_brake.png"}, {"type": "PedalButton", "araba": car, "value": -1}]),
        button("StartEngineButton", [0, 1], [420, -50], "Çalıştır", [call(car, "ArabaScript", "ArabayiCalistir"),
                                                                    call("HudPanel/Readout", "DrivingReadout", "startPressed")],
               sprite="ui/level_button.png"),
        button("StopEngineButton", [0, 1], [660, -50], "Durdur", [call(car, "ArabaScript", "ArabayiDurdur"),
                                                                 call("HudPanel/Readout", "DrivingReadout", "stopPressed")],
               sprite="ui/quit_button.png"),
        *hud_readouts(car),
        button("HeadlightsButton", [1, 1], [-370, -50], "Farlar", [call(car, "ArabaScript", "FarlariAc", "true")]),
        button("ResetButton", [1, 1], [-130, -50], "Düzelt", [call(car, "ArabaScript", "ResetPosition")]),
        button("ChangeCameraButton", [1, 1], [-130, -130], "Kamera", [call("CameraRig", "ChaseCamera", "ChangeCamera")]),
        button("PauseButton", [1, 1], [-130, -210], "Duraklat", [call("PauseMenu", "PauseMenu", "Pause")]),
        ui("LoadedSign", [0.5, 1], [0, -140], [600, 60],
           [{"type": "Text", "text": "Buğday yüklendi!", "fontSize": 40}]),
        ui("FruitSign", [0.5, 1], [0, -200], [600, 60],
           [{"type": "Text", "text": "Meyveler alındı, geri dön!", "fontSize": 36}]),
    ]}
    for o in hud["children"]:
        if o.get("name") in ("LoadedSign", "FruitSign"):
            o["active"] = False
    crash = {"name": "CrashPanel", "components": [{"type": "Panel", "sortOrder": 5}], "children": [
        shade([0.25, 0.03, 0.02, 0.7]), title("Kaza yaptın!"),
        button("RetryButton", [0.5, 0.5], [-140, -60], "Tekrar", [call(car, "kaza", "yes")], sprite="ui/level_button.png"),
        button("MenuButton", [0.5, 0.5], [140, -60], "Menü", [call(car, "kaza", "no")]),
    ]}
    finish = {"name": "FinishPanel", "components": [{"type": "Panel", "sortOrder": 5}], "children": [
        shade([0.02, 0.15, 0.05, 0.7]), title("Tebrikler!"),
        *finish_summary_ui(),
    ]}
    pause = {"name": "PausePanel", "components": [{"type": "Panel", "sortOrder": 6}], "children": [
        shade([0.03, 0.05, 0.08, 0.7]), title("Duraklatıldı"),
        button("ResumeButton", [0.5, 0.5], [0, 20], "Devam", [call("PauseMenu", "PauseMenu", "Resume")],
               sprite="ui/level_button.png"),
        button("RestartButton", [0.5, 0.5], [-250, -70], "Yeniden", [call("PauseMenu", "PauseMenu", "Restart")]),
        button("PauseMenuButton", [0.5, 0.5], [0, -70], "Menü", [call("PauseMenu", "PauseMenu", "Menu")]),
        button("PauseSettingsButton", [0.5, 0.5], [250, -70], "Ayarlar", [call("PauseMenu", "PauseMenu", "Settings")]),
    ]}
    return [hud, crash, finish, pause, settings_panel(),
            {"name": "PauseMenu", "components": [
                {"type": "PauseMenu", "pausePanel": "PausePanel", "settingsPanel": "SettingsPanel"}]},
            performance_overlay(),
            {"name": "LevelFinish", "components": [{"type": "LevelFinish", "finishcanvas": "FinishPanel"}]},
            {"name": "FinishSummary", "components": [{"type": "FinishSummary", "finishcanvas": "FinishPanel",
                                                      "timeLabel": "FinishPanel/TimeLabel",
                                                      "nextButton": "FinishPanel/NextLevelButton"}]},
            {"name": "Escape", "components": [{"type": "escape"}]},
            {"name": "Advertising", "components": [{"type": "Advertising"}]}]


def hud_readouts(car):
    """The driver's figures: speed at the bottom, the level and the running task under the
    minimap, the engine's state under its buttons, and a hint in the middle when a press is
    refused."""
    def label(name, anchor, pos, size, text, font, colour=(1, 1, 1, 1), pivot=None):
        return ui(name, anchor, pos, size, [{"type": "Text", "text": text, "fontSize": font, "color": list(colour)}],
                  pivot=pivot)
    return [
        ui("SpeedBack", [0.5, 0], [0, 55], [230, 80], [{"type": "Image", "sprite": "ui/white.png",
                                                        "color": [0, 0, 0, 0.35], "blocksPointer": False}]),
        label("SpeedLabel", [0.5, 0], [0, 55], [230, 80], "0 km/sa", 46),
        label("LevelLabel", [0, 1], [40, -262], [240, 40], "Seviye", 32, pivot=[0, 0.5]),
        dict(label("TaskLabel", [0, 1], [30, -312], [400, 64], "", 24, (1.0, 0.93, 0.55, 1), pivot=[0, 0.5]),
             components=[{"type": "UiRect", "anchorFrom": [0, 1], "anchorTo": [0, 1], "position": [30, -312],
                          "size": [400, 64], "pivot": [0, 0.5]},
                         {"type": "Image", "sprite": "ui/white.png", "color": [0, 0, 0, 0.4], "blocksPointer": False},
                         {"type": "Text", "text": "", "fontSize": 24, "color": [1.0, 0.93, 0.55, 1]}]),
        label("EngineLabel", [0, 1], [540, -108], [460, 36], "Motor kapalı", 26),
        label("HintLabel", [0.5, 0.5], [0, 150], [900, 60], "", 38, (1.0, 0.85, 0.35, 1)),
        {"name": "Readout", "components": [
            {"type": "DrivingReadout", "araba": car, "speedLabel": "HudPanel/SpeedLabel",
             "levelLabel": "HudPanel/LevelLabel", "engineLabel": "HudPanel/EngineLabel",
             "hintLabel": "HudPanel/HintLabel", "wheel": "HudPanel/Controls"},
            {"type": "TaskReadout", "label": "HudPanel/TaskLabel"}]},
    ]


def with_loading_readout(ui_objects):
    """The HUD's task line also follows the vehicle's wheat loading (the shared farm's levels)."""
    hud = next(o for o in ui_objects if o.get("name") == "HudPanel")
    readout = next(o for o in hud["children"] if o.get("name") == "Readout")
    next(c for c in readout["components"] if c["type"] == "TaskReadout")["yukleme"] = "Vehicle"
    return ui_objects


def finish_summary_ui():
    """The finish panel's time, its menu button and the button that opens the next level."""
    return [
        ui("TimeLabel", [0.5, 0.5], [0, 30], [600, 60], [{"type": "Text", "text": "", "fontSize": 40}]),
        button("OkButton", [0.5, 0.5], [-140, -60], "Menü", [call("LevelFinish", "LevelFinish", "okey")]),
        button("NextLevelButton", [0.5, 0.5], [140, -60], "Sonraki seviye",
               [call("FinishSummary", "FinishSummary", "NextLevel")], sprite="ui/level_button.png"),
    ]


SETTINGS_PANEL = "prefabs/ui/SettingsPanel.json"
PERFORMANCE_OVERLAY = "prefabs/ui/PerformanceOverlay.json"


def settings_panel():
    """The settings panel of the menu and of the pause panel, an instance of its prefab."""
    return {"prefab": SETTINGS_PANEL, "name": "SettingsPanel"}


def settings_panel_prefab():
    """The prefab behind settings_panel(); its references are paths from its own root."""
    def op(name):
        return [call("", "SettingsMenu", name)]
    wide = (300, 70)
    return {"name": "SettingsPanel", "components": [
        {"type": "Panel", "sortOrder": 8},
        {"type": "SettingsMenu", "settingsPanel": "", "volumeLabel": "VolumeLabel",
         "muteLabel": "MuteButton/Label", "overlayLabel": "OverlayButton/Label",
         "schemeLabel": "ControlSchemeButton/Label", "tiltLabel": "TiltButton/Label", "tiltButton": "TiltButton",
         "fullscreenLabel": "FullscreenButton/Label", "qualityLabel": "QualityButton/Label",
         "effectsLabel": "EffectsButton/Label"}], "children": [
        # Opaque: nothing of the pause panel or the menu shows through the settings.
        shade([0.05, 0.08, 0.12, 1.0]), title("Ayarlar", y=260),
        button("VolumeDownButton", [0.5, 0.5], [-250, 160], "Ses -", op("VolumeDown"), size=(160, 70)),
        ui("VolumeLabel", [0.5, 0.5], [0, 160], [300, 70], [{"type": "Text", "text": "Ses", "fontSize": 32}]),
        button("VolumeUpButton", [0.5, 0.5], [250, 160], "Ses +", op("VolumeUp"), size=(160, 70)),
        button("MuteButton", [0.5, 0.5], [-170, 70], "Sessiz", op("ToggleMute"), size=wide),
        button("OverlayButton", [0.5, 0.5], [170, 70], "Performans", op("ToggleOverlay"), size=wide),
        button("ControlSchemeButton", [0.5, 0.5], [-170, -20], "Kontrol", op("NextControlScheme"), size=wide),
        button("TiltButton", [0.5, 0.5], [170, -20], "Eğim", op("NextTiltSensitivity"), size=wide),
        button("FullscreenButton", [0.5, 0.5], [-170, -110], "Tam ekran", op("ToggleFullscreen"), size=wide),
        button("QualityButton", [0.5, 0.5], [170, -110], "Grafik", op("NextQuality"), size=wide),
        button("EffectsButton", [0.5, 0.5], [-170, -200], "Gölgeler", op("ToggleEffects"), size=wide),
        button("SettingsCloseButton", [0.5, 0.5], [170, -200], "Kapat", op("Close"), sprite="ui/level_button.png",
               size=wide),
    ]}


def performance_overlay():
    """The frame-time figures, shown while the settings ask for them, an instance of its prefab."""
    return {"prefab": PERFORMANCE_OVERLAY, "name": "PerformanceOverlay"}


def performance_overlay_prefab():
    return {"name": "PerformanceOverlay", "components": [
        {"type": "Panel", "sortOrder": 20},
        {"type": "PerformanceOverlay", "label": "Figures"}], "children": [
        # Bottom right above the pedals in the driving scenes; the menu puts it in its top right corner.
        dict(ui("Figures", [1, 0], [-10, 262], [380, 44], [{"type": "Text", "text": "", "fontSize": 16}], pivot=[1, 0]),
             active=False)]}


def world_basics(vehicle_at, sun=(50, -30, 0), winter=False):
    sky = {"type": "Skybox"}
    if winter:
        sky.update({"topColor": [0.55, 0.62, 0.72, 1], "horizonColor": [0.85, 0.88, 0.92, 1]})
    return [
        {"name": "CameraRig", "position": [vehicle_at[0], vehicle_at[1] + 3, vehicle_at[2] - 7],
         "components": [{"type": "ChaseCamera", "playerVehicle": "Vehicle"}],
         "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [
             {"type": "Camera", "fieldOfView": 55, "nearPlane": 0.1, "farPlane": 600},
             {"type": "AudioListener"}, sky]}]},
        {"name": "MiniMapCamera", "position": [vehicle_at[0], 90, vehicle_at[2]], "rotation": [90, 0, 0],
         "components": [{"type": "Camera", "orthographic": True, "halfHeight": 45, "aspect": 0.9,
                         "nearPlane": 1, "farPlane": 200, "depth": -1, "clearMode": "color",
                         "backgroundColor": [0.2, 0.3, 0.2, 1], "targetTexture": "textures/minimap.json",
                         "shadows": False, "frameInterval": 2},
                        {"type": "miniCameraScript", "MiniMapTarget": "Vehicle"}]},
        {"name": "MiniMap", "components": [{"type": "GUIManager", "MiniMapTexture": "textures/minimap.json",
                                            "MiniMapMaterial": "materials/minimap.json"}]},
        {"name": "Sun", "rotation": list(sun), "components": [{"type": "Light", "fogDensity": 0.003}]},
        # The fixed view's roadside post; the camera rig moves it on ahead of the vehicle.
        {"name": "FixedCameraPost", "position": [vehicle_at[0] + 7, 3, vehicle_at[2] + 22],
         "components": [{"type": "FixedCamera"}]},
        {"prefab": "prefabs/vehicles/Pickup.json", "name": "Vehicle", "position": vehicle_at,
         "components": [{"type": "kaza", "hudcanvas": "HudPanel", "kazacanvas": "CrashPanel",
                         "finishcanvas": "FinishPanel", "rb": "Vehicle", "branda": "Vehicle/branda"}]},
    ]


def tree(name, x, z, rnd):
    h = rnd.uniform(2.5, 4.5)
    return {"name": name, "position": [x, 0, z], "children": [
        {"name": "Trunk", "position": [0, h / 2, 0], "components": [
            {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.25, "height": h, "segments": 8,
             "materials": [mat("wood")]}]},
        {"name": "Crown", "position": [0, h + 1.0, 0], "components": [
            {"type": "MeshRenderer", "primitive": "sphere", "radius": rnd.uniform(1.4, 2.2), "segments": 12,
             "rings": 8, "materials": [mat("leaves")]}]}]}


def barn(name, x, z, yaw):
    return {"name": name, "position": [x, 0, z], "rotation": [0, yaw, 0], "children": [
        box("Walls", [0, 2.5, 0], [8, 5, 12], "barn"),
        box("RoofLeft", [-2.1, 5.9, 0], [4.9, 0.3, 12.6], "roof", rot=[0, 0, 35]),
        box("RoofRight", [2.1, 5.9, 0], [4.9, 0.3, 12.6], "roof", rot=[0, 0, -35]),
        box("Door", [0, 1.8, 6.02], [3, 3.6, 0.05], "white")]}


def tree(name, x, z, rnd, winter=False):
    h = rnd.uniform(2.5, 4.5)
    crown = {"type": "MeshRenderer", "primitive": "sphere", "radius": rnd.uniform(1.4, 2.2), "segments": 12,
             "rings": 8, "materials": [mat("snow" if winter else "leaves")]}
    if winter:
        crown = {"type": "MeshRenderer", "primitive": "capsule", "radius": rnd.uniform(1.0, 1.5), "height": 4,
                 "segments": 10, "rings": 6, "materials": [mat("pine")]}
    return {"name": name, "position": [x, 0, z], "children": [
        {"name": "Trunk", "position": [0, h / 2, 0], "components": [
            {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.25, "height": h, "segments": 8,
             "materials": [mat("wood")]}]},
        {"name": "Crown", "position": [0, h + 1.0, 0], "components": [crown]}]}


def camera_wall(size, center):
    """A collider that only the chase camera meets (the vehicle drives through): the camera stays on
    the road's side of a fence."""
    return {"type": "BoxCollider", "center": center, "size": size, "layer": "CameraWall"}


def road_and_land(length, rnd, winter=False, road_width=7.0, fields=True):
    """Ground, road along +z from x = 0, fields, fences, trees and two barns."""
    ground, road = ("snow", "ice_road") if winter else ("grass", "road")
    out = [{"name": "Ground", "position": [0, -0.5, length / 2], "components": [
        {"type": "BoxCollider", "size": [160, 1, length + 200], "layer": "Ground"},
        {"type": "MeshRenderer", "primitive": "box", "size": [160, 1, length + 200], "materials": [mat(ground)],
         "castShadows": False}]},
        box("Road", [0, 0.01, length / 2], [road_width, 0.02, length + 40], road, casts=False)]
    if fields:
        patches = []
        for i, z in enumerate(range(20, int(length), 60)):
            for side in (-1, 1):
                kind = "snow" if winter else ("wheat" if (i + side) % 2 else "soil")
                patches.append(box("Field%d%s" % (i, "L" if side < 0 else "R"), [side * 30, 0.05, z], [36, 0.1, 50], kind,
                                  casts=False))
        out.append({"name": "Fields", "children": patches})
    fences = []
    for side in (-1, 1):
        for i, z in enumerate(range(0, int(length) + 20, 8)):
            fences.append(box("Post%s%d" % ("L" if side < 0 else "R", i), [side * 9, 0.6, z], [0.15, 1.2, 0.15], "wood"))
        fences.append(box("Rail%s" % ("L" if side < 0 else "R"), [side * 9, 0.9, length / 2 + 10], [0.08, 0.12, length + 20], "wood",
                          extra=[camera_wall([0.3, 4.0, length + 20], [0, 1.1, 0])]))
    out.append({"name": "Fences", "children": fences})
    scenery = [tree("Tree%d" % i, (-1 if i % 2 else 1) * rnd.uniform(14, 40), rnd.uniform(0, length), rnd, winter)
               for i in range(16)]
    scenery.append(barn("Barn", -26, length * 0.45, 90))
    scenery.append(barn("Shed", 28, length * 0.8, -90))
    out.append({"name": "Scenery", "children": scenery})
    return out


def bales(length, gap, rnd, offset=5.0, start=15, name="Obstacles", keep_clear=()):
    """Pairs of hay bales beside the road every `gap` metres; none within a bale's reach of the
    points `keep_clear` (x, z): the shared farm's own bales."""
    items = []
    for i, z in enumerate(range(start, int(length) - 10, gap)):
        for side in (-1, 1):
            x = side * rnd.uniform(offset, offset + 1.0)
            if any(abs(x - cx) < 1.6 and abs(z - cz) < 2.0 for cx, cz in keep_clear):
                continue
            items.append({"name": "HayBale%d%s" % (i, "L" if side < 0 else "R"), "tag": "kaza", "position": [x, 0.7, z],
                          "rotation": [90, 0, 0],
                          "components": [{"type": "BoxCollider", "triggerVolume": True, "size": [1.4, 1.8, 1.4]},
                                         {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.7,
                                          "height": 1.8, "segments": 14, "materials": [mat("hay")]}]})
    return {"name": name, "children": items}


def finish_gate(n, z):
    return {"name": "Finish", "tag": "level%d" % n, "position": [0, 1.5, z], "components": [
        {"type": "BoxCollider", "triggerVolume": True, "size": [14, 3, 2]}], "children": [
        box("PostLeft", [-4.5, 1, 0], [0.3, 5, 0.3], "finish"),
        box("PostRight", [4.5, 1, 0], [0.3, 5, 0.3], "finish"),
        box("Banner", [0, 3.2, 0], [9.3, 0.9, 0.1], "finish_banner")]}


def marker(name, z, component, active):
    o = {"name": name, "position": [0, 1.5, z], "components": [
        {"type": "BoxCollider", "triggerVolume": True, "size": [7, 3, 1]}, component, {"type": "isaretler"}],
        "children": [{"name": "Cone", "position": [3.2, 0, 0], "components": [
            {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.3, "height": 3, "segments": 10,
             "materials": [mat("marker")]}]},
            {"name": "Cone2", "position": [-3.2, 0, 0], "components": [
                {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.3, "height": 3, "segments": 10,
                 "materials": [mat("marker")]}]}]}
    if not active:
        o["active"] = False
    return o


def marker_chain(prefix, zs, after=None, path=""):
    """Markers along the road: each shows the next and hides itself; the last only hides itself."""
    out = []
    for i, z in enumerate(zs):
        last = i == len(zs) - 1
        comp = {"type": "gerison"} if last else {"type": "isaretilk", "isaretvaredilcek": "%s%s%d" % (path, prefix, i + 2)}
        out.append(marker("%s%d" % (prefix, i + 1), z, comp, i == 0 and after is None))
    return out


FARM_LENGTH = 460


def group_of_level(n, rnd):
    """What level n adds to the shared farm: its finish, its tasks and a few obstacles of its own."""
    root = "Level%dObjects" % n
    children = [finish_gate(n, 150 + 25 * n)]
    if n in (3, 8):  # wheat loading yard on the road
        children += [
            {"name": "LoadingYard", "tag": "yukleme", "position": [0, 1.5, 70], "components": [
                {"type": "BoxCollider", "triggerVolume": True, "size": [8, 3, 24]}], "children": [
                box("Floor", [0, -1.48, 0], [8, 0.03, 24], "loading_zone")]},
            box("WheatHeap", [6.5, 0.8, 70], [3, 1.6, 6], "wheat"),
            box("Pouring", [2.5, 3, 70], [0.6, 3, 0.6], "wheat", active=False),
            {"name": "Filling", "position": [2.5, 4.6, 70], "components": [
                {"type": "Animator", "enabled": False, "times": [0, 0.5, 1], "positions": [[2.5, 4.6, 70], [2.5, 4.2, 70], [2.5, 4.6, 70]]},
                {"type": "MeshRenderer", "primitive": "box", "size": [1.2, 0.8, 1.2], "materials": [mat("wood")]}]},
            marker("FirstTurn", 110, {"type": "gerison"}, False)]
    if n in (4, 7):  # fruit to pick up on the way
        children += [
            {"name": "Fruit", "position": [0, 1.2, 90], "components": [
                {"type": "BoxCollider", "triggerVolume": True, "size": [6, 2.4, 2]},
                {"type": "meyveal", "isaretvaredilcek": "%s/FruitMarker" % root, "geriCanvas": "%s/FruitSign" % root,
                 "aracmeyveler": "%s/FruitCrate" % root}], "children": [
                {"name": "Apples", "components": [{"type": "MeshRenderer", "primitive": "sphere", "radius": 0.6,
                                                   "materials": [mat("fruit")]}]}]},
            marker("FruitMarker", 130, {"type": "gerison"}, False),
            {"name": "FruitSign", "active": False},
            {"name": "FruitCrate", "active": False}]
    if n in (5, 6, 9, 10):  # a chain of markers leading along the road
        children += marker_chain("Marker", [60 + 40 * i for i in range(3 + n % 3)], path=root + "/")
    # Later levels: more bales, and closer to the road.
    children.append(bales(150 + 25 * n, 25 - n, rnd, offset=5.0 - 0.12 * n, start=40 + 3 * n, name="Bales",
                          keep_clear=[(b["position"][0], b["position"][2]) for b in FARM_BALES]))
    children += farm_level_feature(n, rnd)
    return {"name": root, "active": False, "children": children}


# What gives each level something of its own. The farm levels 1 to 10 share one straight road
# driven on the up key, so their features keep the road's centre line clear; the winding levels
# 11 to 25 place theirs on the straighter stretches of their road.
WEATHER = {6: "night", 8: "fog", 10: "dusk", 14: "dusk", 15: "fog", 17: "night", 19: "night", 20: "fog",
           22: "dusk", 23: "night", 24: "fog", 25: "night"}
WINDING_FEATURES = {11: "bridge", 12: "village", 13: "gates", 14: "bridge", 15: "village", 16: "gates bridge",
                    17: "village", 18: "gates", 19: "bridge", 20: "gates", 21: "village gates",
                    22: "bridge gates", 23: "gates", 24: "bridge village", 25: "bridge gates village"}
COLOURS.update({"water": [0.18, 0.42, 0.66, 1], "lamp": [1.0, 0.85, 0.45, 1]})


def obstacle_bale(name, x, z, yaw=0.0, upright=False):
    """A hay bale that ends the drive when touched (a trigger tagged "kaza")."""
    rot = [0, yaw, 0] if upright else [90, yaw, 0]
    size = [1.4, 1.4, 1.4] if upright else [1.4, 1.8, 1.4]
    return {"name": name, "tag": "kaza", "position": rounded([x, 0.7, z]), "rotation": rounded(rot), "components": [
        {"type": "BoxCollider", "triggerVolume": True, "size": size},
        {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.7, "height": 1.4 if upright else 1.8,
         "segments": 20, "materials": [mat("hay")]}]}


def narrow_gate(name, x, z, yaw, gap):
    """Two stacks of upright bales across the road, `gap` metres apart (face to face)."""
    h = math.radians(yaw)
    kids = []
    for side in (-1, 1):
        for k in range(2):
            d = side * (gap / 2 + 0.7 + 1.6 * k)
            kids.append(obstacle_bale("Bale%s%d" % ("L" if side < 0 else "R", k), x + d * math.cos(h), z - d * math.sin(h),
                                      yaw, upright=True))
        d = side * (gap / 2 + 0.7)
        kids.append(box("Flag%s" % ("L" if side < 0 else "R"), rounded([x + d * math.cos(h), 2.2, z - d * math.sin(h)]),
                        [0.08, 1.6, 0.08], "marker"))
    return {"name": name, "children": kids}


def bridge(name, x, z, yaw, road_width, rails_tagged=True):
    """A creek across the land with a plank bridge over it; its rails stand just off the road."""
    half = road_width / 2 + 0.6
    rails = []
    for side in (-1, 1):
        d = side * half
        rail = box("Rail%s" % ("L" if side < 0 else "R"), rounded([d, 0.55, 0]), [0.2, 1.1, 10.5], "wood")
        if rails_tagged:
            rail["tag"] = "kaza"
            rail["components"].append({"type": "BoxCollider", "triggerVolume": True})
        rails.append(rail)
        for k in range(4):
            rails.append(box("Post%s%d" % ("L" if side < 0 else "R", k), rounded([d, 0.6, -4.5 + 3 * k]), [0.3, 1.2, 0.3],
                             "wood"))
    return {"name": name, "position": rounded([x, 0, z]), "rotation": rounded([0, yaw, 0]), "children": [
        box("Creek", [0, 0.015, 0], [200, 0.02, 6], "water", casts=False),
        box("Deck", [0, 0.04, 0], [road_width + 1.4, 0.06, 9], "wood", casts=False), *rails]}


def village_row(name, points, offset, rnd):
    """Houses on both sides of the road along `points` (x, z, heading), facing the road."""
    houses = []
    for i, (x, z, h) in enumerate(points):
        for side in (-1, 1):
            d = side * (offset + rnd.uniform(0, 3))
            hx, hz = x + d * math.cos(h), z - d * math.sin(h)
            yaw = math.degrees(h) + (90 if side < 0 else -90)
            houses.append(house("House%d%s" % (i, "L" if side < 0 else "R"), hx, hz, yaw, rnd))
        if i % 2 == 0:
            d = offset - 3.5
            houses.append(box("Lamp%d" % i, rounded([x + d * math.cos(h), 2.0, z - d * math.sin(h)]), [0.3, 4, 0.3], "lamp"))
    return {"name": name, "children": houses}


def farm_level_feature(n, rnd):
    """What level n's group adds to the shared farm road beyond its tasks."""
    if n == 2:
        return [bridge("Bridge", 0, 100, 0, 7.0)]
    if n == 4:
        return [{"name": "Orchard", "children": [tree("FruitTree%d%d" % (i, side), side * (13 + 5 * (i % 4)), 60 + 9 * i, rnd)
                                                 for i in range(10) for side in (-1, 1)]}]
    if n == 5:
        return [narrow_gate("NarrowGate", 0, 120, 0, 4.8)]
    if n == 7:
        return [village_row("Village", [(0, z, 0.0) for z in range(160, 300, 14)], 15.0, rnd)]
    if n == 9:
        return [hump("Hump", 200)]
    if n == 10:
        return [narrow_gate("NarrowGate1", 0, 120, 0, 4.2), narrow_gate("NarrowGate2", 0, 260, 0, 4.0)]
    return []


def hump(name, z, rise=0.8, slope_length=12.0, top=8.0):
    """A rise in the road: up a slope, along a flat top, down again; solid to drive on."""
    angle = math.degrees(math.atan2(rise, slope_length))
    thick = 1.0
    a = math.radians(angle)
    length = math.hypot(slope_length, rise)
    cy = rise / 2 - thick / 2 * math.cos(a)
    parts = [
        {"name": "Up", "position": rounded([0, cy, z + slope_length / 2]), "rotation": rounded([-angle, 0, 0])},
        {"name": "Top", "position": rounded([0, rise - thick / 2, z + slope_length + top / 2])},
        {"name": "Down", "position": rounded([0, cy, z + slope_length * 1.5 + top]), "rotation": rounded([angle, 0, 0])},
    ]
    for prt in parts:
        size = [7.0, thick, top if prt["name"] == "Top" else length]
        prt["components"] = [{"type": "BoxCollider", "size": rounded(size)},
                             {"type": "MeshRenderer", "primitive": "box", "size": rounded(size), "materials": [mat("road")]}]
    return {"name": name, "children": parts}


def level_weather(objects, n):
    """Night, dusk or fog for the levels that have them: the sky of the main camera and the sun."""
    kind = WEATHER.get(n)
    if not kind:
        return objects
    rig = next(o for o in objects if o.get("name") == "CameraRig")
    sky = next(c for c in rig["children"][0]["components"] if c["type"] == "Skybox")
    sun = next(o for o in objects if o.get("name") == "Sun")["components"][0]
    if kind == "night":
        sky.update({"topColor": [0.02, 0.03, 0.09, 1], "horizonColor": [0.1, 0.12, 0.22, 1]})
        sun.update({"intensity": 0.4, "color": [0.6, 0.7, 1.0, 1], "ambientColor": [0.16, 0.18, 0.26, 1],
                    "fogColor": [0.06, 0.07, 0.13, 1], "fogDensity": 0.012})
    elif kind == "dusk":
        sky.update({"topColor": [0.25, 0.25, 0.5, 1], "horizonColor": [0.95, 0.55, 0.3, 1]})
        sun.update({"intensity": 0.7, "color": [1.0, 0.7, 0.45, 1], "fogColor": [0.8, 0.55, 0.4, 1]})
    elif kind == "fog":
        sky.update({"topColor": [0.6, 0.63, 0.66, 1], "horizonColor": [0.78, 0.8, 0.82, 1]})
        sun.update({"intensity": 0.6, "fogColor": [0.76, 0.78, 0.8, 1], "fogDensity": 0.03})
    return objects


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
            out.append(village_row("Village", path[max(0, i - 3):i + 4], width / 2 + 9.0, rnd))
    placed = [o["position"] for o in walk(out) if o.get("tag") == "kaza"]
    road_bales[:] = [b for b in road_bales if all(math.hypot(b["position"][0] - p[0], b["position"][2] - p[2]) > 2.6
                                                  for p in placed)]
    return out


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


FARM_BALES = []  # the shared farm's own bales, which the levels' groups keep clear of


def farm_world_prefab():
    rnd = random.Random(7)
    land = road_and_land(FARM_LENGTH, rnd)
    farm_bales = bales(FARM_LENGTH, 14, rnd, start=15, name="Obstacles")
    FARM_BALES[:] = farm_bales["children"]
    world = {"name": "FarmWorld", "components": [
        dict({"type": "levelchange"}, **{"level%dobjects" % n: "Level%dObjects" % n for n in range(1, 11)})],
        "children": land + [farm_bales] +
        [group_of_level(n, rnd) for n in range(1, 11)] +
        [{"name": "FixedCameraPost", "position": [14, 6, 120], "components": [{"type": "FixedCamera"}]}]}
    write("prefabs/worlds/FarmWorld.json", world)


def vehicle_instance(extra_components=None, at=(0, 1.0, 5), overrides=None, prefab="prefabs/vehicles/Pickup.json"):
    comps = [{"type": "kaza", "hudcanvas": "HudPanel", "kazacanvas": "CrashPanel", "finishcanvas": "FinishPanel",
              "rb": "Vehicle", "branda": "Vehicle/branda"}] + (extra_components or [])
    v = {"prefab": prefab, "name": "Vehicle", "position": list(at), "components": comps}
    if overrides:
        v["overrides"] = overrides
    return v


def shared_farm_level(n):
    objects = world_basics([0, 1.0, 5])
    objects[-1] = vehicle_instance([{
        "type": "yuklemescript", "bugdayakan": "FarmWorld/Level%dObjects/Pouring" % (8 if n == 8 else 3),
        "bugdaycube": "FarmWorld/Level%dObjects/WheatHeap" % (8 if n == 8 else 3),
        "bugday": "Vehicle/WheatLoad", "bugdaydoldur": "FarmWorld/Level%dObjects/Filling" % (8 if n == 8 else 3),
        "yuklemecanvas": "HudPanel/LoadedSign", "ilkdonus": "FarmWorld/Level%dObjects/FirstTurn" % (8 if n == 8 else 3)}])
    fruit = {}
    for g in (4, 7):
        fruit["Level%dObjects/Fruit" % g] = {"meyveal": {"geriCanvas": "HudPanel/FruitSign", "aracmeyveler": "Vehicle/FruitLoad"}}
    objects.append({"prefab": "prefabs/worlds/FarmWorld.json", "name": "FarmWorld", "overrides": fruit})
    objects += with_loading_readout(driving_ui())
    level_weather(objects, n)
    objects.append({"name": "Services", "components": [{"type": "ServicesStartup"}]})
    return {"comment": "Level %d: the shared farm; the content switch shows the selected level's group. "
                       "Written by tools/make_levels.py." % n, "objects": objects}


def own_level(n, rnd):
    winter = n >= 18 or n in (12, 15)
    length = 240 + 15 * (n - 10)
    objects = world_basics([0, 1.0, 5], winter=winter)
    objects += road_and_land(length, rnd, winter=winter, road_width=7.0 - 0.1 * (n - 10))
    objects.append(bales(length, max(6, 14 - (n - 10) // 2), rnd, offset=max(3.4, 5.2 - 0.1 * (n - 10))))
    if n % 3 == 0:
        objects += marker_chain("Marker", [60 + 50 * i for i in range(int(length // 60))])
    objects.append(finish_gate(n, length))
    objects += driving_ui()
    return {"comment": "Level %d%s; written by tools/make_levels.py." % (n, " (winter)" if winter else ""),
            "objects": objects}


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


def winding_level(n, rnd):
    winter = n >= 18 or n in (12, 15)
    length = 240 + 15 * (n - 10)
    wildness = min(1.0, 0.35 + 0.05 * (n - 10))
    path = winding_path(length, rnd, wildness)
    ground, road = ("snow", "ice_road") if winter else ("grass", "road")
    width = 7.5 - 0.08 * (n - 10)
    objects = world_basics([0, 1.0, 5], winter=winter)
    xs = [p[0] for p in path]
    zs = [p[2 - 1] for p in path]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    span = [max(xs) - min(xs) + 200, 1, max(zs) - min(zs) + 200]
    objects.append({"name": "Ground", "position": [cx, -0.5, cz], "components": [
        {"type": "BoxCollider", "size": span, "layer": "Ground"},
        {"type": "MeshRenderer", "primitive": "box", "size": span, "materials": [mat(ground)], "castShadows": False}]})
    road_parts = []
    for i in range(len(path) - 1):
        (x0, z0, _), (x1, z1, _) = path[i], path[i + 1]
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        road_parts.append(box("Piece%d" % i, [(x0 + x1) / 2, 0.01 + 0.001 * (i % 2), (z0 + z1) / 2], [width, 0.02, 8.6], road,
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
    objects += winding_level_features(n, path, width, rnd, bale_items)
    scenery = []
    for i in range(24):
        x, z, h = path[rnd.randrange(len(path))]
        side = rnd.choice((-1, 1))
        d = rnd.uniform(14, 45)
        scenery.append(tree("Tree%d" % i, x + side * d * math.cos(h), z - side * d * math.sin(h), rnd, winter))
    objects.append({"name": "Scenery", "children": scenery})
    route = [{"name": "Point%d" % i, "position": [x, 0.5, z]} for i, (x, z, _) in enumerate(path) if i % 2 == 0 and i > 0]
    fx, fz, fh = path[-1]
    route.append({"name": "End", "position": [fx, 0.5, fz]})
    objects.append({"name": "Route", "children": route})
    if n % 3 == 0:
        chain = marker_chain("Marker", [0] * 3)
        for k, m in enumerate(chain):
            x, z, h = path[min(len(path) - 3, 8 + 10 * k)]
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


VEHICLES = {
    "crysler": {"mass": 1500, "motor": 650, "top": 16, "prefab": "Sedan", "look": sedan_look("vehicle_black")},
    "bmw": {"mass": 1400, "motor": 800, "top": 20, "prefab": "Hatchback", "look": hot_hatch_look("vehicle_blue")},
    "gtr": {"mass": 1600, "motor": 1000, "top": 26, "prefab": "GtCoupe", "look": gt_coupe_look("vehicle_silver")},
    "chiron": {"mass": 1900, "motor": 1400, "top": 34, "prefab": "Hypercar", "look": hypercar_look("vehicle_orange")},
}


def vehicle_prefabs():
    vehicle_materials()
    vehicle_prefab("Pickup", pickup_look())
    for v in VEHICLES.values():
        vehicle_prefab(v["prefab"], v["look"])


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


def road_strip(name, pts, width, material, closed=True):
    """Road pieces from point to point (flat boxes turned along each stretch)."""
    pieces = []
    n = len(pts) if closed else len(pts) - 1
    for i in range(n):
        (x0, z0), (x1, z1) = pts[i], pts[(i + 1) % len(pts)]
        length = math.hypot(x1 - x0, z1 - z0)
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        pieces.append(box("Piece%d" % i, rounded([(x0 + x1) / 2, 0.01 + 0.001 * (i % 2), (z0 + z1) / 2]),
                          rounded([width, 0.02, length + 0.6]), material, rot=rounded([0, yaw, 0]), casts=False))
    return {"name": name, "children": pieces}


def house(name, x, z, yaw, rnd):
    """A village house: walls, a pitched roof, a door and two windows; solid to drive against."""
    w, d, h = rnd.uniform(5, 7), rnd.uniform(6, 8), rnd.uniform(3, 4)
    walls = rnd.choice(("white", "barn", "stone"))
    return {"name": name, "position": rounded([x, 0, z]), "rotation": [0, yaw, 0], "children": [
        box("Walls", rounded([0, h / 2, 0]), rounded([w, h, d]), walls, extra=[{"type": "BoxCollider"}]),
        box("RoofLeft", rounded([-w / 4 - 0.05, h + w / 4 * 0.7, 0]), rounded([w / 2 * 1.25, 0.25, d + 0.6]), "roof",
            rot=[0, 0, 35]),
        box("RoofRight", rounded([w / 4 + 0.05, h + w / 4 * 0.7, 0]), rounded([w / 2 * 1.25, 0.25, d + 0.6]), "roof",
            rot=[0, 0, -35]),
        box("Door", rounded([0, 1.1, -d / 2 - 0.03]), [1.1, 2.2, 0.06], "wood"),
        box("WindowLeft", rounded([-w / 4 - 0.3, h * 0.6, -d / 2 - 0.03]), [0.9, 0.8, 0.06], "ice_road"),
        box("WindowRight", rounded([w / 4 + 0.3, h * 0.6, -d / 2 - 0.03]), [0.9, 0.8, 0.06], "ice_road")]}


def ramp(name, x, z, yaw, length=9.0, rise=1.4, width=6.0):
    """A wedge to drive up and jump off: a turned box whose top runs from the ground up to `rise`."""
    angle = math.degrees(math.atan2(rise, length))
    thick = 1.0
    # The top face's near edge sits on the ground: lift the box's centre along its own up axis.
    a = math.radians(angle)
    cy = (rise / 2) - (thick / 2) * math.cos(a)
    return {"name": name, "position": rounded([x, cy, z]), "rotation": rounded([-angle, yaw, 0]), "components": [
        {"type": "BoxCollider", "size": rounded([width, thick, math.hypot(length, rise)])},
        {"type": "MeshRenderer", "primitive": "box", "size": rounded([width, thick, math.hypot(length, rise)]),
         "materials": [mat("finish_banner")]}]}


def free_drive_grounds(rnd):
    """What the free drives offer: a loop track with two ramps on its straights, a village with a
    main street off the west bend, and a field of hay bales inside the loop to weave through."""
    out = [{"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [600, 1, 600], "layer": "Ground"},
        {"type": "MeshRenderer", "primitive": "box", "size": [600, 1, 600], "materials": [mat("grass")],
         "castShadows": False}]}]
    path = loop_track_path()
    out.append(road_strip("LoopTrack", path, 10.0, "road"))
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
    street = [(-LOOP_RADIUS - 4, 0.0), (-110.0, 0.0)]
    out.append(road_strip("VillageStreet", street, 8.0, "road", closed=False))
    houses = []
    for i in range(6):
        for side in (-1, 1):
            houses.append(house("House%d%s" % (i, "S" if side < 0 else "N"), -60 - 9 * i, side * 10,
                                180 if side < 0 else 0, rnd))
    houses.append(box("Fountain", [-84, 0.5, 0], [3, 1, 3], "stone", extra=[{"type": "BoxCollider"}]))
    out.append({"name": "Village", "children": houses})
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
    out.append({"name": "BaleField", "children": field})
    out.append({"name": "Scenery", "children": [
        tree("Tree%d" % i, *tree_spot(rnd), rnd) for i in range(40)]})
    return out


def tree_spot(rnd):
    """A place for a tree clear of the track, the village and the bale field."""
    while True:
        x, z = rnd.uniform(-200, 200), rnd.uniform(-200, 200)
        if abs(x) < LOOP_RADIUS + 12 and abs(z) < LOOP_STRAIGHT + LOOP_RADIUS + 12:
            continue
        if -120 < x < -40 and abs(z) < 22:
            continue
        return x, z


def vehicle_scene(name):
    v = VEHICLES[name]
    rnd = random.Random(zlib.crc32(name.encode()))
    objects = world_basics(list(FREE_DRIVE_START))
    objects[-1] = vehicle_instance(at=FREE_DRIVE_START, prefab="prefabs/vehicles/%s.json" % v["prefab"], overrides={
        "": {"Rigidbody": {"mass": v["mass"]},
             "ArabaScript": {"motorGucu": v["motor"], "maksimumHiz": v["top"]}}})
    objects.append({"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [600, 1, 600], "layer": "Ground"},
        {"type": "MeshRenderer", "primitive": "box", "size": [600, 1, 600], "materials": [mat("grass")],
         "castShadows": False}]})
    objects += free_drive_grounds(rnd)
    objects += driving_ui()
    return {"comment": "Free drive with the %s; written by tools/make_levels.py." % name, "objects": objects}


def play_script(n):
    # The straight farm roads are driven on the up key; the winding roads by the autopilot.
    drive = '{"key": "up", "down": true}' if n <= 10 else '{"drive_along": "Route"}'
    return "\n".join([
        '{"press": "LevelButton%d"}' % n,
        '{"wait_scene": "level%d"}' % n,
        '{"press": "StartEngineButton"}',
        '{"wait_seconds": 3}',
        drive,
        '{"wait_visible": "FinishPanel", "timeout": 90}',
        '{"wait": 2}',
        '{"press": "OkButton"}',
        '{"wait_scene": "menu"}',
        '{"wait": 2}']) + "\n"


# ---- Deformable snow: the snow floor, its height camera and painters (winter levels, a playground).
# Kept apart from the rest so other edits of this file merge easily.

SNOW_LEVELS = [12, 15] + list(range(18, 26))
SNOW_COLLIDER_LEVELS = (12, 15)  # the car drives in its own ruts (costs a GPU read-back a frame)
SNOW_PATCH = 48.0        # side of the snow floor, m
SNOW_THICKNESS = 0.3     # snowThickness: the deepest the snow gets, m
SNOW_FLOOR_Y = 0.02      # just over the ground and the road, so the wheels' rays meet the snow first


def snow_drifts_png(rel="textures/snow_drifts.png", size=128, seed=11):
    """A soft grey height map (value noise, three octaves, seamless): the snow's initial drifts."""
    rnd = random.Random(seed)

    def lattice(cells):
        return [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def smooth(t):
        return t * t * (3 - 2 * t)

    octaves = [(lattice(c), c, w) for c, w in ((4, 0.6), (8, 0.28), (16, 0.12))]
    rows = []
    for y in range(size):
        row = bytearray([0])  # PNG filter: none
        for x in range(size):
            v = 0.0
            for grid, cells, weight in octaves:
                fx, fy = x / size * cells, y / size * cells
                ix, iy = int(fx), int(fy)
                tx, ty = smooth(fx - ix), smooth(fy - iy)
                a, b = grid[iy % cells][ix % cells], grid[iy % cells][(ix + 1) % cells]
                c, d = grid[(iy + 1) % cells][ix % cells], grid[(iy + 1) % cells][(ix + 1) % cells]
                v += weight * ((a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty)
            g = max(0, min(255, int(v * 255)))
            row += bytes([g, g, g, 255])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return len(data).to_bytes(4, "big") + body + zlib.crc32(body).to_bytes(4, "big")

    header = size.to_bytes(4, "big") * 2 + bytes([8, 6, 0, 0, 0])
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + \
        chunk(b"IEND", b"")
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def snow_floor(centre, size=SNOW_PATCH, collider=False, mouse_camera=None):
    """The snow floor and the snow height camera under it. The floor's mesh is also its collider
    (on "Ground", with the uv the painters stamp at); with `collider` the collider follows the
    pressed snow."""
    floor = {"name": "SnowFloor", "position": [centre[0], SNOW_FLOOR_Y, centre[1]], "components": [
        {"type": "MeshRenderer", "primitive": "plane", "size": [size, 1, size], "segments": int(size * 2),
         "materials": ["materials/snow/surface.json"], "castShadows": False},
        {"type": "MeshCollider", "meshFromRenderer": True, "layer": "Ground"}]}
    if collider:
        floor["components"].append({"type": "TerrainDeformCollider", "_vertCompute": "compute/snow_collider.json",
                                    "snowController": "SnowCamera"})
    if mouse_camera:
        floor["components"].append({"type": "DrawWithMouse", "mainCamera": mouse_camera,
                                    "drawShader": "shaders/snow/brush.json", "_brushSize": 24, "_brushStrength": 1})
    floor["components"].append({"type": "SnowNoise", "snowFallShader": "shaders/snow/snowfall.json",
                                "flakeAmount": 0.002, "flakeOpacity": 0.25})
    camera = {"name": "SnowCamera", "position": [centre[0], SNOW_FLOOR_Y - 1, centre[1]], "components": [
        {"type": "Camera", "depth": -100, "clearMode": "color", "backgroundColor": [0, 0, 0, 1]},
        {"type": "TerrainCamera", "snowReceiveMat": "materials/snow/receive.json",
         "showDepthShader": "shaders/snow/depth.json", "floorObj": "SnowFloor",
         "snowCollider": "SnowFloor" if collider else None,
         "initHeight": "textures/snow_drifts.png", "tillingInit": 3, "initMin": 0.35, "initMax": 0.95,
         "tillingInitMat": "materials/snow/rescale.json", "snowThickness": SNOW_THICKNESS, "snowFarPlane": 6,
         "planeSize": [size, size], "renderTextureSize": 512, "snowSmoothMultiplier": 1.0}]}
    return [floor, camera]


def snow_press_proxies():
    """What of the vehicle presses into the snow: a slightly fat cylinder at each wheel and a box under
    the body, drawn only by the snow height camera (their shader carries the TerrainEffect tag)."""
    press = "materials/snow/press.json"
    parts = [{"name": "Press" + name, "position": [x, WHEEL_MESH_Y, z], "rotation": [0, 0, 90], "components": [
        {"type": "MeshRenderer", "primitive": "cylinder", "radius": TYRE_RADIUS + 0.03, "height": 0.3,
         "segments": 12, "materials": [press], "castShadows": False}]} for name, x, z in WHEELS]
    parts.append({"name": "PressBody", "position": [0, -0.15, 0], "components": [
        {"type": "MeshRenderer", "primitive": "box", "size": [1.6, 0.1, 3.8], "materials": [press],
         "castShadows": False}]})
    return {"name": "SnowPress", "children": parts}


def wheel_tracks(brush_size=3.5, strength=0.85):
    return {"type": "WheelTracks", "drawShader": "shaders/snow/brush.json", "terrainWithScript": "SnowFloor",
            "wheel": ["Vehicle/WheelMeshes/" + w[0] for w in WHEELS], "_brushSize": brush_size,
            "_brushStrength": strength}


def add_snow(scene, centre, collider=False, mouse_camera=None, tracks=True):
    """Puts the deformable snow into a written scene: floor and camera, the vehicle's proxies and
    tracks, the sun's direction for the shaders."""
    objects = scene["objects"]
    for o in objects:
        if o.get("name") == "Sun":
            o["components"].append({"type": "PassSunDir"})
        if o.get("name") == "Vehicle":
            if tracks:
                o["components"].append(wheel_tracks())
            o.setdefault("children", []).append(snow_press_proxies())
    objects[0:0] = snow_floor(centre, collider=collider, mouse_camera=mouse_camera)
    scene["comment"] += " Deformable snow%s." % (" with a snow collider" if collider else "")
    return scene


def snow_scenes():
    snow_drifts_png()
    for n in SNOW_LEVELS:
        scene = winding_level(n, random.Random(n))
        # The patch starts just behind the vehicle and covers the first stretch of the road.
        write("scenes/level%d.json" % n, add_snow(scene, (0.0, SNOW_PATCH / 2 - 6), collider=n in SNOW_COLLIDER_LEVELS))
    # The first free-drive scene is the snow playground: draw tracks with the pointer.
    scene = vehicle_scene("crysler")
    scene["comment"] += " The snow playground: drag the pointer over the snow to draw in it."
    write("scenes/crysler.json", add_snow(scene, (0.0, 0.0), collider=True, mouse_camera="CameraRig/Main Camera",
                                          tracks=False))


# ---- Falling snow flakes (GPU particles) in the winter levels and the snow playground.
# Kept apart from the rest so other edits of this file merge easily: it reads the scenes the
# functions above wrote and adds the flakes to them.

# Shapes the flakes rest on and bounce off, on the vehicle (relative to its root). Their
# collider components are disabled, so physics never sees them; the flakes read only their
# transforms, radius and height. Boxes are unit cubes scaled to size.
FLAKE_BOXES = {
    "Pickup": [("FlakeCab", [0, 0.67, 0.45], [1.72, 0.74, 1.4]), ("FlakeBonnet", [0, 0.07, 1.65], [1.84, 0.46, 1.0]),
               ("FlakeBed", [0, 0.52, -1.2], [1.78, 0.38, 1.76])],
    "Sedan": [("FlakeBody", [0, 0.15, 0], [1.8, 0.7, 4.2]), ("FlakeRoof", [0, 0.72, -0.1], [1.5, 0.45, 2.0])],
}
FLAKE_CAPSULES = [("FlakeFrontBumper", [0, -0.11, 2.15]), ("FlakeRearBumper", [0, -0.11, -2.15])]


def flake_colliders(prefab):
    children = [{"name": n, "position": p, "scale": size,
                 "components": [{"type": "BoxCollider", "enabled": False}]} for n, p, size in FLAKE_BOXES[prefab]]
    children += [{"name": n, "position": p, "rotation": [0, 0, 90],
                  "components": [{"type": "CapsuleCollider", "enabled": False, "radius": 0.14, "height": 1.95}]}
                 for n, p in FLAKE_CAPSULES]
    return {"name": "FlakeColliders", "children": children}


def snowfall_system(name, at, load, size, effectors, boxes, capsules, snow_cam="SnowCamera", emitter=None,
                    ground=0.15):
    """A falling-snow particle system: a box of sky that flakes are born in and fall from."""
    return {"name": name, "position": at, "components": [{
        "type": "ParticleRendererGPU", "particlesLoad": load, "updateParticles": "compute/snow_particles.json",
        "particleMaterial": "materials/particles/snow_flake.json",
        "particleDepthMat": "materials/particles/snow_flake_impact.json", "snowCam": snow_cam,
        "emitterTransform": emitter, "emitterShape": "Box", "emitterSize": size, "fillShape": 1,
        "randomizeInitDir": 1, "minInitSpeed": 0.2, "maxInitSpeed": 0.6,
        "minInheritSpeedMultiplier": 0, "maxInheritSpeedMultiplier": 0,
        "minLifeTime": 8, "maxLifeTime": 12, "fadeIn": 0.5, "fadeOut": 0.85,
        "minDrag": 2.5, "maxDrag": 4.5, "minFloorDrag": 0.6, "maxFloorDrag": 0.9, "minFloorSpread": 0.3,
        "maxFloorSpread": 0.6, "minBounciness": 0.05, "maxBounciness": 0.15, "bounceSlideThreshold": 6,
        "minScale": 0.9, "maxScale": 1.6, "angularSpeed": 1.5, "velocityStretch": 0.15, "useRandomAngle": 1,
        "color1": [1, 1, 1, 0.95], "color2": [0.86, 0.9, 1.0, 0.85], "radius": 0.04, "groundLevel": ground,
        "groundThreshold": 0.03, "minImpactScale": 3, "maxImpactScale": 5,
        "sphereArray": [], "boxArray": boxes, "capsuleArray": capsules, "effectorArray": effectors}]}


def effector(name, at, kind, radius, force, attraction=0.0, rotation=(0, 0, 0)):
    return {"name": name, "position": at, "rotation": list(rotation), "components": [
        {"type": "ParticleEffectorGPU", "effectorType": kind, "radius": radius, "force": force,
         "attraction": attraction}]}


def add_snowflakes(scene, prefab, heavy=False, tornado=False):
    objects = scene["objects"]
    vehicle = next(o for o in objects if o.get("name") == "Vehicle")
    vehicle.setdefault("children", []).append(flake_colliders(prefab))
    boxes = ["Vehicle/FlakeColliders/" + b[0] for b in FLAKE_BOXES[prefab]]
    capsules = ["Vehicle/FlakeColliders/" + c[0] for c in FLAKE_CAPSULES]
    rig = next(o for o in objects if o.get("name") == "CameraRig")
    # The flakes are born in the sky ahead of the driving camera and fall in world space.
    rig.setdefault("children", []).append({"name": "FlakeSky", "position": [0, 9, 12]})
    if tornado:
        effectors = [effector("Whirl", [14, 0, 14], "Tornado", 9, 14, attraction=6, rotation=(-90, 0, 0)),
                     effector("Gust", [0, 3, 0], "Directional", 40, 1.5, rotation=(0, 60, 0))]
    else:
        # Wind across the road, and a whirl in the yard of a barn by the road.
        objects.append(barn("FlakeBarn", -26, 34, 90))
        effectors = [effector("CrossWind", [0, 3, 18], "Directional", 22, 2.5, rotation=(0, 90, 0)),
                     effector("BarnWhirl", [-17, 0, 34], "Tornado", 6, 8, attraction=3, rotation=(-90, 0, 0))]
    objects += effectors
    names = [e["name"] for e in effectors]
    objects.append(snowfall_system("Snowfall", [0, 10, 10], 1200 if heavy else 300,
                                   [36, 3, 36] if heavy else [30, 3, 30], names, boxes, capsules,
                                   emitter="CameraRig/FlakeSky"))
    scene["comment"] += " Snow flakes fall%s." % (", heavily, round a tornado" if tornado else "")
    return scene


def flake_scenes():
    for n in SNOW_LEVELS:
        rel = "scenes/level%d.json" % n
        with open(os.path.join(ROOT, rel)) as f:
            scene = json.load(f)
        write(rel, add_snowflakes(scene, "Pickup"))
    with open(os.path.join(ROOT, "scenes/crysler.json")) as f:
        scene = json.load(f)
    write("scenes/crysler.json", add_snowflakes(scene, "Sedan", heavy=True, tornado=True))


def main():
    global ROOT
    parser = argparse.ArgumentParser(description="Writes the generated scenes, prefabs and play scripts.")
    parser.add_argument("--out", default=ROOT, help="the folder to write into (default: assets/)")
    ROOT = parser.parse_args().out
    materials()
    write(SETTINGS_PANEL, settings_panel_prefab())
    write(PERFORMANCE_OVERLAY, performance_overlay_prefab())
    vehicle_prefabs()
    farm_world_prefab()
    for n in range(1, 11):
        write("scenes/level%d.json" % n, shared_farm_level(n))
    for n in range(11, 26):
        write("scenes/level%d.json" % n, winding_level(n, random.Random(n)))
    for name in VEHICLES:
        write("scenes/%s.json" % name, vehicle_scene(name))
    snow_scenes()
    flake_scenes()
    write("textures/minimap.json", {"width": 256, "height": 256, "depth": 16})
    write("materials/minimap.json", {"shader": "shaders/unlit.json", "properties": {"_Color": [1, 1, 1, 1]}})
    os.makedirs(os.path.join(ROOT, "play"), exist_ok=True)
    for n in range(1, 26):
        with open(os.path.join(ROOT, "play", "level%d.jsonl" % n), "w") as f:
            f.write(play_script(n))


if __name__ == "__main__":
    main()
