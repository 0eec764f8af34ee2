#!/usr/bin/env python3
"""Draws the menu's UI sprites (assets/ui/*.png). Run it again after changing a look."""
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
            rows += bytes((int(r), int(g), int(b), int(a)))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded(x, y, w, h, radius):
    """Signed distance to a rounded rectangle filling the image (negative inside)."""
    dx = max(abs(x - w / 2) - (w / 2 - radius), 0)
    dy = max(abs(y - h / 2) - (h / 2 - radius), 0)
    return math.hypot(dx, dy) - radius


def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


def button(top, bottom, border):
    def px(x, y, w, h):
        d = rounded(x, y, w, h, w * 0.18)
        t = y / h
        col = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        if d > -4:
            col = border
        return (*col, 255 * coverage(d))
    return px


def lock(x, y, w, h):
    base = button((120, 120, 130), (70, 70, 80), (40, 40, 46))(x, y, w, h)
    # padlock: shackle ring and body
    cx, cy = w / 2, h / 2
    body = max(abs(x - cx) - w * 0.22, abs(y - (cy + h * 0.1)) - h * 0.17)
    ring = abs(math.hypot(x - cx, y - (cy - h * 0.08)) - w * 0.15) - w * 0.04
    ring = ring if y < cy + h * 0.02 else 1e9
    shape = min(body, ring)
    if shape < 0.5:
        a = coverage(shape)
        gold = (235, 190, 60)
        return tuple(gold[i] * a + base[i] * (1 - a) for i in range(3)) + (base[3],)
    return base


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "level_button.png"), 96, 96, button((120, 200, 90), (60, 140, 50), (30, 80, 30)))
    write_png(os.path.join(OUT, "lock.png"), 96, 96, lock)
    write_png(os.path.join(OUT, "vehicle_button.png"), 192, 64, button((90, 150, 230), (40, 90, 180), (20, 50, 110)))
    write_png(os.path.join(OUT, "quit_button.png"), 192, 64, button((230, 100, 90), (170, 50, 40), (110, 30, 20)))
    write_png(os.path.join(OUT, "white.png"), 4, 4, lambda x, y, w, h: (255, 255, 255, 255))


if __name__ == "__main__":
    main()
