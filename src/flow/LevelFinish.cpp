/*
 * Hides the finish panel at creation; okey loads the menu.
 */
#include "flow/LevelFinish.h"
#include "shared/Scenes.h"

namespace tarla {
void LevelFinish::created() { finishcanvas->enabled = false; }
void LevelFinish::okey() { Scenes::load("menu"); }
}  // namespace tarla
