#!/usr/bin/env python3
"""Runs the level generator into a temp folder and fails, naming the files, where the committed
assets differ from what it writes: a generated scene edited by hand, or a generator change whose
output was never committed."""
import filecmp
import os
import subprocess
import sys
import tempfile

source = sys.argv[1]
with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, os.path.join(source, "tools", "make_levels.py"), "--out", out], check=True)
    differ = []
    count = 0
    for folder, _, files in os.walk(out):
        for name in files:
            made = os.path.join(folder, name)
            rel = os.path.relpath(made, out)
            committed = os.path.join(source, "assets", rel)
            count += 1
            if not os.path.isfile(committed):
                differ.append(rel + " (not committed)")
            elif not filecmp.cmp(made, committed, shallow=False):
                differ.append(rel)
    if count == 0:
        sys.exit("the generator wrote nothing")
    if differ:
        sys.exit("these committed assets differ from the generator's output (run tools/make_levels.py):\n  " +
                 "\n  ".join(sorted(differ)))
    print("%d generated files match the committed assets" % count)
