"""The winter levels and the snowy free drive: the scenes already built get deformable snow and
then falling flakes over it."""
from .flakes import add_snowflakes
from .free_drive import FREE_DRIVE_START, WINTER_FREE_DRIVE
from .snow import add_snow
from .snow_road import ROAD_SNOW, road_mask
from .winding import WINTER_LEVELS

SNOW_COLLIDER_LEVELS = (12, 15)  # the car drives in its own ruts (costs a GPU read-back a frame)


def make_wintry(scenes, assets):
    """Adds the snow and the flakes to the winter levels and the snowy free drive of `scenes` (by name);
    the winter levels' road masks go into `assets`."""
    for n in WINTER_LEVELS:
        scene = scenes["level%d" % n]
        png, rect = road_mask(scene)
        mask = "textures/snow_road_level%d.png" % n
        # The snow window starts round the vehicle and follows it along the whole drive.
        vehicle = next(o for o in scene["objects"] if o.get("name") == "Vehicle")
        at = vehicle["position"]
        add_snow(scene, (at[0], at[2]), collider=n in SNOW_COLLIDER_LEVELS, follow=True,
                 road=(mask, rect, ROAD_SNOW))
        assets.add(mask, png)
        add_snowflakes(scene, "Pickup")
    # The snowy free drive: deep snow over the start of the loop's east straight, that the car
    # leaves its tracks in. The pointer drives there (wheel, pedals), so it draws nothing.
    scene = scenes[WINTER_FREE_DRIVE]
    add_snow(scene, (FREE_DRIVE_START[0], 0.0), collider=True)
    add_snowflakes(scene, "Sedan", heavy=True, tornado=True)
