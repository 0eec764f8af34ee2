"""The farm's colours and the plain boxes most of the world is built from."""

COLOURS = {
    "grass": [0.33, 0.55, 0.24, 1], "road": [0.42, 0.36, 0.30, 1], "wheat": [0.86, 0.74, 0.36, 1],
    "soil": [0.40, 0.28, 0.18, 1], "wood": [0.52, 0.36, 0.22, 1], "leaves": [0.22, 0.45, 0.18, 1],
    "barn": [0.62, 0.16, 0.12, 1], "roof": [0.30, 0.30, 0.33, 1], "white": [0.92, 0.92, 0.9, 1],
    "hay": [0.88, 0.76, 0.40, 1], "vehicle_red": [0.78, 0.12, 0.10, 1], "tyre": [0.08, 0.08, 0.09, 1],
    "tarp": [0.20, 0.38, 0.62, 1], "tail_light": [0.95, 0.08, 0.05, 1], "head_light": [1.0, 0.95, 0.7, 1],
    "finish": [0.95, 0.95, 0.95, 1], "stone": [0.55, 0.55, 0.55, 1],
    "snow": [0.93, 0.95, 0.98, 1], "ice_road": [0.62, 0.66, 0.72, 1], "pine": [0.12, 0.30, 0.20, 1],
    "marker": [1.0, 0.45, 0.05, 1], "fruit": [0.85, 0.15, 0.2, 1], "crate": [0.6, 0.45, 0.25, 1],
    "loading_zone": [0.95, 0.85, 0.2, 1], "vehicle_black": [0.1, 0.1, 0.12, 1], "vehicle_silver": [0.7, 0.72, 0.75, 1],
    "vehicle_blue": [0.1, 0.25, 0.7, 1], "vehicle_orange": [0.95, 0.45, 0.05, 1],
    "water": [0.18, 0.42, 0.66, 1], "lamp": [1.0, 0.85, 0.45, 1],
}


def mat(name):
    return "materials/farm/%s.json" % name


def lit_material(colour):
    # One colour, no texture: the lit shader that skips the texture lookup.
    return {"shader": "shaders/lit_colour.json", "properties": {"_Color": colour}}


FINISH_CHECKER = "materials/textures/finish_checker.json"


def farm_materials(assets):
    for name, colour in COLOURS.items():
        assets.add(mat(name), lit_material(colour))
    # The finish banner: a chequered flag across the road, squares about a hand wide on its
    # 9.3 x 0.9 m face (5 x 0.5 repeats of 8 x 8 squares: 40 along, 4 down).
    assets.add(FINISH_CHECKER, {"generate": "checker", "size": 64, "cells": 8,
                                "colors": [[0.06, 0.06, 0.07, 1], [0.96, 0.96, 0.94, 1]]})
    assets.add(mat("finish_banner"), {"shader": "shaders/lit.json", "properties": {
        "_MainTex": FINISH_CHECKER, "_MainTex_ST": [5, 0.5, 0, 0]}})


def rounded(values):
    return [round(v, 4) + 0.0 for v in values]


def box(name, pos, size, colour, children=None, rot=None, extra=None, tag=None, active=True, casts=True):
    o = {"name": name, "position": pos, "components": [
        {"type": "MeshRenderer", "primitive": "box", "size": size, "materials": [mat(colour)]}]}
    if not casts:
        # Flat on the ground (road, fields): its shadow would fall on nothing but itself.
        o["components"][0]["castShadows"] = False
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
