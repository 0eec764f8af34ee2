/*
 * Turns scene load and quit calls into fields of one shared SceneRequests, without loading or
 * quitting here. Loading by index first becomes a name and then goes through the same check as
 * loading by name.
 */
#include "shared/SceneManager.h"
#include "shared/Log.h"
#include "shared/engine/SceneRequests.h"

namespace tarla {
SceneRequests& sceneRequests() {
    static SceneRequests requests;
    return requests;
}
}  // namespace tarla

namespace tarla::SceneManager {
void LoadScene(std::string_view name) {
    SceneRequests& r = sceneRequests();
    std::string error;
    // With no checkName installed, any name is accepted.
    if (r.checkName && !r.checkName(name, error)) {
        Log::error(error);
        return;
    }
    // A second accepted call before the request is taken up replaces the name, so the last one
    // wins.
    r.loadPending = true;
    r.loadName = std::string(name);
    r.refusedName.clear();
}

void LoadScene(int buildIndex) {
    SceneRequests& r = sceneRequests();
    // An empty name means the index is unknown; without nameOfIndex every index is refused.
    const std::string name = r.nameOfIndex ? r.nameOfIndex(buildIndex) : std::string();
    if (name.empty()) {
        Log::error("scene load refused: build index " + std::to_string(buildIndex) + " is not on the build list");
        return;
    }
    LoadScene(name);
}

const std::string& refusedSceneName() { return sceneRequests().refusedName; }
const std::string& activeSceneName() { return sceneRequests().activeName; }
int activeSceneBuildIndex() { return sceneRequests().activeIndex; }
}  // namespace tarla::SceneManager

namespace tarla::Application {
void Quit() { sceneRequests().quit = true; }
}  // namespace tarla::Application
