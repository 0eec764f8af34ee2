#!/usr/bin/env python3
"""The level generator writes a free-drive scene and a body for each vehicle of its FREE_VEHICLES;
the game gives each vehicle of its freeVehicles (src/flow/FreeVehicles.h) a menu operation and a
store key. Fails where the two lists differ, in names or in order."""
import os
import re
import sys

source = sys.argv[1]
sys.path.insert(0, os.path.join(source, "tools"))
from levels.vehicles import FREE_VEHICLES  # noqa: E402

header = os.path.join(source, "src", "flow", "FreeVehicles.h")
with open(header, encoding="utf-8") as f:
    text = f.read()
table = re.search(r"freeVehicles\[\]\s*=\s*\{(.*?)\};", text, re.S)
if not table:
    sys.exit("%s: no freeVehicles table found" % header)
game = re.findall(r'\{\s*"([^"]*)"\s*,\s*"[^"]*"\s*\}', table.group(1))
if not game:
    sys.exit("%s: the freeVehicles table holds no {scene, model} pair" % header)
generator = list(FREE_VEHICLES)
if game != generator:
    sys.exit("the game's free vehicles %s (src/flow/FreeVehicles.h) differ from the generator's %s "
             "(tools/levels/vehicles.py)" % (game, generator))
print("the game and the generator list the same %d free vehicles" % len(game))
