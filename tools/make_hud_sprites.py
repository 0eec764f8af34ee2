#!/usr/bin/env python3
"""Draws the driving screen's sprites (assets/ui/hud/*.png): steering wheel and pedals."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_ui_sprites import coverage, rounded, write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "ui", "hud")


def steering_wheel(x, y, w, h):
    cx, cy = w / 2, h / 2
    r = math.hypot(x - cx, y - cy) / (w / 2)
    rim = abs(r - 0.86) - 0.1
    hub = r - 0.2
    a = math.atan2(y - cy, x - cx)
    # three spokes: left, right and down (y grows downwards in the image)
    spoke = min(abs(math.sin(a)) * r, abs(math.sin(a - math.pi / 2)) * r if y > cy else 9) * (w / 2) - w * 0.05
    spoke = spoke if r < 0.8 else 1e9
    d = min(rim * w / 2, hub * w / 2, spoke)
    shade = 40 + 30 * (1 - r)
    top_mark = r > 0.74 and abs(a + math.pi / 2) < 0.12
    col = (230, 80, 60) if top_mark else (shade, shade, shade + 8)
    return (*col, 255 * coverage(d))


def pedal(top, bottom):
    def px(x, y, w, h):
        d = rounded(x, y, w, h, w * 0.2)
        t = y / h
        col = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        # ribs
        if int(y / (h / 7)) % 2 == 1 and abs(x - w / 2) < w * 0.32:
            col = [c * 0.7 for c in col]
        return (*col, 235 * coverage(d))
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "steering_wheel.png"), 128, 128, steering_wheel)
    write_png(os.path.join(OUT, "pedal_gas.png"), 64, 96, pedal((120, 200, 120), (50, 120, 50)))
    write_png(os.path.join(OUT, "pedal_brake.png"), 64, 80, pedal((220, 120, 110), (140, 50, 40)))


if __name__ == "__main__":
    main()
