"""Roads as one mesh each: a ribbon of constant width through the road's points, every stretch
sharing its edge with the next, so no piece lies over another (overlapping flat pieces showed as
dark dashes across the road where they met). Written as glTF models under models/roads/ with
their data inside the file."""
import base64
import math
import struct

ROAD_MESH_FOLDER = "models/roads"

# The meshes the scenes made so far name, by path; build() writes them with the scenes.
_made = {}


def _unit(x, z):
    length = math.hypot(x, z)
    return (x / length, z / length) if length > 1e-9 else (0.0, 1.0)


def ribbon_vertices(pts, width, closed):
    """Left and right edge points for each road point (x, z): the edges of neighbouring stretches
    meet at the bisector of their corner, moved out so that the road keeps its width there."""
    n = len(pts)
    half = width / 2
    edges = []
    for i in range(n):
        before = pts[i - 1] if (i > 0 or closed) else None
        after = pts[(i + 1) % n] if (i < n - 1 or closed) else None
        dirs = []
        if before is not None:
            dirs.append(_unit(pts[i][0] - before[0], pts[i][1] - before[1]))
        if after is not None:
            dirs.append(_unit(after[0] - pts[i][0], after[1] - pts[i][1]))
        tx, tz = _unit(sum(d[0] for d in dirs), sum(d[1] for d in dirs))
        # Across the road, and how much longer the corner's half width is than the stretches'.
        ax, az = tz, -tx
        seg = dirs[-1]
        cos_half = max(0.5, abs(ax * seg[1] - az * seg[0]))
        reach = half / cos_half
        x, z = pts[i]
        edges.append(((x - ax * reach, z - az * reach), (x + ax * reach, z + az * reach)))
    return edges


def ribbon_triangles(edges, closed):
    """Two triangles a stretch, each facing up (anticlockwise seen from above)."""
    n = len(edges)
    tris = []
    stretches = n if closed else n - 1
    for i in range(stretches):
        j = (i + 1) % n
        a, b, c, d = 2 * i, 2 * i + 1, 2 * j, 2 * j + 1  # left i, right i, left j, right j
        for tri in ((a, b, d), (a, d, c)):
            tris.append(tri)
    pos = [p for pair in edges for p in pair]

    def up(t):
        (x0, z0), (x1, z1), (x2, z2) = pos[t[0]], pos[t[1]], pos[t[2]]
        # y of (p1 - p0) x (p2 - p0): positive when anticlockwise seen from +y.
        return (z1 - z0) * (x2 - x0) - (x1 - x0) * (z2 - z0) > 0
    return [t if up(t) else (t[0], t[2], t[1]) for t in tris]


def ribbon_gltf(name, pts, width, closed):
    edges = ribbon_vertices(pts, width, closed)
    tris = ribbon_triangles(edges, closed)
    positions, normals, uvs = [], [], []
    along = 0.0
    for i, (left, right) in enumerate(edges):
        if i:
            along += math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1])
        for u, (x, z) in ((0.0, left), (1.0, right)):
            positions.append((round(x, 4), 0.0, round(z, 4)))
            normals.append((0.0, 1.0, 0.0))
            uvs.append((u, along / width))
    pos_bytes = b"".join(struct.pack("<3f", *p) for p in positions)
    nrm_bytes = b"".join(struct.pack("<3f", *p) for p in normals)
    uv_bytes = b"".join(struct.pack("<2f", *p) for p in uvs)
    idx_bytes = b"".join(struct.pack("<3I", *t) for t in tris)
    blob = pos_bytes + nrm_bytes + uv_bytes + idx_bytes
    views, offset = [], 0
    for part, target in ((pos_bytes, 34962), (nrm_bytes, 34962), (uv_bytes, 34962), (idx_bytes, 34963)):
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(part), "target": target})
        offset += len(part)
    count = len(positions)
    lo = [min(p[k] for p in positions) for k in range(3)]
    hi = [max(p[k] for p in positions) for k in range(3)]
    return {
        "asset": {"version": "2.0", "generator": "tools/make_levels.py"},
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": [
            {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3}]}],
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(blob).decode("ascii")}],
        "bufferViews": views,
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3", "min": lo, "max": hi},
            {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": count, "type": "VEC2"},
            {"bufferView": 3, "componentType": 5125, "count": 3 * len(tris), "type": "SCALAR"}],
    }


def road_object(name, mesh_name, pts, width, material, closed=True, height=0.01):
    """A scene object drawing the road through `pts` (x, z) as one mesh, models/roads/<mesh_name>.gltf."""
    path = "%s/%s.gltf" % (ROAD_MESH_FOLDER, mesh_name)
    model = ribbon_gltf(mesh_name, pts, width, closed)
    assert _made.get(path, model) == model, "two different roads named %s" % mesh_name
    _made[path] = model
    return {"name": name, "position": [0, height, 0], "components": [
        {"type": "MeshRenderer", "mesh": path, "materials": [material], "castShadows": False}]}


def road_meshes(assets):
    """Adds every road mesh made so far to the files the generator writes."""
    for path, model in sorted(_made.items()):
        assets.add(path, model)
