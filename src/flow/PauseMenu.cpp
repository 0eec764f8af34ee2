/*
 * Turns the P key and the panel's buttons into calls on Game and Scenes. The pause state itself
 * lives in Game; update copies it to the panel each time it runs.
 */
#include "flow/PauseMenu.h"
#include "shared/Game.h"
#include "shared/Input.h"
#include "shared/Scenes.h"

namespace tarla {
void PauseMenu::created() { pausePanel->enabled = Game::isPaused(); }

void PauseMenu::update() {
    if (Input::keyPressed(Key::P)) {
        if (Game::isPaused()) Resume();
        else Pause();
    }
    // The panel follows the pause, whoever paused.
    pausePanel->enabled = Game::isPaused();
    // Resume closes the settings itself; this covers a pause that was ended elsewhere.
    if (!pausePanel->enabled && settingsPanel) settingsPanel->enabled = false;
}

void PauseMenu::Pause() {
    Game::setPaused(true);
    pausePanel->enabled = true;
}

void PauseMenu::Resume() {
    Game::setPaused(false);
    pausePanel->enabled = false;
    if (settingsPanel) settingsPanel->enabled = false;
}

// A scene load ends the pause by itself.
void PauseMenu::Restart() { Scenes::load(Scenes::currentIndex()); }
void PauseMenu::Menu() { Scenes::load("menu"); }

void PauseMenu::Settings() {
    if (settingsPanel) settingsPanel->enabled = true;
}
}  // namespace tarla
