#!/usr/bin/env python3
"""Writes the driving scenes' data: farm materials, the vehicle prefab and the level scenes
(assets/scenes/levelN.json). The files it writes are ordinary scene data: edit them by hand or
change this script and run it again."""
import json
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


COLOURS = {
    "grass": [0.33, 0.55, 0.24, 1], "road": [0.42, 0.36, 0.30, 1], "wheat": [0.86, 0.74, 0.36, 1],
    "soil": [0.40, 0.28, 0.18, 1], "wood": [0.52, 0.36, 0.22, 1], "leaves": [0.22, 0.45, 0.18, 1],
    "barn": [0.62, 0.16, 0.12, 1], "roof": [0.30, 0.30, 0.33, 1], "white": [0.92, 0.92, 0.9, 1],
    "hay": [0.88, 0.76, 0.40, 1], "vehicle_red": [0.78, 0.12, 0.10, 1], "tyre": [0.08, 0.08, 0.09, 1],
    "tarp": [0.20, 0.38, 0.62, 1], "tail_light": [0.95, 0.08, 0.05, 1], "head_light": [1.0, 0.95, 0.7, 1],
    "finish": [0.95, 0.95, 0.95, 1], "finish_banner": [0.15, 0.35, 0.85, 1], "stone": [0.55, 0.55, 0.55, 1],
}


def mat(name):
    return "materials/farm/%s.json" % name


def materials():
    for name, colour in COLOURS.items():
        write(mat(name)[len(""):], {"shader": "shaders/lit.json", "properties": {"_Color": colour}})


def box(name, pos, size, colour, children=None, rot=None, extra=None, tag=None, active=True):
    o = {"name": name, "position": pos, "components": [
        {"type": "MeshRenderer", "primitive": "box", "size": size, "materials": [mat(colour)]}]}
    if rot:
        o["rotation"] = rot
    if extra:
        o["components"] += extra
    if children:
        o["children"] = children
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    return o


WHEELS = [("FrontLeft", -0.85, 1.35), ("FrontRight", 0.85, 1.35), ("RearLeft", -0.85, -1.35), ("RearRight", 0.85, -1.35)]


def vehicle_prefab():
    wheels = []
    meshes = []
    for name, x, z in WHEELS:
        wheels.append({"name": name, "position": [x, -0.2, z], "components": [{
            "type": "WheelCollider", "radius": 0.36, "mass": 25, "suspensionDistance": 0.25,
            "suspensionSpring.spring": 40000, "suspensionSpring.damper": 4000,
            "suspensionSpring.targetPosition": 0.3, "sidewaysFriction.stiffness": 1.2, "layer": "Vehicle"}]})
        meshes.append({"name": name, "position": [x, -0.45, z], "children": [
            {"name": "Tyre", "rotation": [0, 0, 90], "components": [
                {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.36, "height": 0.28,
                 "segments": 16, "materials": [mat("tyre")]}]}]})
    prefab = {
        "name": "Vehicle", "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": 1200, "angularDrag": 0.6},
            {"type": "BoxCollider", "center": [0, 0.15, 0], "size": [1.8, 0.7, 4.2], "layer": "Vehicle"},
            {"type": "AudioSource", "clip": "audio/engine_loop.wav", "loop": True, "playOnAwake": True,
             "volume": 0, "spatialBlend": 1, "minDistance": 3},
            {"type": "ArabaScript", "motorGucu": 700, "frenGucu": 3000, "maksimumHiz": 14,
             "maksimumTekerAcisi": 30, "arabaCalismaSesi": "audio/engine_start.wav",
             "agirlikMerkezi": "CenterOfMass", "solOnTeker": "Wheels/FrontLeft", "sagOnTeker": "Wheels/FrontRight",
             "solOnTekerMesh": "WheelMeshes/FrontLeft", "sagOnTekerMesh": "WheelMeshes/FrontRight",
             "tekerColliderlar": ["Wheels/" + w[0] for w in WHEELS],
             "tekerMeshler": ["WheelMeshes/" + w[0] for w in WHEELS],
             "arkaIsiklar": "TailLights", "far": "Headlights"},
        ],
        "children": [
            {"name": "CenterOfMass", "position": [0, -0.35, 0.15]},
            box("Body", [0, 0.05, 0], [1.8, 0.5, 4.2], "vehicle_red", children=[
                box("Cab", [0, 0.6, 0.6], [1.7, 0.75, 1.5], "vehicle_red"),
                box("Windscreen", [0, 0.65, 1.36], [1.5, 0.5, 0.04], "roof"),
                box("Bed", [0, 0.3, -1.2], [1.7, 0.12, 1.6], "wood"),
            ]),
            box("branda", [0, 0.65, -1.2], [1.7, 0.55, 1.6], "tarp"),
            {"name": "Wheels", "children": wheels},
            {"name": "WheelMeshes", "children": meshes},
            {"name": "TailLights", "children": [box("Left", [-0.7, 0.1, -2.11], [0.3, 0.15, 0.04], "tail_light"),
                                                box("Right", [0.7, 0.1, -2.11], [0.3, 0.15, 0.04], "tail_light")]},
            {"name": "Headlights", "active": False, "children": [
                box("Left", [-0.65, 0.12, 2.11], [0.35, 0.18, 0.04], "head_light"),
                box("Right", [0.65, 0.12, 2.11], [0.35, 0.18, 0.04], "head_light")]},
            {"name": "FrontView", "position": [0, 1.1, 0.9], "components": [{"type": "OnCamera"}]},
            {"name": "SideView", "position": [3.5, 1.2, 0], "rotation": [0, -90, 0], "components": [{"type": "YanCamera"}]},
            {"name": "OtherView", "position": [0, 6, -9], "rotation": [25, 0, 0], "components": [{"type": "DigerCamera"}]},
        ],
    }
    write("prefabs/vehicles/Pickup.json", prefab)


