"""What the driving scenes show over the road: the HUD (wheel, pedals, buttons, readouts), the
crash, finish and pause panels, the settings panel and the frame-time overlay (both prefabs the
menu shares)."""


# Every HUD label has a dark ring round its letters and, where it stands over the scene, a dark
# plate behind it: it reads over sky, snow, fog and night alike.
OUTLINE = [0.02, 0.02, 0.03, 0.9]
PLATE = [0.04, 0.05, 0.07, 0.72]


def ui(name, anchor, pos, size, components=None, children=None, pivot=None):
    rect = {"type": "UiRect", "anchorFrom": anchor, "anchorTo": anchor, "position": pos, "size": size}
    if pivot:
        rect["pivot"] = pivot
    o = {"name": name, "components": [rect] + (components or [])}
    if children:
        o["children"] = children
    return o


def button(name, anchor, pos, label, calls, sprite="ui/vehicle_button.png", size=(220, 70)):
    return {"prefab": "prefabs/ui/WideButton.json", "name": name, "overrides": {
        "": {"UiRect": {"anchorFrom": anchor, "anchorTo": anchor, "position": pos, "size": list(size)},
             "Image": {"sprite": sprite}, "Button": {"onPress": calls}},
        "Label": {"Text": {"text": label, "fontSize": 28, "outline": OUTLINE}}}}


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "call": op}
    if arg is not None:
        c["arg"] = arg
    return c


# Where the minimap ends, as shares of the screen: it is drawn 3% in and 5% down, 18% of the
# width by 28% of the height.
MINIMAP_RIGHT = 0.21
MINIMAP_BOTTOM = 0.67

STRETCH = {"type": "UiRect", "anchorFrom": [0, 0], "anchorTo": [1, 1], "size": [0, 0]}


def shade(colour):
    return {"name": "Shade", "components": [STRETCH, {"type": "Image", "sprite": "ui/white.png", "color": colour}]}


def title(text, y=120):
    return ui("Title", [0.5, 0.5], [0, y], [900, 100], [{"type": "Text", "text": text, "fontSize": 64}])


