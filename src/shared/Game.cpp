#include "shared/Game.h"

namespace tarla::Game {
namespace {
bool paused = false;
}
void setPaused(bool value) { paused = value; }
bool isPaused() { return paused; }
}  // namespace tarla::Game
