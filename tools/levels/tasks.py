"""What a level asks of the driver along its road: the finish gate (a trigger tagged with the
level's scene name) and chains of markers to drive through in turn."""
from .shapes import box, mat


def finish_gate(n, z):
    return {"name": "Finish", "tag": "level%d" % n, "position": [0, 1.5, z], "components": [
        {"type": "BoxCollider", "triggerVolume": True, "size": [14, 3, 2]}], "children": [
        box("PostLeft", [-4.5, 1, 0], [0.3, 5, 0.3], "finish"),
        box("PostRight", [4.5, 1, 0], [0.3, 5, 0.3], "finish"),
        box("Banner", [0, 3.2, 0], [9.3, 0.9, 0.1], "finish_banner")]}


def marker(name, z, component, active):
    o = {"name": name, "position": [0, 1.5, z], "components": [
        {"type": "BoxCollider", "triggerVolume": True, "size": [7, 3, 1]}, component, {"type": "isaretler"}],
        "children": [{"name": "Cone", "position": [3.2, 0, 0], "components": [
            {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.3, "height": 3, "segments": 10,
             "materials": [mat("marker")]}]},
            {"name": "Cone2", "position": [-3.2, 0, 0], "components": [
                {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.3, "height": 3, "segments": 10,
                 "materials": [mat("marker")]}]}]}
    if not active:
        o["active"] = False
    return o


def marker_chain(prefix, zs, path=""):
    """Markers along the road: each shows the next and hides itself; the last only hides itself.
    Only the first is shown at the start."""
    out = []
    for i, z in enumerate(zs):
        last = i == len(zs) - 1
        comp = {"type": "gerison"} if last else {"type": "isaretilk", "isaretvaredilcek": "%s%s%d" % (path, prefix, i + 2)}
        out.append(marker("%s%d" % (prefix, i + 1), z, comp, i == 0))
    return out
