"""What every driving scene has round its vehicle: the chase camera rig, the minimap's camera and
its texture, the sun, the fixed camera's post; the vehicle instance itself; and the night, dusk
or fog of the levels that have them."""
from .vehicles import vehicle_prefab_path

MINIMAP_TEXTURE = "textures/minimap.json"
MINIMAP_MATERIAL = "materials/minimap.json"
MINIMAP_FRAME_OUTER = "materials/minimap_frame_outer.json"
MINIMAP_FRAME_INNER = "materials/minimap_frame_inner.json"
WHITE_TEXTURE = "materials/textures/white.json"


def world_assets(assets):
    assets.add(MINIMAP_TEXTURE, {"width": 256, "height": 256, "depth": 16})
    assets.add(MINIMAP_MATERIAL, {"shader": "shaders/unlit.json", "properties": {"_Color": [1, 1, 1, 1]}})
    assets.add(WHITE_TEXTURE, {"generate": "checker", "size": 4, "cells": 1, "colors": [[1, 1, 1, 1], [1, 1, 1, 1]]})
    assets.add(MINIMAP_FRAME_OUTER, {"shader": "shaders/unlit.json", "properties": {"_Color": [0.06, 0.07, 0.08, 0.92]}})
    assets.add(MINIMAP_FRAME_INNER, {"shader": "shaders/unlit.json", "properties": {"_Color": [0.96, 0.93, 0.82, 1]}})


def vehicle_instance(extra_components=None, at=(0, 1.0, 5), overrides=None, prefab=vehicle_prefab_path("Pickup")):
    """The scene's "Vehicle": an instance of a vehicle prefab with `kaza` added, since it refers to
    the scene's panels."""
    comps = [{"type": "kaza", "hudcanvas": "HudPanel", "kazacanvas": "CrashPanel", "finishcanvas": "FinishPanel",
              "rb": "Vehicle", "branda": "Vehicle/branda"}] + (extra_components or [])
    v = {"prefab": prefab, "name": "Vehicle", "position": list(at), "components": comps}
    if overrides:
        v["overrides"] = overrides
    return v


def world_basics(vehicle, winter=False):
    """The objects round `vehicle` (a vehicle_instance()), which comes last."""
    at = vehicle["position"]
    sky = {"type": "Skybox"}
    if winter:
        sky.update({"topColor": [0.55, 0.62, 0.72, 1], "horizonColor": [0.85, 0.88, 0.92, 1]})
    return [
        {"name": "CameraRig", "position": [at[0], at[1] + 3, at[2] - 7],
         "components": [{"type": "ChaseCamera", "playerVehicle": "Vehicle"}],
         "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [
             {"type": "Camera", "fieldOfView": 55, "nearPlane": 0.1, "farPlane": 600},
             {"type": "AudioListener"}, sky]}]},
        {"name": "MiniMapCamera", "position": [at[0], 90, at[2]], "rotation": [90, 0, 0],
         "components": [{"type": "Camera", "orthographic": True, "halfHeight": 45, "aspect": 0.9,
                         "nearPlane": 1, "farPlane": 200, "depth": -1, "clearMode": "color",
                         "backgroundColor": [0.2, 0.3, 0.2, 1], "targetTexture": MINIMAP_TEXTURE,
                         "shadows": False, "frameInterval": 2},
                        {"type": "miniCameraScript", "MiniMapTarget": "Vehicle"}]},
        {"name": "MiniMap", "components": [{"type": "GUIManager", "MiniMapTexture": MINIMAP_TEXTURE,
                                            "MiniMapMaterial": MINIMAP_MATERIAL, "frameTexture": WHITE_TEXTURE,
                                            "frameOuter": MINIMAP_FRAME_OUTER, "frameInner": MINIMAP_FRAME_INNER}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "fogDensity": 0.003}]},
        # The fixed view's roadside post; the camera rig moves it on ahead of the vehicle.
        {"name": "FixedCameraPost", "position": [at[0] + 7, 3, at[2] + 22],
         "components": [{"type": "FixedCamera"}]},
        vehicle,
    ]


# Night, dusk or fog, by level.
WEATHER = {6: "night", 8: "fog", 10: "dusk", 14: "dusk", 15: "fog", 17: "night", 19: "night", 20: "fog",
           22: "dusk", 23: "night", 24: "fog", 25: "night"}


def level_weather(objects, n):
    """Night, dusk or fog for the levels that have them: the sky of the main camera and the sun."""
    return place_weather(objects, WEATHER.get(n))


def place_weather(objects, kind):
    """Night, dusk or fog ("night", "dusk", "fog"; None: a clear day) on a driving scene's sky and sun."""
    if not kind:
        return objects
    rig = next(o for o in objects if o.get("name") == "CameraRig")
    sky = next(c for c in rig["children"][0]["components"] if c["type"] == "Skybox")
    sun = next(o for o in objects if o.get("name") == "Sun")["components"][0]
    if kind == "night":
        sky.update({"topColor": [0.02, 0.03, 0.09, 1], "horizonColor": [0.1, 0.12, 0.22, 1]})
        sun.update({"intensity": 0.4, "color": [0.6, 0.7, 1.0, 1], "ambientColor": [0.16, 0.18, 0.26, 1],
                    "fogColor": [0.06, 0.07, 0.13, 1], "fogDensity": 0.012})
    elif kind == "dusk":
        sky.update({"topColor": [0.25, 0.25, 0.5, 1], "horizonColor": [0.95, 0.55, 0.3, 1]})
        sun.update({"intensity": 0.7, "color": [1.0, 0.7, 0.45, 1], "fogColor": [0.8, 0.55, 0.4, 1]})
    elif kind == "fog":
        sky.update({"topColor": [0.6, 0.63, 0.66, 1], "horizonColor": [0.78, 0.8, 0.82, 1]})
        sun.update({"intensity": 0.6, "fogColor": [0.76, 0.78, 0.8, 1], "fogDensity": 0.03})
    return objects