def driving_ui():
    car = "Vehicle"
    hud = {"name": "HudPanel", "components": [{"type": "Panel", "sortOrder": 1}], "children": [
        ui("SteeringWheel", [0, 0], [200, 200], [300, 300],
           [{"type": "Image", "sprite": "ui/hud/steering_wheel.png"}]),
        {"name": "Controls", "components": [
            {"type": "steeringwhellon", "UI_Element": "HudPanel/SteeringWheel"},
            {"type": "WheelToVehicle", "direksiyon": "HudPanel/Controls", "araba": car},
            {"type": "TiltSteering", "araba": car, "enabled": False},
            {"type": "ControlSchemes", "wheel": "HudPanel/SteeringWheel", "wheelRelay": "HudPanel/Controls",
             "steerButtons": "HudPanel/SteerButtons", "tilt": "HudPanel/Controls"}]},
        {"name": "SteerButtons", "active": False, "children": [
            ui("SteerLeftButton", [0, 0], [110, 150], [160, 160],
               [{"type": "Image", "sprite": "ui/vehicle_button.png"}, {"type": "SteerButton", "araba": car, "value": -1}],
               children=[ui("Label", [0.5, 0.5], [0, 0], [160, 160], [{"type": "Text", "text": "<", "fontSize": 72}])]),
            ui("SteerRightButton", [0, 0], [300, 150], [160, 160],
               [{"type": "Image", "sprite": "ui/vehicle_button.png"}, {"type": "SteerButton", "araba": car, "value": 1}],
               children=[ui("Label", [0.5, 0.5], [0, 0], [160, 160], [{"type": "Text", "text": ">", "fontSize": 72}])])]},
        ui("GasPedal", [1, 0], [-110, 150], [130, 200],
           [{"type": "Image", "sprite": "ui/hud/pedal_gas.png"}, {"type": "PedalButton", "araba": car, "value": 1}]),
        ui("BrakePedal", [1, 0], [-270, 125], [130, 150],
           [{"type": "Image", "sprite": "ui/hud/pedal_brake.png"}, {"type": "PedalButton", "araba": car, "value": -1}]),
        # The engine's buttons and their readout start right of the minimap, whose width is a share
        # of the screen's (MINIMAP_RIGHT), so that no screen shape puts one over the other.
        button("StartEngineButton", [MINIMAP_RIGHT, 1], [130, -50], "Çalıştır", [call(car, "ArabaScript", "ArabayiCalistir"),
                                                                    call("HudPanel/Readout", "DrivingReadout", "startPressed")],
               sprite="ui/level_button.png"),
        button("StopEngineButton", [MINIMAP_RIGHT, 1], [370, -50], "Durdur", [call(car, "ArabaScript", "ArabayiDurdur"),
                                                                 call("HudPanel/Readout", "DrivingReadout", "stopPressed")],
               sprite="ui/quit_button.png"),
        *hud_readouts(car),
        button("HeadlightsButton", [1, 1], [-370, -50], "Farlar kapalı",
               [call("HudPanel/HeadlightSwitch", "HeadlightSwitch", "toggle")]),
        {"name": "HeadlightSwitch", "components": [
            {"type": "HeadlightSwitch", "araba": car, "label": "HudPanel/HeadlightsButton/Label",
             "image": "HudPanel/HeadlightsButton", "onSprite": "ui/lamp_on_button.png",
             "offSprite": "ui/vehicle_button.png"}]},
        button("ResetButton", [1, 1], [-130, -50], "Düzelt", [call(car, "ArabaScript", "ResetPosition")]),
        button("ChangeCameraButton", [1, 1], [-130, -130], "Kamera", [call("CameraRig", "ChaseCamera", "ChangeCamera")]),
        button("PauseButton", [1, 1], [-130, -210], "Duraklat", [call("PauseMenu", "PauseMenu", "Pause")]),
        ui("LoadedSign", [0.5, 1], [0, -140], [600, 60],
           [{"type": "Image", "sprite": "ui/white.png", "color": PLATE, "blocksPointer": False},
            {"type": "Text", "text": "Buğday yüklendi!", "fontSize": 40, "outline": OUTLINE}]),
        ui("FruitSign", [0.5, 1], [0, -200], [600, 60],
           [{"type": "Image", "sprite": "ui/white.png", "color": PLATE, "blocksPointer": False},
            {"type": "Text", "text": "Meyveler alındı, bitişe sür!", "fontSize": 36, "outline": OUTLINE}]),
    ]}
    for o in hud["children"]:
        if o.get("name") in ("LoadedSign", "FruitSign"):
            o["active"] = False
    crash = {"name": "CrashPanel", "components": [{"type": "Panel", "sortOrder": 5}], "children": [
        shade([0.25, 0.03, 0.02, 0.7]), title("Kaza yaptın!"),
        button("RetryButton", [0.5, 0.5], [-140, -60], "Tekrar", [call(car, "kaza", "yes")], sprite="ui/level_button.png"),
        button("MenuButton", [0.5, 0.5], [140, -60], "Menü", [call(car, "kaza", "no")]),
    ]}
    finish = {"name": "FinishPanel", "components": [{"type": "Panel", "sortOrder": 5}], "children": [
        shade([0.02, 0.15, 0.05, 0.7]), title("Tebrikler!"),
        *finish_summary_ui(),
    ]}
    pause = {"name": "PausePanel", "components": [{"type": "Panel", "sortOrder": 6}], "children": [
        shade([0.03, 0.05, 0.08, 0.7]), title("Duraklatıldı"),
        button("ResumeButton", [0.5, 0.5], [0, 20], "Devam", [call("PauseMenu", "PauseMenu", "Resume")],
               sprite="ui/level_button.png"),
        button("RestartButton", [0.5, 0.5], [-250, -70], "Yeniden", [call("PauseMenu", "PauseMenu", "Restart")]),
        button("PauseMenuButton", [0.5, 0.5], [0, -70], "Menü", [call("PauseMenu", "PauseMenu", "Menu")]),
        button("PauseSettingsButton", [0.5, 0.5], [250, -70], "Ayarlar", [call("PauseMenu", "PauseMenu", "Settings")]),
    ]}
    return [hud, crash, finish, pause, settings_panel(),
            {"name": "PauseMenu", "components": [
                {"type": "PauseMenu", "pausePanel": "PausePanel", "settingsPanel": "SettingsPanel"}]},
            performance_overlay(),
            {"name": "LevelFinish", "components": [{"type": "LevelFinish", "finishcanvas": "FinishPanel"}]},
            {"name": "FinishSummary", "components": [{"type": "FinishSummary", "finishcanvas": "FinishPanel",
                                                      "timeLabel": "FinishPanel/TimeLabel",
                                                      "nextButton": "FinishPanel/NextLevelButton",
                                                      "menuButton": "FinishPanel/OkButton"}]},
            {"name": "Escape", "components": [{"type": "escape"}]},
            {"name": "Advertising", "components": [{"type": "Advertising"}]}]


