"""Deformable snow: the snow floor and the snow height camera under it, the initial drifts, and
what of the vehicle presses into the snow and paints tracks in it."""
import random
import zlib

from .body_parts import TYRE_RADIUS, WHEEL_MESH_Y, WHEELS

SNOW_PATCH = 48.0        # side of the snow floor, m (the playground's fixed patch)
# The winter levels' snow window, which follows the vehicle: the chase camera sees the ground from
# 4 m behind the car (7 m behind and 3 m over it, 55 degrees high), the high view from 4.5 m
# behind, so 16 m each way keeps every rut a player can look back at, with 6.25 cm texels (a
# tyre's 0.3 m is five of them).
SNOW_WINDOW = 32.0
SNOW_FOLLOW_STEP = 32    # texels (2 m) the vehicle may go from the window's centre before it moves
SNOW_FAR_REACH = 600.0   # far snow beyond the window's edge, m: the view's far plane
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


def snow_floor(centre, size=SNOW_PATCH, collider=False, mouse_camera=None, follow=None, road=None):
    """The snow floor and the snow height camera under it. The floor's mesh is also its collider
    (on "Ground", with the uv the painters stamp at); with `collider` the collider follows the
    pressed snow. With `follow` (an object's path) the snow window follows that object and the
    ground beyond the window is far snow. `road`: (mask texture, its ground rect, the snow's
    height share there) for a road under the snow."""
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
    if road:
        camera["components"][1].update({"groundMask": road[0], "groundMaskRect": road[1], "maskedHeight": road[2]})
    if follow:
        # Fresh drifts: the flakes whiten only what they freshen, not the window against the far snow.
        camera["components"][1].update({"followTarget": follow, "followStep": SNOW_FOLLOW_STEP, "initColour": 1})
        floor["children"] = [{"name": "FarSnow", "components": [
            {"type": "MeshRenderer", "materials": ["materials/snow/far_ground.json"], "castShadows": False},
            {"type": "SnowFarGround", "snowCamera": "SnowCamera", "reach": SNOW_FAR_REACH,
             "edgeSpacing": size / segments}]}]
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


def add_snow(scene, centre, collider=False, mouse_camera=None, tracks=True, follow=False, road=None):
    """Puts the deformable snow into a driving scene: floor and camera, the vehicle's proxies and
    tracks, the sun's direction for the shaders. With `follow` the snow window follows the vehicle,
    snow covers all the ground and the ground's own box only holds things up."""
    objects = scene["objects"]
    for o in objects:
        if o.get("name") == "Sun":
            o["components"].append({"type": "PassSunDir"})
        if o.get("name") == "Vehicle":
            if tracks:
                o["components"].append(wheel_tracks())
            o.setdefault("children", []).append(snow_press_proxies())
        if follow and o.get("name") == "Ground":
            o["components"] = [c for c in o["components"] if c["type"] != "MeshRenderer"]
    size = SNOW_WINDOW if follow else SNOW_PATCH
    floor, camera = snow_floor(centre, size=size, collider=collider, mouse_camera=mouse_camera,
                               follow="Vehicle" if follow else None, road=road)
    objects[0:0] = [camera]
    if mouse_camera:
        # The GUI pass draws in the objects' order: the pointer painter's overlay comes after
        # the minimap, over it.
        objects.append(floor)
    else:
        objects.insert(0, floor)
    scene["comment"] += " Deformable snow%s." % (" with a snow collider" if collider else "")
    return scene
