#include "shared/Scenes.h"
#include "shared/Log.h"
#include "shared/engine/EngineContext.h"

namespace tarla {
SceneRequests& sceneRequests() { return EngineContext::running().scenes; }
}  // namespace tarla

namespace tarla::Scenes {
void load(std::string_view name) {
    SceneRequests& r = sceneRequests();
    if (Checked listed = r.checkName ? r.checkName(name) : Checked(); !listed) {
        Log::error(listed.error().text());
        return;
    }
    r.loadPending = true;
    r.loadName = std::string(name);
    r.refusedName.clear();
}

void load(int buildIndex) {
    SceneRequests& r = sceneRequests();
    const std::string name = r.nameOfIndex ? r.nameOfIndex(buildIndex) : std::string();
    if (name.empty()) {
        Log::error("scene load refused: build index " + std::to_string(buildIndex) + " is not on the build list");
        return;
    }
    load(name);
}

const std::string& refusedName() { return sceneRequests().refusedName; }
const std::string& currentName() { return sceneRequests().activeName; }
int currentIndex() { return sceneRequests().activeIndex; }
}  // namespace tarla::Scenes

namespace tarla::App {
void quit() { sceneRequests().quit = true; }
}  // namespace tarla::App
