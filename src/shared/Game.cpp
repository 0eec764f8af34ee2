/*
 * Reads and writes the pause flag held in the running EngineContext.
 */
#include "shared/Game.h"
#include "shared/engine/EngineContext.h"

namespace tarla::Game {
void setPaused(bool value) { EngineContext::running().paused = value; }
bool isPaused() { return EngineContext::running().paused; }
}  // namespace tarla::Game
