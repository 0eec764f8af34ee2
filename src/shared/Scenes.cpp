/*
 * Records scene loads, locked-scene refusals and quitting in the running engine context's
 * SceneRequests, and reads the results back from there. Both load functions end in the same name
 * check, and a refused name leaves an earlier pending request untouched.
 */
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
    // An accepted request wipes the refused and locked answers, so what is read afterwards belongs
    // to this load.
    r.refusedName.clear();
    r.lockedName.clear();
    r.lockedWhy.clear();
}

// Stores only the name and the reason; a pending load is neither set nor cancelled.
void refuseLocked(std::string_view name, std::string_view why) {
    SceneRequests& r = sceneRequests();
    r.lockedName = std::string(name);
    r.lockedWhy = std::string(why);
}

void load(int buildIndex) {
    SceneRequests& r = sceneRequests();
    const std::string name = r.nameOfIndex ? r.nameOfIndex(buildIndex) : std::string();
    // An empty name marks an index off the list, which is also the result when nameOfIndex is not
    // set.
    if (name.empty()) {
        Log::error("scene load refused: build index " + std::to_string(buildIndex) + " is not on the build list");
        return;
    }
    load(name);
}

const std::string& refusedName() { return sceneRequests().refusedName; }
const std::string& lockedName() { return sceneRequests().lockedName; }
const std::string& lockedWhy() { return sceneRequests().lockedWhy; }
const std::string& currentName() { return sceneRequests().activeName; }
int currentIndex() { return sceneRequests().activeIndex; }
}  // namespace tarla::Scenes

namespace tarla::App {
void quit() { sceneRequests().quit = true; }
}  // namespace tarla::App
