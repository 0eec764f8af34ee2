#!/usr/bin/env python3
"""Every generated road mesh (assets/models/roads/*.gltf) faces up everywhere and no two of its
triangles cover the same ground: overlapping road pieces showed as dark dashes across the road.
Also checks that the check below finds an overlap where there is one."""
import base64
import glob
import os
import struct
import sys


def triangles(path):
    import json
    model = json.load(open(path))
    blob = base64.b64decode(model["buffers"][0]["uri"].split(",", 1)[1])

    def read(accessor, fmt, size):
        a = model["accessors"][accessor]
        v = model["bufferViews"][a["bufferView"]]
        start = v["byteOffset"] + a.get("byteOffset", 0)
        return [struct.unpack_from(fmt, blob, start + i * size) for i in range(a["count"])]
    prim = model["meshes"][0]["primitives"][0]
    pos = read(prim["attributes"]["POSITION"], "<3f", 12)
    idx = [i[0] for i in read(prim["indices"], "<I", 4)]
    return [tuple((pos[idx[k + j]][0], pos[idx[k + j]][2]) for j in range(3)) for k in range(0, len(idx), 3)]


def up_area(t):
    """Twice the triangle's area seen from above, positive when it faces up (y of the cross
    product of its edges, in x-z as the generator lays them)."""
    (x0, z0), (x1, z1), (x2, z2) = t
    return (z1 - z0) * (x2 - x0) - (x1 - x0) * (z2 - z0)


def shrunk(t, by):
    cx = sum(p[0] for p in t) / 3
    cz = sum(p[1] for p in t) / 3
    out = []
    for x, z in t:
        dx, dz = x - cx, z - cz
        d = (dx * dx + dz * dz) ** 0.5
        k = max(0.0, d - by) / d if d > 0 else 0.0
        out.append((cx + dx * k, cz + dz * k))
    return out


def overlap(a, b):
    """Whether two triangles share some area (separating axes; touching edges do not count, as the
    triangles are shrunk by a centimetre first)."""
    a, b = shrunk(a, 0.01), shrunk(b, 0.01)
    for tri in (a, b):
        for i in range(3):
            (x0, z0), (x1, z1) = tri[i], tri[(i + 1) % 3]
            nx, nz = z1 - z0, x0 - x1
            pa = [nx * x + nz * z for x, z in a]
            pb = [nx * x + nz * z for x, z in b]
            if max(pa) <= min(pb) or max(pb) <= min(pa):
                return False
    return True


def faults(tris):
    out = []
    for i, t in enumerate(tris):
        if up_area(t) <= 1e-6:
            out.append("triangle %d does not face up" % i)
    boxes = [(min(p[0] for p in t), max(p[0] for p in t), min(p[1] for p in t), max(p[1] for p in t)) for t in tris]
    for i in range(len(tris)):
        for j in range(i + 1, len(tris)):
            bi, bj = boxes[i], boxes[j]
            if bi[1] < bj[0] or bj[1] < bi[0] or bi[3] < bj[2] or bj[3] < bi[2]:
                continue
            if overlap(tris[i], tris[j]):
                out.append("triangles %d and %d overlap" % (i, j))
    return out


source = sys.argv[1]
# The check itself: two pieces laid 0.6 m over each other, as the old road pieces were.
laid_over = [((0, 0), (1, 0), (1, 8.6)), ((0, 0), (1, 8.6), (0, 8.6)),
             ((0, 8), (1, 8), (1, 16.6)), ((0, 8), (1, 16.6), (0, 16.6))]
laid_over = [(a, c, b) if up_area((a, b, c)) < 0 else (a, b, c) for a, b, c in laid_over]
if not any("overlap" in f for f in faults(laid_over)):
    sys.exit("the overlap check misses two road pieces laid over each other")
paths = sorted(glob.glob(os.path.join(source, "assets", "models", "roads", "*.gltf")))
if not paths:
    sys.exit("no road meshes under assets/models/roads")
bad = []
for path in paths:
    tris = triangles(path)
    if len(tris) < 2:
        bad.append("%s: no road" % os.path.basename(path))
    bad += ["%s: %s" % (os.path.basename(path), f) for f in faults(tris)[:5]]
if bad:
    sys.exit("\n".join(bad))
print("%d road meshes: every triangle faces up, none overlaps another" % len(paths))
