"""Which vehicle each level gives the driver, and how it drives: the level's own top speed
(maksimumHiz, m/s), pull (motorGucu), brakes (frenGucu), steering lock (maksimumTekerAcisi) and
mass. Levels whose tasks load the bed (wheat, fruit) keep the pickup; the winter levels keep it
too, since the flakes rest on its cab, bonnet and bed. The others get the game's other bodies."""
from .vehicles import vehicle_prefab_path

# level: (body, top speed, motor, brakes, steering lock, mass)
LEVEL_VEHICLES = {
    1: ("Hatchback", 15, 750, 3000, 32, 1200),
    2: ("Sedan", 15, 700, 3200, 30, 1400),
    5: ("Hatchback", 16, 800, 3000, 34, 1200),
    6: ("Sedan", 14, 650, 3200, 30, 1400),
    9: ("GtCoupe", 17, 900, 3400, 28, 1500),
    10: ("Hatchback", 16, 800, 3000, 34, 1200),
    11: ("Sedan", 15, 700, 3200, 30, 1400),
    13: ("Hatchback", 15, 750, 3000, 32, 1200),
    14: ("GtCoupe", 16, 900, 3400, 30, 1500),
    16: ("Sedan", 15, 700, 3200, 30, 1400),
    17: ("Hatchback", 14, 750, 3000, 32, 1200),
}


def level_vehicle(n):
    """The prefab path and the overrides of level n's vehicle (the pickup as it is: no overrides)."""
    if n not in LEVEL_VEHICLES:
        return vehicle_prefab_path("Pickup"), None
    body, top, motor, brakes, lock, mass = LEVEL_VEHICLES[n]
    return vehicle_prefab_path(body), {"": {
        "Rigidbody": {"mass": mass},
        "ArabaScript": {"maksimumHiz": top, "motorGucu": motor, "frenGucu": brakes, "maksimumTekerAcisi": lock}}}
