#pragma once

// The game as a whole, as game code sees it.
namespace tarla::Game {
// Paused: game time stands still (Time::frameTime() is 0), physics does not step and timed
// sequences wait; update() and afterUpdate() still run, so menus keep working. Loading a scene
// always ends a pause.
void setPaused(bool paused);
bool isPaused();
}  // namespace tarla::Game
