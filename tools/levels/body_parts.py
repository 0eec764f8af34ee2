"""The pieces vehicles are built of: trim colours, decorative boxes, lamps, sloping faces (glass,
bonnets), the cabin and the wheels."""
import math

from .shapes import lit_material, mat, rounded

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


def vehicle_materials(assets):
    for name, colour in VEHICLE_COLOURS.items():
        assets.add(vmat(name), lit_material(colour))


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
