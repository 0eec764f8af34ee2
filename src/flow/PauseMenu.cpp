#include "flow/PauseMenu.h"
#include "shared/Game.h"
#include "shared/Input.h"
#include "shared/SceneManager.h"

namespace tarla {
void PauseMenu::created() { pausePanel->enabled = Game::isPaused(); }

void PauseMenu::update() {
    if (Input::GetKeyDown(Key::P)) {
        if (Game::isPaused()) Resume();
        else Pause();
    }
    // The panel follows the pause, whoever paused.
    pausePanel->enabled = Game::isPaused();
    if (!pausePanel->enabled && settingsPanel) settingsPanel->enabled = false;
}

void PauseMenu::Pause() {
    Game::SetPaused(true);
    pausePanel->enabled = true;
}

void PauseMenu::Resume() {
    Game::SetPaused(false);
    pausePanel->enabled = false;
    if (settingsPanel) settingsPanel->enabled = false;
}

// A scene load ends the pause by itself.
void PauseMenu::Restart() { SceneManager::LoadScene(SceneManager::activeSceneBuildIndex()); }
void PauseMenu::Menu() { SceneManager::LoadScene("menu"); }

void PauseMenu::Settings() {
    if (settingsPanel) settingsPanel->enabled = true;
}
}  // namespace tarla
