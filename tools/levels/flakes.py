"""Falling snow flakes (GPU particles): the snowfall system in the sky ahead of the driving camera,
the shapes on the vehicle the flakes rest on, and the winds and whirls that push them."""
from .scenery import barn

# Shapes the flakes rest on and bounce off, on the vehicle (relative to its root). Their
# collider components are disabled, so physics never sees them; the flakes read only their
# transforms, radius and height. Boxes are unit cubes scaled to size.
FLAKE_BOXES = {
    "Pickup": [("FlakeCab", [0, 0.67, 0.45], [1.72, 0.74, 1.4]), ("FlakeBonnet", [0, 0.07, 1.65], [1.84, 0.46, 1.0]),
               ("FlakeBed", [0, 0.52, -1.2], [1.78, 0.38, 1.76])],
    "Sedan": [("FlakeBody", [0, 0.15, 0], [1.8, 0.7, 4.2]), ("FlakeRoof", [0, 0.72, -0.1], [1.5, 0.45, 2.0])],
}
FLAKE_BARN = (-26, 34)  # the barn by the road whose yard the whirl turns in (x, z; turned across the road)
FLAKE_CAPSULES = [("FlakeFrontBumper", [0, -0.11, 2.15]), ("FlakeRearBumper", [0, -0.11, -2.15])]


def flake_colliders(prefab):
    children = [{"name": n, "position": p, "scale": size,
                 "components": [{"type": "BoxCollider", "enabled": False}]} for n, p, size in FLAKE_BOXES[prefab]]
    children += [{"name": n, "position": p, "rotation": [0, 0, 90],
                  "components": [{"type": "CapsuleCollider", "enabled": False, "radius": 0.14, "height": 1.95}]}
                 for n, p in FLAKE_CAPSULES]
    return {"name": "FlakeColliders", "children": children}


def snowfall_system(name, at, load, size, effectors, boxes, capsules, snow_cam="SnowCamera", emitter=None,
                    ground=0.15):
    """A falling-snow particle system: a box of sky that flakes are born in and fall from."""
    return {"name": name, "position": at, "components": [{
        "type": "ParticleRendererGPU", "particlesLoad": load, "updateParticles": "compute/snow_particles.json",
        "particleMaterial": "materials/particles/snow_flake.json",
        "flakeQuads": "compute/flake_quads.json",
        "particleDepthMat": "materials/particles/snow_flake_impact.json", "snowCam": snow_cam,
        "emitterTransform": emitter, "emitterShape": "Box", "emitterSize": size, "fillShape": 1,
        "randomizeInitDir": 1, "minInitSpeed": 0.2, "maxInitSpeed": 0.6,
        "minInheritSpeedMultiplier": 0, "maxInheritSpeedMultiplier": 0, "emitterLead": 1,
        "minLifeTime": 8, "maxLifeTime": 12, "fadeIn": 0.5, "fadeOut": 0.85,
        "minDrag": 2.5, "maxDrag": 4.5, "minFloorDrag": 0.6, "maxFloorDrag": 0.9, "minFloorSpread": 0.3,
        "maxFloorSpread": 0.6, "minBounciness": 0.05, "maxBounciness": 0.15, "bounceSlideThreshold": 6,
        "minScale": 0.9, "maxScale": 1.6, "angularSpeed": 1.5, "velocityStretch": 0.15, "useRandomAngle": 1,
        "color1": [1, 1, 1, 0.95], "color2": [0.86, 0.9, 1.0, 0.85], "radius": 0.04, "groundLevel": ground,
        "groundThreshold": 0.03, "minImpactScale": 3, "maxImpactScale": 5,
        "sphereArray": [], "boxArray": boxes, "capsuleArray": capsules, "effectorArray": effectors}]}


def effector(name, at, kind, radius, force, attraction=0.0, rotation=(0, 0, 0)):
    return {"name": name, "position": at, "rotation": list(rotation), "components": [
        {"type": "ParticleEffectorGPU", "effectorType": kind, "radius": radius, "force": force,
         "attraction": attraction}]}


def add_snowflakes(scene, prefab, heavy=False, tornado=False):
    objects = scene["objects"]
    vehicle = next(o for o in objects if o.get("name") == "Vehicle")
    vehicle.setdefault("children", []).append(flake_colliders(prefab))
    boxes = ["Vehicle/FlakeColliders/" + b[0] for b in FLAKE_BOXES[prefab]]
    capsules = ["Vehicle/FlakeColliders/" + c[0] for c in FLAKE_CAPSULES]
    rig = next(o for o in objects if o.get("name") == "CameraRig")
    # The flakes are born in the sky ahead of the driving camera and fall in world space.
    rig.setdefault("children", []).append({"name": "FlakeSky", "position": [0, 9, 12]})
    if tornado:
        effectors = [effector("Whirl", [14, 0, 14], "Tornado", 9, 14, attraction=6, rotation=(-90, 0, 0)),
                     effector("Gust", [0, 3, 0], "Directional", 40, 1.5, rotation=(0, 60, 0))]
    else:
        # Wind across the road, and a whirl in the yard of a barn by the road.
        objects.append(barn("FlakeBarn", FLAKE_BARN[0], FLAKE_BARN[1], 90))
        effectors = [effector("CrossWind", [0, 3, 18], "Directional", 22, 2.5, rotation=(0, 90, 0)),
                     effector("BarnWhirl", [FLAKE_BARN[0] + 9, 0, FLAKE_BARN[1]], "Tornado", 6, 8, attraction=3,
                              rotation=(-90, 0, 0))]
    objects += effectors
    names = [e["name"] for e in effectors]
    objects.append(snowfall_system("Snowfall", [0, 10, 10], 1200 if heavy else 300,
                                   [36, 3, 36] if heavy else [30, 3, 30], names, boxes, capsules,
                                   emitter="CameraRig/FlakeSky"))
    scene["comment"] += " Snow flakes fall%s." % (", heavily, round a tornado" if tornado else "")
    return scene
