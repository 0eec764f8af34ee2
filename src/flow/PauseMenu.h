#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/ui/Panel.h"

namespace tarla {
// The pause of a drive: the HUD's pause button or the P key stops the game and shows the pause
// panel, whose buttons resume, restart the level, go to the menu or open the settings. A pause
// from elsewhere (the window losing focus) shows the panel too.
class PauseMenu : public Component {
public:
    Panel* pausePanel = nullptr;
    Panel* settingsPanel = nullptr;  // optional

    void created();
    void update();

    void Pause();
    void Resume();
    void Restart();
    void Menu();
    void Settings();

    static void describe(Describe<PauseMenu>& d) {
        d.field("pausePanel", &PauseMenu::pausePanel).required();
        d.field("settingsPanel", &PauseMenu::settingsPanel);
        d.op("Pause", &PauseMenu::Pause);
        d.op("Resume", &PauseMenu::Resume);
        d.op("Restart", &PauseMenu::Restart);
        d.op("Menu", &PauseMenu::Menu);
        d.op("Settings", &PauseMenu::Settings);
    }
};
}  // namespace tarla
