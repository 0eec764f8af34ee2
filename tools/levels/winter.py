"""The winter levels and the snowy free drive: the scenes already built get deformable snow and
then falling flakes over it."""
from .flakes import add_snowflakes
from .free_drive import FREE_DRIVE_START, WINTER_FREE_DRIVE
from .snow import SNOW_PATCH, add_snow
from .winding import WINTER_LEVELS

SNOW_COLLIDER_LEVELS = (12, 15)  # the car drives in its own ruts (costs a GPU read-back a frame)


def make_wintry(scenes):
    """Adds the snow and the flakes to the winter levels and the snowy free drive of `scenes` (by name)."""
    for n in WINTER_LEVELS:
        scene = scenes["level%d" % n]
        # The patch starts just behind the vehicle and covers the first stretch of the road.
        add_snow(scene, (0.0, SNOW_PATCH / 2 - 6), collider=n in SNOW_COLLIDER_LEVELS)
        add_snowflakes(scene, "Pickup")
    # The snowy free drive: deep snow over the start of the loop's east straight, that the car
    # leaves its tracks in. The pointer drives there (wheel, pedals), so it draws nothing.
    scene = scenes[WINTER_FREE_DRIVE]
    add_snow(scene, (FREE_DRIVE_START[0], 0.0), collider=True)
    add_snowflakes(scene, "Sedan", heavy=True, tornado=True)