def hud_readouts(car):
    """The driver's figures: speed at the bottom, the level and the running task under the
    minimap, the engine's state under its buttons, and a hint in the middle when a press is
    refused."""
    def label(name, anchor, pos, size, text, font, colour=(1, 1, 1, 1), pivot=None, plate=True):
        parts = [{"type": "Text", "text": text, "fontSize": font, "color": list(colour), "outline": OUTLINE}]
        if plate:
            parts.insert(0, {"type": "Image", "sprite": "ui/white.png", "color": PLATE, "blocksPointer": False})
        return ui(name, anchor, pos, size, parts, pivot=pivot)
    return [
        label("SpeedLabel", [0.5, 0], [0, 55], [230, 80], "0 km/sa", 46),
        label("LevelLabel", [0, MINIMAP_BOTTOM], [38, -30], [231, 40], "Seviye", 32, pivot=[0, 0.5]),
        label("TaskLabel", [0, MINIMAP_BOTTOM], [38, -86], [400, 64], "", 24, (1.0, 0.93, 0.55, 1), pivot=[0, 0.5]),
        label("EngineLabel", [MINIMAP_RIGHT, 1], [250, -108], [300, 38], "Motor kapalı", 26),
        label("HintLabel", [0.5, 0.5], [0, 150], [720, 58], "", 38, (1.0, 0.85, 0.35, 1)),
        {"name": "Readout", "components": [
            {"type": "DrivingReadout", "araba": car, "speedLabel": "HudPanel/SpeedLabel",
             "levelLabel": "HudPanel/LevelLabel", "engineLabel": "HudPanel/EngineLabel",
             "hintLabel": "HudPanel/HintLabel", "wheel": "HudPanel/Controls"},
            {"type": "TaskReadout", "label": "HudPanel/TaskLabel"}]},
    ]


def with_loading_readout(ui_objects):
    """The HUD's task line also follows the vehicle's wheat loading (the shared farm's levels)."""
    hud = next(o for o in ui_objects if o.get("name") == "HudPanel")
    readout = next(o for o in hud["children"] if o.get("name") == "Readout")
    next(c for c in readout["components"] if c["type"] == "TaskReadout")["yukleme"] = "Vehicle"
    return ui_objects


def finish_summary_ui():
    """The finish panel's time, its menu button and the button that opens the next level."""
    return [
        ui("TimeLabel", [0.5, 0.5], [0, 30], [600, 60], [{"type": "Text", "text": "", "fontSize": 40}]),
        button("OkButton", [0.5, 0.5], [-140, -60], "Menü", [call("LevelFinish", "LevelFinish", "okey")]),
        button("NextLevelButton", [0.5, 0.5], [140, -60], "Sonraki seviye",
               [call("FinishSummary", "FinishSummary", "NextLevel")], sprite="ui/level_button.png"),
    ]