def ui(name, anchor, pos, size, components=None, children=None, pivot=None):
    rect = {"type": "UiRect", "anchorMin": anchor, "anchorMax": anchor, "position": pos, "size": size}
    if pivot:
        rect["pivot"] = pivot
    o = {"name": name, "components": [rect] + (components or [])}
    if children:
        o["children"] = children
    return o


def button(name, anchor, pos, label, calls, sprite="ui/vehicle_button.png", size=(220, 70)):
    return {"prefab": "prefabs/ui/WideButton.json", "name": name, "overrides": {
        "": {"UiRect": {"anchorMin": anchor, "anchorMax": anchor, "position": pos, "size": list(size)},
             "Image": {"sprite": sprite}, "Button": {"onClick": calls}},
        "Label": {"Text": {"text": label, "fontSize": 28}}}}


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "call": op}
    if arg is not None:
        c["arg"] = arg
    return c


STRETCH = {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def shade(colour):
    return {"name": "Shade", "components": [STRETCH, {"type": "Image", "sprite": "ui/white.png", "color": colour}]}


def title(text, y=120):
    return ui("Title", [0.5, 0.5], [0, y], [900, 100], [{"type": "Text", "text": text, "fontSize": 64}])


def driving_ui():
    car = "Vehicle"
    hud = {"name": "HudPanel", "components": [{"type": "Panel", "sortOrder": 1}], "children": [
        ui("SteeringWheel", [0, 0], [200, 200], [300, 300],
           [{"type": "Image", "sprite": "ui/hud/steering_wheel.png"}]),
        {"name": "Controls", "components": [
            {"type": "steeringwhellon", "UI_Element": "HudPanel/SteeringWheel"},
            {"type": "WheelToVehicle", "direksiyon": "HudPanel/Controls", "araba": car}]},
        ui("GasPedal", [1, 0], [-110, 150], [130, 200],
           [{"type": "Image", "sprite": "ui/hud/pedal_gas.png"}, {"type": "PedalButton", "araba": car, "value": 1}]),
        ui("BrakePedal", [1, 0], [-270, 125], [130, 150],
           [{"type": "Image", "sprite": "ui/hud/pedal_brake.png"}, {"type": "PedalButton", "araba": car, "value": -1}]),
        button("StartEngineButton", [0, 1], [130, -50], "Çalıştır", [call(car, "ArabaScript", "ArabayiCalistir")],
               sprite="ui/level_button.png"),
        button("StopEngineButton", [0, 1], [370, -50], "Durdur", [call(car, "ArabaScript", "ArabayiDurdur")],
               sprite="ui/quit_button.png"),
        button("HeadlightsButton", [1, 1], [-370, -50], "Farlar", [call(car, "ArabaScript", "FarlariAc", "true")]),
        button("ResetButton", [1, 1], [-130, -50], "Düzelt", [call(car, "ArabaScript", "ResetPosition")]),
    ]}
    crash = {"name": "CrashPanel", "components": [{"type": "Panel", "sortOrder": 5}], "children": [
        shade([0.25, 0.03, 0.02, 0.7]), title("Kaza yaptın!"),
        button("RetryButton", [0.5, 0.5], [-140, -60], "Tekrar", [call(car, "kaza", "yes")], sprite="ui/level_button.png"),
        button("MenuButton", [0.5, 0.5], [140, -60], "Menü", [call(car, "kaza", "no")]),
    ]}
    finish = {"name": "FinishPanel", "components": [{"type": "Panel", "sortOrder": 5}], "children": [
        shade([0.02, 0.15, 0.05, 0.7]), title("Tebrikler!"),
        button("OkButton", [0.5, 0.5], [0, -60], "Tamam", [call("LevelFinish", "LevelFinish", "okey")],
               sprite="ui/level_button.png"),
    ]}
    return [hud, crash, finish,
            {"name": "LevelFinish", "components": [{"type": "LevelFinish", "finishcanvas": "FinishPanel"}]},
            {"name": "Escape", "components": [{"type": "escape"}]},
            {"name": "Advertising", "components": [{"type": "Advertising"}]}]


def world_basics(vehicle_at, sun=(50, -30, 0)):
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [vehicle_at[0], vehicle_at[1] + 3, vehicle_at[2] - 7],
         "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 600},
                        {"type": "FollowCamera", "target": "Vehicle"},
                        {"type": "AudioListener"}, {"type": "Skybox"}]},
        {"name": "Sun", "rotation": list(sun), "components": [{"type": "Light", "fogDensity": 0.003}]},
        {"prefab": "prefabs/vehicles/Pickup.json", "name": "Vehicle", "position": vehicle_at,
         "components": [{"type": "kaza", "hudcanvas": "HudPanel", "kazacanvas": "CrashPanel",
                         "finishcanvas": "FinishPanel", "rb": "Vehicle", "branda": "Vehicle/branda"}]},
    ]


