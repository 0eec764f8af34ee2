"""The level generator's parts, by what they make: the vehicles' bodies and prefabs, the HUD and
panels, the scenery, the levels and free drives, the winter (snow floors and falling flakes) and
the play scripts. tools/make_levels.py runs build.build() and writes what it made."""
