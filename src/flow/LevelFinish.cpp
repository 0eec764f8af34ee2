#include "flow/LevelFinish.h"
#include "shared/SceneManager.h"

namespace tarla {
void LevelFinish::created() { finishcanvas->enabled = false; }
void LevelFinish::okey() { SceneManager::LoadScene("menu"); }
}  // namespace tarla
