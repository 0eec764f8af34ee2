"""The play scripts (assets/play/levelN.jsonl, docs/automation.md): each drives its level from the
menu to the finish and back."""


def play_script(n):
    # The straight farm roads are driven on the up key; the winding roads by the autopilot.
    drive = '{"key": "up", "down": true}' if n <= 10 else '{"drive_along": "Route"}'
    return "\n".join([
        '{"press": "LevelButton%d"}' % n,
        '{"wait_scene": "level%d"}' % n,
        '{"press": "StartEngineButton"}',
        '{"wait_seconds": 3}',
        drive,
        '{"wait_visible": "FinishPanel", "timeout": 90}',
        '{"wait": 2}',
        '{"press": "OkButton"}',
        '{"wait_scene": "menu"}',
        '{"wait": 2}']) + "\n"


def play_scripts(assets, levels):
    for n in levels:
        assets.add("play/level%d.jsonl" % n, play_script(n))
