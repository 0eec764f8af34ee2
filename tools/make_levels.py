#!/usr/bin/env python3
"""Writes the driving scenes' data: farm and vehicle materials, the vehicle, world and UI prefabs,
the level and free-drive scenes (assets/scenes/levelN.json, crysler.json, ...), the snow's drifts
and the play scripts. What makes each is in tools/levels/ (levels/build.py puts it together).
The files it writes are ordinary scene data; change the generator and run it again rather than
editing them. --out DIR writes them under DIR instead of assets/."""
import argparse
import os

from levels.build import build

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def main():
    parser = argparse.ArgumentParser(description="Writes the generated scenes, prefabs and play scripts.")
    parser.add_argument("--out", default=ASSETS, help="the folder to write into (default: assets/)")
    build().write(parser.parse_args().out)


if __name__ == "__main__":
    main()
