#!/usr/bin/env python3
"""Writes a small TrueType font to the path given: three glyphs (a square, a triangle with a
curve, and a compound of both), a format 4 and a format 12 character map. A seed for fuzz_font
that is a few hundred bytes, so that mutations land in its tables rather than in glyph data."""
import struct
import sys


def simple_glyph(points, ends, box):
    # points: (x, y, on_curve); coordinates as 2-byte deltas
    flags, xs, ys = b"", b"", b""
    px = py = 0
    for x, y, on in points:
        flags += bytes([1 if on else 0])
        xs += struct.pack(">h", x - px)
        ys += struct.pack(">h", y - py)
        px, py = x, y
    head = struct.pack(">h4h", len(ends), *box)
    return head + b"".join(struct.pack(">H", e) for e in ends) + struct.pack(">H", 0) + flags + xs + ys


def compound_glyph(parts, box):
    data = struct.pack(">h4h", -1, *box)
    for i, (glyph, dx, dy, scale) in enumerate(parts):
        more = 0x20 if i + 1 < len(parts) else 0
        flags = 0x1 | 0x2 | more | (0x8 if scale is not None else 0)  # word args, xy values
        data += struct.pack(">HHhh", flags, glyph, dx, dy)
        if scale is not None:
            data += struct.pack(">h", int(scale * 16384))
    return data


def pad(b):
    return b + b"\0" * (len(b) % 2)


glyphs = [
    simple_glyph([(100, 0, 1), (100, 700, 1), (500, 700, 1), (500, 0, 1)], [3], (100, 0, 500, 700)),
    simple_glyph([(0, 0, 1), (300, 700, 0), (600, 0, 1)], [2], (0, 0, 600, 700)),
    compound_glyph([(1, 0, 0, None), (0, 50, 100, 0.5)], (0, 0, 600, 700)),
]
glyf, loca = b"", []
for g in glyphs:
    loca.append(len(glyf) // 2)
    glyf += pad(g)
loca.append(len(glyf) // 2)
n = len(glyphs)

head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0, 0, 0, 600, 700,
                   0, 8, 2, 0, 0)
hhea = struct.pack(">Ihhh H hhh hhh 4h hH", 0x00010000, 800, -200, 0, 700, 0, 0, 600, 1, 0, 0, 0, 0, 0, 0, 0, n)
maxp = struct.pack(">IH", 0x00005000, n)
hmtx = b"".join(struct.pack(">Hh", 700, 0) for _ in range(n))
loca_table = b"".join(struct.pack(">H", o) for o in loca)

# Format 4: 'A'-'B' by delta, 'C' through the glyph list, and the closing 0xFFFF segment.
ends, starts, deltas = [0x42, 0x43, 0xFFFF], [0x41, 0x43, 0xFFFF], [1 - 0x41, 0, 1]
seg = len(ends)
range_offsets = [0, 2 * (seg - 1), 0]  # segment 1's glyphs start right after the offsets
glyph_ids = [2]
power = 1
while power * 2 <= seg:
    power *= 2
body = b"".join(struct.pack(">H", e) for e in ends) + b"\0\0" + b"".join(struct.pack(">H", s) for s in starts)
body += b"".join(struct.pack(">h", d) for d in deltas) + b"".join(struct.pack(">H", r) for r in range_offsets)
body += b"".join(struct.pack(">H", g) for g in glyph_ids)
log2 = power.bit_length() - 1
format4 = struct.pack(">HHHHHHH", 4, 14 + len(body), 0, 2 * seg, 2 * power, log2, 2 * seg - 2 * power) + body
groups = [(0x41, 0x42, 1), (0x43, 0x43, 2), (0x11E, 0x11E, 2)]
format12 = struct.pack(">HHIII", 12, 0, 16 + 12 * len(groups), 0, len(groups))
format12 += b"".join(struct.pack(">III", *g) for g in groups)
cmap = struct.pack(">HH", 0, 2) + struct.pack(">HHI", 3, 1, 20) + struct.pack(">HHI", 3, 10, 20 + len(format4))
cmap += format4 + format12

tables = {b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx, b"loca": loca_table,
          b"maxp": maxp}
offset = 12 + 16 * len(tables)
directory, data = b"", b""
for tag in sorted(tables):
    t = tables[tag]
    directory += struct.pack(">4sIII", tag, 0, offset + len(data), len(t))
    data += t + b"\0" * (-len(t) % 4)
power = 1
while power * 2 <= len(tables):
    power *= 2
header = struct.pack(">IHHHH", 0x00010000, len(tables), 16 * power, power.bit_length() - 1, 16 * (len(tables) - power))
with open(sys.argv[1], "wb") as f:
    f.write(header + directory + data)
