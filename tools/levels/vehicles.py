"""The drivable vehicles: the farm pickup of the levels and the four free-drive cars (sedan,
hatchback, GT coupé, hypercar), each a look (bodywork, lamps, rims) on the same rigid body,
wheels, script and camera mounts."""
from .body_parts import (WHEELS, TYRE_RADIUS, along, greenhouse, lamp, pair, panel, part, slope, vehicle_materials,
                         vmat, wheel_mesh)
from .shapes import box, mat, rounded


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
    wheel (low beside the front wheel), front (high over the cab), side
    (behind and beside, turned in), other (high behind) views."""
    hw = frame["half_width"]
    return [
        {"name": "HoodView", "position": rounded([0, frame["bonnet"] + 0.42, frame["screen_foot"] + 0.15]),
         "rotation": [7, 0, 0], "components": [{"type": "HoodCamera"}]},
        # Turned in towards the car, so that the front wheel stands right of the on-screen wheel.
        {"name": "WheelView", "position": rounded([hw + 1.4, 0.6, -0.9]), "rotation": [4, -14, 0],
         "components": [{"type": "WheelCamera"}]},
        # High over the cab, looking down the road: only the front of the bonnet shows at the foot
        # of the picture (not the roof across a third of it), a view from above that the hood view
        # does not give. Every body's nose is about 2.2 m ahead of its centre.
        {"name": "FrontView", "position": rounded([0, frame["roof"] + 1.5, -0.5]),
         "rotation": [17, 0, 0], "components": [{"type": "OnCamera"}]},
        {"name": "SideView", "position": rounded([hw + 2.0, 1.4, -4.5]), "rotation": [6, -22, 0],
         "components": [{"type": "YanCamera"}]},
        {"name": "OtherView", "position": [0, 6, -9], "rotation": [25, 0, 0], "components": [{"type": "DigerCamera"}]},
    ]


def headlight_beam(look):
    """The light the headlights throw: one cone from between the lamps, dipped a little so that
    it lights the road from a few metres ahead to some forty metres out."""
    lamp_y = look["head"][0]["position"][1]
    lamp_z = max(h["position"][2] for h in look["head"])
    return {"name": "Beam", "position": rounded([0, lamp_y, lamp_z + 0.05]), "rotation": [4, 0, 0],
            "components": [{"type": "SpotLight", "color": [1.0, 0.95, 0.82, 1], "intensity": 1.1,
                            "innerAngle": 12, "outerAngle": 30, "halfDistance": 20, "range": 55}]}


def vehicle_prefab(look):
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
            {"name": "Headlights", "active": False, "children": look["head"] + [headlight_beam(look)]},
            *camera_mounts(look["frame"]),
            # The loads stand on the bed and show above the tarpaulin.
            {"name": "FruitLoad", "active": False, "children": [
                box("Crate", [0, 0.54, -1.2], [1.2, 0.42, 1.0], "crate"),
                {"name": "Apples", "position": [0, 0.76, -1.2], "scale": [1.1, 0.45, 1.0], "components": [
                    {"type": "MeshRenderer", "primitive": "sphere", "radius": 0.42, "materials": [mat("fruit")]}]}]},
            box("WheatLoad", [0, 0.58, -1.2], [1.5, 0.5, 1.5], "wheat", active=False),
        ],
    }
    return prefab


# The free-drive vehicles by scene name (also their store keys), in the order the game writes their
# selection flags: the game's own list is src/flow/FreeVehicles.h, with the model names players see,
# and tests/tools/free_vehicles_match.py checks that the two agree.
FREE_VEHICLES = {
    "crysler": {"mass": 1500, "motor": 650, "top": 16, "prefab": "Sedan", "look": sedan_look("vehicle_black")},
    "chiron": {"mass": 1900, "motor": 1400, "top": 34, "prefab": "Hypercar", "look": hypercar_look("vehicle_orange")},
    "bmw": {"mass": 1400, "motor": 800, "top": 20, "prefab": "Hatchback", "look": hot_hatch_look("vehicle_blue")},
    "gtr": {"mass": 1600, "motor": 1000, "top": 26, "prefab": "GtCoupe", "look": gt_coupe_look("vehicle_silver")},
}


def vehicle_prefab_path(prefab):
    return "prefabs/vehicles/%s.json" % prefab


def vehicle_prefabs(assets):
    vehicle_materials(assets)
    assets.add(vehicle_prefab_path("Pickup"), vehicle_prefab(pickup_look()))
    for v in FREE_VEHICLES.values():
        assets.add(vehicle_prefab_path(v["prefab"]), vehicle_prefab(v["look"]))
