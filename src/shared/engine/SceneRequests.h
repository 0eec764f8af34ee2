#pragma once
#include <functional>
#include <string>
#include "shared/DataResult.h"

namespace tarla {
// Scene loads and quit asked for during a frame; the runtime carries them out at its end.
struct SceneRequests {
    bool loadPending = false;
    std::string loadName;
    bool quit = false;
    std::string refusedName;  // the last load that was refused, until the next request
    std::string lockedName;   // the last scene the game would not open for the player, and why,
    std::string lockedWhy;    // until the next request
    std::string activeName;
    int activeIndex = -1;
    // Set by the runtime: turns a build index into a name and checks a name against the build
    // list, refusing with the reason.
    std::function<Checked(std::string_view name)> checkName;
    std::function<std::string(int index)> nameOfIndex;
};
SceneRequests& sceneRequests();
}  // namespace tarla