def tree(name, x, z, rnd):
    h = rnd.uniform(2.5, 4.5)
    return {"name": name, "position": [x, 0, z], "children": [
        {"name": "Trunk", "position": [0, h / 2, 0], "components": [
            {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.25, "height": h, "segments": 8,
             "materials": [mat("wood")]}]},
        {"name": "Crown", "position": [0, h + 1.0, 0], "components": [
            {"type": "MeshRenderer", "primitive": "sphere", "radius": rnd.uniform(1.4, 2.2), "segments": 12,
             "rings": 8, "materials": [mat("leaves")]}]}]}


def barn(name, x, z, yaw):
    return {"name": name, "position": [x, 0, z], "rotation": [0, yaw, 0], "children": [
        box("Walls", [0, 2.5, 0], [8, 5, 12], "barn"),
        box("RoofLeft", [-2.1, 5.9, 0], [4.9, 0.3, 12.6], "roof", rot=[0, 0, 35]),
        box("RoofRight", [2.1, 5.9, 0], [4.9, 0.3, 12.6], "roof", rot=[0, 0, -35]),
        box("Door", [0, 1.8, 6.02], [3, 3.6, 0.05], "white")]}


def straight_farm_level(n, length, obstacle_gap, rnd):
    """A farm road along +z from the start at x = 0, hay bales on both sides, the finish at the end."""
    objects = world_basics([0, 1.0, 5])
    objects.append({"name": "Ground", "position": [0, -0.5, length / 2], "components": [
        {"type": "BoxCollider", "size": [160, 1, length + 200], "layer": "Ground"},
        {"type": "MeshRenderer", "primitive": "box", "size": [160, 1, length + 200], "materials": [mat("grass")]}]})
    objects.append(box("Road", [0, 0.01, length / 2], [7, 0.02, length + 40], "road"))
    fields = []
    for i, z in enumerate(range(20, int(length), 60)):
        for side in (-1, 1):
            fields.append(box("Field%d%s" % (i, "L" if side < 0 else "R"), [side * 30, 0.05, z], [36, 0.1, 50],
                              "wheat" if (i + side) % 2 else "soil"))
    objects.append({"name": "Fields", "children": fields})
    fences = []
    for side in (-1, 1):
        for i, z in enumerate(range(0, int(length) + 20, 8)):
            fences.append(box("Post%s%d" % ("L" if side < 0 else "R", i), [side * 9, 0.6, z], [0.15, 1.2, 0.15], "wood"))
        fences.append(box("Rail%s" % ("L" if side < 0 else "R"), [side * 9, 0.9, length / 2 + 10], [0.08, 0.12, length + 20], "wood"))
    objects.append({"name": "Fences", "children": fences})
    obstacles = []
    for i, z in enumerate(range(15, int(length) - 10, obstacle_gap)):
        for side in (-1, 1):
            x = side * rnd.uniform(5.0, 6.0)
            obstacles.append({"name": "HayBale%d%s" % (i, "L" if side < 0 else "R"), "tag": "kaza", "position": [x, 0.7, z],
                              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.4, 1.8, 1.4]},
                                             {"type": "MeshRenderer", "primitive": "cylinder", "radius": 0.7,
                                              "height": 1.8, "segments": 14, "materials": [mat("hay")]}],
                              "rotation": [90, 0, 0]})
    objects.append({"name": "Obstacles", "children": obstacles})
    scenery = []
    for i in range(14):
        side = -1 if i % 2 else 1
        scenery.append(tree("Tree%d" % i, side * rnd.uniform(14, 40), rnd.uniform(0, length), rnd))
    scenery.append(barn("Barn", -26, length * 0.45, 90))
    scenery.append(barn("Shed", 28, length * 0.8, -90))
    objects.append({"name": "Scenery", "children": scenery})
    objects.append({"name": "Finish", "tag": "level%d" % n, "position": [0, 1.5, length], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [14, 3, 2]}], "children": [
        box("PostLeft", [-4.5, 1, 0], [0.3, 5, 0.3], "finish"),
        box("PostRight", [4.5, 1, 0], [0.3, 5, 0.3], "finish"),
        box("Banner", [0, 3.2, 0], [9.3, 0.9, 0.1], "finish_banner")]})
    objects += driving_ui()
    return {"comment": "Level %d: a farm road; written by tools/make_levels.py." % n, "objects": objects}


def main():
    materials()
    vehicle_prefab()
    write("scenes/level1.json", straight_farm_level(1, 240, 12, random.Random(1)))


if __name__ == "__main__":
    main()
