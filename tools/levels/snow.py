"""Deformable snow: the snow floor and the snow height camera under it, the initial drifts, and
what of the vehicle presses into the snow and paints tracks in it."""
import random
import zlib

from .body_parts import TYRE_RADIUS, WHEEL_MESH_Y, WHEELS

SNOW_PATCH = 48.0        # side of the snow floor, m
SNOW_THICKNESS = 0.3     # snowThickness: the deepest the snow gets, m
TYRE_SINK = 0.25         # fresh snow gives under a tyre by this share of snowThickness a pass
                         # (assets/shaders/snow/receive.frag), down to the floor
TYRE_WIDTH = 0.28
# Where the car rides on the snow collider, its vertices are at most half a tyre's width apart,
# so a tyre's rut is felt where it is drawn.
COLLIDER_SPACING = 0.125
SNOW_FLOOR_Y = 0.02      # just over the ground and the road, so the wheels' rays meet the snow first
SNOW_DRIFTS = "textures/snow_drifts.png"


def snow_drifts_png(size=128, seed=11):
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
    return png


def snow_floor(centre, size=SNOW_PATCH, collider=False, mouse_camera=None):
    """The snow floor and the snow height camera under it. The floor's mesh is also its collider
    (on "Ground", with the uv the painters stamp at); with `collider` the collider follows the
    pressed snow."""
    segments = int(size / COLLIDER_SPACING) if collider else int(size * 2)
    floor = {"name": "SnowFloor", "position": [centre[0], SNOW_FLOOR_Y, centre[1]], "components": [
        {"type": "MeshRenderer", "primitive": "plane", "size": [size, 1, size], "segments": segments,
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
         "initHeight": SNOW_DRIFTS, "tillingInit": 3, "initMin": 0.35, "initMax": 0.95,
         "tillingInitMat": "materials/snow/rescale.json", "snowThickness": SNOW_THICKNESS, "snowFarPlane": 6,
         "planeSize": [size, size], "renderTextureSize": 512, "snowSmoothMultiplier": 1.0}]}
    return [floor, camera]


def snow_press_proxies():
    """What of the vehicle presses into the snow, drawn only by the snow height camera (their shaders
    carry the TerrainEffect tag): at each wheel a tyre's cylinder, fat enough to reach below the
    depth a pass of the tyre takes fresh snow to (the sink, and 4 cm for the suspension's play), and
    a box under the body."""
    press = "materials/snow/press.json"
    reach = TYRE_RADIUS + TYRE_SINK * SNOW_THICKNESS + 0.04
    parts = [{"name": "Press" + name, "position": [x, WHEEL_MESH_Y, z], "rotation": [0, 0, 90], "components": [
        {"type": "MeshRenderer", "primitive": "cylinder", "radius": reach, "height": TYRE_WIDTH,
         "segments": 16, "materials": ["materials/snow/tyre.json"], "castShadows": False}]}
             for name, x, z in WHEELS]
    parts.append({"name": "PressBody", "position": [0, -0.15, 0], "components": [
        {"type": "MeshRenderer", "primitive": "box", "size": [1.6, 0.1, 3.8], "materials": [press],
         "castShadows": False}]})
    return {"name": "SnowPress", "children": parts}


def wheel_tracks(brush_size=3.5, strength=0.85):
    return {"type": "WheelTracks", "drawShader": "shaders/snow/brush.json", "terrainWithScript": "SnowFloor",
            "wheel": ["Vehicle/WheelMeshes/" + w[0] for w in WHEELS], "_brushSize": brush_size,
            "_brushStrength": strength}


def add_snow(scene, centre, collider=False, mouse_camera=None, tracks=True):
    """Puts the deformable snow into a driving scene: floor and camera, the vehicle's proxies and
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