SETTINGS_PANEL = "prefabs/ui/SettingsPanel.json"
PERFORMANCE_OVERLAY = "prefabs/ui/PerformanceOverlay.json"


def settings_panel():
    """The settings panel of the menu and of the pause panel, an instance of its prefab."""
    return {"prefab": SETTINGS_PANEL, "name": "SettingsPanel"}


def settings_panel_prefab():
    """The prefab behind settings_panel(); its references are paths from its own root."""
    def op(name):
        return [call("", "SettingsMenu", name)]
    wide = (300, 70)
    return {"name": "SettingsPanel", "components": [
        {"type": "Panel", "sortOrder": 8},
        {"type": "SettingsMenu", "settingsPanel": "", "volumeLabel": "VolumeLabel",
         "muteLabel": "MuteButton/Label", "overlayLabel": "OverlayButton/Label",
         "schemeLabel": "ControlSchemeButton/Label", "tiltLabel": "TiltButton/Label", "tiltButton": "TiltButton",
         "besideTilt": "SettingsCloseButton",
         "fullscreenLabel": "FullscreenButton/Label", "qualityLabel": "QualityButton/Label",
         "effectsLabel": "EffectsButton/Label"}], "children": [
        # Opaque: nothing of the pause panel or the menu shows through the settings.
        shade([0.05, 0.08, 0.12, 1.0]), title("Ayarlar", y=260),
        button("VolumeDownButton", [0.5, 0.5], [-250, 160], "Ses -", op("VolumeDown"), size=(160, 70)),
        ui("VolumeLabel", [0.5, 0.5], [0, 160], [300, 70], [{"type": "Text", "text": "Ses", "fontSize": 32}]),
        button("VolumeUpButton", [0.5, 0.5], [250, 160], "Ses +", op("VolumeUp"), size=(160, 70)),
        button("MuteButton", [0.5, 0.5], [-170, 70], "Sessiz", op("ToggleMute"), size=wide),
        button("OverlayButton", [0.5, 0.5], [170, 70], "Performans", op("ToggleOverlay"), size=wide),
        button("FullscreenButton", [0.5, 0.5], [-170, -20], "Tam ekran", op("ToggleFullscreen"), size=wide),
        button("QualityButton", [0.5, 0.5], [170, -20], "Grafik", op("NextQuality"), size=wide),
        button("ControlSchemeButton", [0.5, 0.5], [-170, -110], "Kontrol", op("NextControlScheme"), size=wide),
        button("EffectsButton", [0.5, 0.5], [170, -110], "Gölgeler", op("ToggleEffects"), size=wide),
        # The tilt sensitivity, under the control scheme, only where there is a sensor; the close
        # button beside it moves to the middle of the row while it is hidden.
        button("TiltButton", [0.5, 0.5], [-170, -200], "Eğim", op("NextTiltSensitivity"), size=wide),
        button("SettingsCloseButton", [0.5, 0.5], [170, -200], "Kapat", op("Close"), sprite="ui/level_button.png",
               size=wide),
    ]}


def performance_overlay():
    """The frame-time figures, shown while the settings ask for them, an instance of its prefab."""
    return {"prefab": PERFORMANCE_OVERLAY, "name": "PerformanceOverlay"}


def performance_overlay_prefab():
    return {"name": "PerformanceOverlay", "components": [
        {"type": "Panel", "sortOrder": 20},
        {"type": "PerformanceOverlay", "label": "Figures"}], "children": [
        # Bottom right above the pedals in the driving scenes; the menu puts it in its top right corner.
        dict(ui("Figures", [1, 0], [-10, 262], [380, 44], [{"type": "Text", "text": "", "fontSize": 16}], pivot=[1, 0]),
             active=False)]}


def ui_prefabs(assets):
    assets.add(SETTINGS_PANEL, settings_panel_prefab())
    assets.add(PERFORMANCE_OVERLAY, performance_overlay_prefab())
