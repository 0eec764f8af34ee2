"""The land round the roads: ground, the farm road with its fields and fences, trees, barns,
houses and villages, hay bales, narrow gates of bales, bridges over creeks, a hump, ramps and
road strips."""
import math

from .shapes import box, mat, rounded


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


def clear_of(x, z, taken, distance):
    """Whether (x, z) is at least `distance` from every point of `taken` (x, z)."""
    return all(math.hypot(x - tx, z - tz) >= distance for tx, tz in taken)


def spaced_spot(draw, taken, distance=6.0, tries=40):
    """A spot from `draw()` (x, z) clear of `taken` by `distance`, which it joins; the last draw
    when none is."""
    for _ in range(tries):
        x, z = draw()
        if clear_of(x, z, taken, distance):
            break
    taken.append((x, z))
    return x, z


def camera_wall(size, center):
    """A collider that only the chase camera meets (the vehicle drives through): the camera stays on
    the road's side of a fence."""
    return {"type": "BoxCollider", "center": center, "size": size, "layer": "CameraWall"}


def road_and_land(length, rnd):
    """Ground, road along +z from x = 0, fields, fences, trees and two barns."""
    out = [{"name": "Ground", "position": [0, -0.5, length / 2], "components": [
        {"type": "BoxCollider", "size": [160, 1, length + 200], "layer": "Ground"},
        {"type": "MeshRenderer", "primitive": "box", "size": [160, 1, length + 200], "materials": [mat("grass")],
         "castShadows": False}]},
        box("Road", [0, 0.01, length / 2], [7.0, 0.02, length + 40], "road", casts=False)]
    patches = []
    for i, z in enumerate(range(20, int(length), 60)):
        for side in (-1, 1):
            kind = "wheat" if (i + side) % 2 else "soil"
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
    taken = [(-26, length * 0.45), (-26, length * 0.45 + 6), (-26, length * 0.45 - 6),
             (28, length * 0.8), (28, length * 0.8 + 6), (28, length * 0.8 - 6)]  # the barns
    scenery = [tree("Tree%d" % i, *spaced_spot(lambda: ((-1 if i % 2 else 1) * rnd.uniform(14, 40), rnd.uniform(0, length)),
                                               taken), rnd)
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
            # A bale's length (1.8 m) and more apart nose to tail, so that two never read as one.
            if any(abs(x - cx) < 1.6 and abs(z - cz) < 3.4 for cx, cz in keep_clear):
                continue
            items.append({"name": "HayBale%d%s" % (i, "L" if side < 0 else "R"), "tag": "kaza", "position": [x, 0.7, z],
                          "rotation": [90, 0, 0],
                          "components": [{"type": "BoxCollider", "triggerVolume": True, "size": [1.4, 1.8, 1.4]},
                                         {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.7,
                                          "height": 1.8, "segments": 14, "materials": [mat("hay")]}]})
    return {"name": name, "children": items}


def obstacle_bale(name, x, z, yaw):
    """An upright hay bale that ends the drive when touched (a trigger tagged "kaza")."""
    return {"name": name, "tag": "kaza", "position": rounded([x, 0.7, z]), "rotation": rounded([0, yaw, 0]),
            "components": [
                {"type": "BoxCollider", "triggerVolume": True, "size": [1.4, 1.4, 1.4]},
                {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.7, "height": 1.4, "segments": 20,
                 "materials": [mat("hay")]}]}


def narrow_gate(name, x, z, yaw, gap):
    """Two stacks of upright bales across the road, `gap` metres apart (face to face)."""
    h = math.radians(yaw)
    kids = []
    for side in (-1, 1):
        for k in range(2):
            d = side * (gap / 2 + 0.7 + 1.6 * k)
            kids.append(obstacle_bale("Bale%s%d" % ("L" if side < 0 else "R", k), x + d * math.cos(h), z - d * math.sin(h),
                                      yaw))
        d = side * (gap / 2 + 0.7)
        kids.append(box("Flag%s" % ("L" if side < 0 else "R"), rounded([x + d * math.cos(h), 2.2, z - d * math.sin(h)]),
                        [0.08, 1.6, 0.08], "marker"))
    return {"name": name, "children": kids}


def bridge(name, x, z, yaw, road_width):
    """A creek across the land with a plank bridge over it; its rails stand just off the road and
    end the drive when touched."""
    half = road_width / 2 + 0.6
    rails = []
    for side in (-1, 1):
        d = side * half
        # The posts are the rail's own children: one fence, that the rail runs through.
        posts = [box("Post%d" % k, rounded([0, 0.05, -4.5 + 3 * k]), [0.3, 1.2, 0.3], "wood") for k in range(4)]
        rail = box("Rail%s" % ("L" if side < 0 else "R"), rounded([d, 0.55, 0]), [0.2, 1.1, 10.5], "wood", children=posts)
        rail["tag"] = "kaza"
        rail["components"].append({"type": "BoxCollider", "triggerVolume": True})
        rails.append(rail)
    return {"name": name, "position": rounded([x, 0, z]), "rotation": rounded([0, yaw, 0]), "children": [
        # Below the road's pieces, so the two never fight over which is drawn under the deck.
        box("Creek", [0, 0.004, 0], [200, 0.008, 6], "water", casts=False),
        box("Deck", [0, 0.04, 0], [road_width + 1.4, 0.06, 9], "wood", casts=False), *rails]}


def village_row(name, points, offset, rnd, keep_clear=()):
    """Houses on both sides of the road along `points` (x, z, heading), facing the road, apart
    from each other and from the points `keep_clear` (x, z: trees standing there already); a
    lamp before every other pair, between the road and the houses."""
    houses = []
    taken = []
    for i, (x, z, h) in enumerate(points):
        for side in (-1, 1):
            d = side * (offset + rnd.uniform(0, 3))
            hx, hz = x + d * math.cos(h), z - d * math.sin(h)
            yaw = math.degrees(h) + (90 if side < 0 else -90)
            built = house("House%d%s" % (i, "L" if side < 0 else "R"), hx, hz, yaw, rnd)
            if clear_of(hx, hz, taken, 10.0) and clear_of(hx, hz, keep_clear, 7.0):
                houses.append(built)
                taken.append((hx, hz))
        if i % 2 == 0:
            d = offset - 5.0  # a house's front stands at least offset - 4 from the road
            lx, lz = x + d * math.cos(h), z - d * math.sin(h)
            if clear_of(lx, lz, keep_clear, 3.5):
                houses.append(box("Lamp%d" % i, rounded([lx, 2.0, lz]), [0.3, 4, 0.3], "lamp"))
    return {"name": name, "children": houses}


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


def road_strip(name, pts, width, material, closed=True):
    """Road pieces from point to point (flat boxes turned along each stretch)."""
    pieces = []
    n = len(pts) if closed else len(pts) - 1
    for i in range(n):
        (x0, z0), (x1, z1) = pts[i], pts[(i + 1) % len(pts)]
        length = math.hypot(x1 - x0, z1 - z0)
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        # Every other piece a little higher where they overlap, enough for the depth to tell.
        pieces.append(box("Piece%d" % i, rounded([(x0 + x1) / 2, 0.01 + 0.008 * (i % 2), (z0 + z1) / 2]),
                          rounded([width, 0.02, length + 0.6]), material, rot=rounded([0, yaw, 0]), casts=False))
    return {"name": name, "children": pieces}
