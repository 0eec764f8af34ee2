#pragma once
#include <functional>
#include <string>

namespace tarla {
// Scene loads and quit asked for during a frame; the runtime carries them out at its end.
struct SceneRequests {
    bool loadPending = false;
    std::string loadName;
    bool quit = false;
    std::string refusedName;  // the last load that was refused, until the next request
    std::string activeName;
    int activeIndex = -1;
    // Set by the runtime: turns a build index into a name and checks a name against the build
    // list; on refusal it fills the message.
    std::function<bool(std::string_view name, std::string& error)> checkName;
    std::function<std::string(int index)> nameOfIndex;
};
SceneRequests& sceneRequests();
}  // namespace tarla
