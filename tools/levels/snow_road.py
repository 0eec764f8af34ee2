"""The road under the winter levels' snow: a grey mask of where the road's pieces lie, over the
level's ground, which levels the snow's initial drifts to a thin packed layer there."""
import math
import zlib

ROAD_MASK_TEXEL = 0.5    # m per mask texel
ROAD_SNOW = 0.3          # the snow state's height share on the road (9 cm of packed snow)
ROAD_EDGE = 0.8          # m over which the road's snow rises into the drifts at its sides


def grey_png(width, height, rows):
    """An 8-bit RGBA PNG of grey rows (each `width` values 0..255), top row first."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # PNG filter: none
        for g in row:
            raw += bytes([g, g, g, 255])

    def chunk(kind, data):
        body = kind + data
        return len(data).to_bytes(4, "big") + body + zlib.crc32(body).to_bytes(4, "big")

    header = width.to_bytes(4, "big") + height.to_bytes(4, "big") + bytes([8, 6, 0, 0, 0])
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


def road_pieces(scene):
    """(x, z, yaw in radians, width, length) of each piece of the scene's "Road"."""
    road = next(o for o in scene["objects"] if o.get("name") == "Road")
    out = []
    for piece in road["children"]:
        size = piece["components"][0]["size"]
        yaw = math.radians(piece.get("rotation", [0, 0, 0])[1])
        out.append((piece["position"][0], piece["position"][2], yaw, size[0], size[2]))
    return out


def road_mask(scene):
    """The mask PNG and its ground rectangle [min x, min z, max x, max z]: the level's "Ground"."""
    ground = next(o for o in scene["objects"] if o.get("name") == "Ground")
    size = next(c for c in ground["components"] if c["type"] == "BoxCollider")["size"]
    cx, cz = ground["position"][0], ground["position"][2]
    w, h = int(math.ceil(size[0] / ROAD_MASK_TEXEL)), int(math.ceil(size[2] / ROAD_MASK_TEXEL))
    rect = [cx - w * ROAD_MASK_TEXEL / 2, cz - h * ROAD_MASK_TEXEL / 2,
            cx + w * ROAD_MASK_TEXEL / 2, cz + h * ROAD_MASK_TEXEL / 2]
    mask = [[0.0] * w for _ in range(h)]
    for x, z, yaw, width, length in road_pieces(scene):
        # Across (the piece's local x) and along (its local z) the piece.
        ax, az = math.cos(yaw), -math.sin(yaw)
        fx, fz = math.sin(yaw), math.cos(yaw)
        reach = math.hypot(width, length) / 2 + ROAD_EDGE
        i0, i1 = int((x - reach - rect[0]) / ROAD_MASK_TEXEL), int((x + reach - rect[0]) / ROAD_MASK_TEXEL) + 1
        j0, j1 = int((z - reach - rect[1]) / ROAD_MASK_TEXEL), int((z + reach - rect[1]) / ROAD_MASK_TEXEL) + 1
        for j in range(max(j0, 0), min(j1, h)):
            pz = rect[1] + (j + 0.5) * ROAD_MASK_TEXEL - z
            for i in range(max(i0, 0), min(i1, w)):
                px = rect[0] + (i + 0.5) * ROAD_MASK_TEXEL - x
                across = abs(px * ax + pz * az) - width / 2
                along = abs(px * fx + pz * fz) - length / 2
                v = min(1.0, max(0.0, 0.5 - across / ROAD_EDGE)) * min(1.0, max(0.0, 0.5 - along / ROAD_EDGE))
                if v > mask[j][i]:
                    mask[j][i] = v
    # Rows bottom (min z) first here; the image lists the top row first.
    rows = [[int(round(v * 255)) for v in mask[j]] for j in reversed(range(h))]
    return grey_png(w, h, rows), rect
