"""The play scripts (assets/play/levelN.jsonl, docs/automation.md): each drives its level from the
menu to the finish and back."""


# The wheat levels: up to the loading yard (z 58 to 82), the brakes until the pickup all but
# stands at about z 62, the engine off while the wheat is loaded, then on again to the finish
# that the loading brings up. The times are the pickup's own at a fixed frame time.
LOADING_STOP = [
    '{"key": "up", "down": true}',
    '{"wait_seconds": 4.5}',
    '{"key": "up", "down": false}',
    '{"key": "down", "down": true}',
    '{"wait_seconds": 3.75}',
    '{"key": "down", "down": false}',
    '{"press": "StopEngineButton"}',
    '{"wait_visible": "HudPanel/LoadedSign", "timeout": 20}',
    '{"press": "StartEngineButton"}',
    '{"wait_seconds": 3}',
]
WHEAT_LEVELS = (3, 8)


def play_script(n):
    # The straight farm roads are driven on the up key; the winding roads by the autopilot.
    drive = '{"key": "up", "down": true}' if n <= 10 else '{"drive_along": "Route"}'
    return "\n".join([
        '{"press": "LevelButton%d"}' % n,
        '{"wait_scene": "level%d"}' % n,
        '{"press": "StartEngineButton"}',
        '{"wait_seconds": 3}',
        *(LOADING_STOP if n in WHEAT_LEVELS else []),
        drive,
        '{"wait_visible": "FinishPanel", "timeout": 90}',
        '{"wait": 2}',
        '{"press": "OkButton"}',
        '{"wait_scene": "menu"}',
        '{"wait": 2}']) + "\n"


def play_scripts(assets, levels):
    for n in levels:
        assets.add("play/level%d.jsonl" % n, play_script(n))
