"""Everything the generator makes, in one AssetSet: materials and prefabs first, then the scenes,
built whole in memory (the winter ones get their snow and flakes before anything is written)."""
from .asset_set import AssetSet
from .farm import FARM_LEVELS, FARM_WORLD, farm_world_prefab, shared_farm_level
from .free_drive import vehicle_scene
from .play import play_scripts
from .shapes import farm_materials
from .snow import SNOW_DRIFTS, snow_drifts_png
from .ui import ui_prefabs
from .vehicles import FREE_VEHICLES, vehicle_prefabs
from .winding import WINDING_LEVELS, winding_level
from .winter import make_wintry
from .world import world_assets


def build():
    assets = AssetSet()
    farm_materials(assets)
    ui_prefabs(assets)
    vehicle_prefabs(assets)
    assets.add(FARM_WORLD, farm_world_prefab())
    world_assets(assets)
    assets.add(SNOW_DRIFTS, snow_drifts_png())
    scenes = {}
    for n in FARM_LEVELS:
        scenes["level%d" % n] = shared_farm_level(n)
    for n in WINDING_LEVELS:
        scenes["level%d" % n] = winding_level(n)
    for name in FREE_VEHICLES:
        scenes[name] = vehicle_scene(name)
    make_wintry(scenes)
    for name, scene in scenes.items():
        assets.add("scenes/%s.json" % name, scene)
    play_scripts(assets, [*FARM_LEVELS, *WINDING_LEVELS])
    return assets
