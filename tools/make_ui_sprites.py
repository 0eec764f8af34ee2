#!/usr/bin/env python3
"""Draws the menu's UI sprites (assets/ui/*.png). Run it again after changing a look.

Sprites are drawn at twice the size they take on a 1280 x 720 screen, so they stay sharp on
bigger screens; the renderer scales them down with mipmaps.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "ui")


def write_png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            r, g, b, a = pixel(x + 0.5, y + 0.5, w, h)
            rows += bytes((clamp8(r), clamp8(g), clamp8(b), clamp8(a)))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp8(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def rounded(x, y, cx, cy, hw, hh, radius):
    """Signed distance to a rounded rectangle centred at (cx, cy) (negative inside)."""
    qx = abs(x - cx) - (hw - radius)
    qy = abs(y - cy) - (hh - radius)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


def over(base, colour, alpha):
    """`colour` laid over the opaque-or-not `base` (r, g, b, a) with opacity `alpha`."""
    a = alpha + base[3] / 255 * (1 - alpha)
    if a <= 0:
        return (0, 0, 0, 0)
    rgb = [(colour[i] * alpha + base[i] * base[3] / 255 * (1 - alpha)) / a for i in range(3)]
    return (*rgb, a * 255)


def button(top, bottom, lip, border):
    """A raised key: gradient face, a darker lip along the bottom, a soft gloss on the upper half."""
    def px(x, y, w, h):
        s = min(w, h)
        radius = s * 0.24
        outer = rounded(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, radius)
        lip_h = h * 0.07
        face = rounded(x, y, w / 2, (h - lip_h) / 2, w / 2 - 1, (h - lip_h) / 2 - 1, radius)
        if outer > -s * 0.035:
            col = border
        elif face < 0:
            col = mix(top, bottom, y / h)
            col = mix(col, (255, 255, 255), 0.1 * smoothstep(0.5, 0.06, y / h))
        else:
            col = lip
        return (*col, 255 * coverage(outer))
    return px


def padlock(x, y, cx, cy, s):
    """Signed distance to a padlock of size s centred at (cx, cy)."""
    body = rounded(x, y, cx, cy + s * 0.18, s * 0.42, s * 0.32, s * 0.08)
    ring = abs(math.hypot(x - cx, y - (cy - s * 0.14)) - s * 0.26) - s * 0.075
    if y > cy - s * 0.14:
        ring = max(ring, abs(x - cx) - s * 0.33) if abs(x - cx) > s * 0.18 else 1e9
        ring = min(ring, max(abs(abs(x - cx) - s * 0.26) - s * 0.075, y - (cy + s * 0.05)))
    keyhole = min(math.hypot(x - cx, y - (cy + s * 0.12)) - s * 0.065,
                  max(abs(x - cx) - s * 0.03, abs(y - (cy + s * 0.24)) - s * 0.09))
    return min(body, ring), keyhole


def lock(x, y, w, h):
    base = button((98, 104, 118), (62, 66, 78), (44, 47, 56), (30, 32, 38))(x, y, w, h)
    # A gold padlock badge in the upper right corner, above the level number (two digits from 10
    # on), which stays readable.
    cx, cy, s = w * 0.8, h * 0.2, w * 0.26
    badge = math.hypot(x - cx, y - cy) - s * 0.62
    out = base
    if badge < 1:
        out = over(out, (40, 42, 50), coverage(badge) * 0.85)
    shape, hole = padlock(x, y, cx, cy + s * 0.02, s * 0.8)
    if shape < 1:
        gold = mix((250, 214, 92), (212, 150, 40), max(0.0, min(1.0, (y - (cy - s * 0.4)) / (s * 0.8))))
        out = over(out, gold, coverage(shape))
        if hole < 1:
            out = over(out, (70, 50, 20), coverage(hole))
    return out


def frame(roundness):
    """A rounded panel, white: the scene tints it (dark and see-through behind the buttons)."""
    def px(x, y, w, h):
        d = rounded(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, min(w, h) * roundness)
        rim = 1.0 if d > -3 else 0.82
        return (255 * rim, 255 * rim, 255 * rim, 255 * coverage(d))
    return px


def hills(x, seed, scale, amp):
    v = 0.0
    for k, f in enumerate((1.0, 2.3, 5.1)):
        v += math.sin(x * f * scale + seed * (k + 1) * 1.7) * amp / (k + 1.4)
    return v


def background(x, y, w, h):
    """Sky over rolling hills, and a ploughed field whose furrows run to the horizon."""
    u, v = x / w, y / h
    horizon = 0.46
    sky = mix((92, 156, 226), (206, 228, 246), smoothstep(0.0, horizon, v))
    col = sky
    # Soft clouds.
    cloud = 0.0
    for cx, cy, rx, ry in ((0.18, 0.16, 0.13, 0.045), (0.27, 0.13, 0.09, 0.05), (0.71, 0.22, 0.15, 0.04),
                           (0.8, 0.19, 0.08, 0.045), (0.5, 0.08, 0.1, 0.03)):
        cloud = max(cloud, 1 - ((u - cx) / rx) ** 2 - ((v - cy) / ry) ** 2)
    if cloud > 0:
        col = mix(col, (250, 252, 255), min(1.0, cloud * 1.6) * 0.85)
    far = horizon - 0.07 + hills(u, 1.0, 7.0, 0.025)
    near = horizon - 0.025 + hills(u, 4.0, 5.0, 0.02)
    if v > far:
        col = mix((128, 168, 124), (112, 156, 106), smoothstep(far, horizon, v))
    if v > near:
        col = mix((96, 150, 70), (80, 136, 58), smoothstep(near, horizon + 0.02, v))
    if v > horizon:
        # Perspective: depth grows towards the horizon; furrows meet at a point on it.
        t = (v - horizon) / (1 - horizon)
        depth = 1.0 / max(t, 1e-3)
        across = (u - 0.58) * depth
        # Furrows finer than a pixel or two blur into the field's colour instead of flickering.
        # How fast `across` changes from one pixel to the next, sideways and downwards.
        per_x = depth / w
        per_y = abs(u - 0.58) * depth * depth / ((1 - horizon) * h)
        cycles_per_pixel = 26.0 / (2 * math.pi) * math.hypot(per_x, per_y)
        row = 0.5 + 0.5 * math.sin(across * 26.0) * smoothstep(0.3, 0.08, cycles_per_pixel)
        light = mix((104, 160, 66), (150, 196, 86), smoothstep(0.0, 1.0, t))
        dark = mix((78, 126, 48), (108, 154, 58), smoothstep(0.0, 1.0, t))
        col = mix(dark, light, smoothstep(0.35, 0.65, row))
        # A dirt track running down the middle.
        track = abs(across) - 0.16
        if track < 0.05:
            dirt = mix((150, 118, 78), (176, 142, 98), smoothstep(0.0, 1.0, t))
            col = mix(col, dirt, smoothstep(0.05, -0.02, track))
        # The field darkens a little towards the bottom edge, as if under the viewer's shade.
        col = mix(col, (40, 70, 30), smoothstep(0.75, 1.0, t) * 0.25)
    return (*col, 255)


def main():
    os.makedirs(OUT, exist_ok=True)
    # Faces dark enough for white labels to stand out at 4.5:1 or more where the letters sit.
    green = button((42, 118, 36), (22, 82, 20), (16, 60, 14), (10, 42, 8))
    blue = button((54, 104, 200), (26, 60, 146), (18, 42, 104), (12, 28, 74))
    red = button((206, 64, 50), (150, 38, 28), (108, 26, 18), (76, 18, 12))
    amber = button((255, 226, 120), (240, 172, 40), (176, 118, 20), (120, 78, 10))
    write_png(os.path.join(OUT, "level_button.png"), 208, 208, green)
    write_png(os.path.join(OUT, "lock.png"), 208, 208, lock)
    write_png(os.path.join(OUT, "vehicle_button.png"), 480, 152, blue)
    write_png(os.path.join(OUT, "quit_button.png"), 480, 152, red)
    write_png(os.path.join(OUT, "lamp_on_button.png"), 480, 152, amber)
    write_png(os.path.join(OUT, "frame_square.png"), 256, 256, frame(0.08))
    write_png(os.path.join(OUT, "frame_tall.png"), 140, 320, frame(0.16))
    write_png(os.path.join(OUT, "frame_wide.png"), 320, 76, frame(0.3))
    write_png(os.path.join(OUT, "menu_background.png"), 960, 540, background)
    write_png(os.path.join(OUT, "white.png"), 4, 4, lambda x, y, w, h: (255, 255, 255, 255))


if __name__ == "__main__":
    main()
