#include "EngineFixture.h"
#include "TestData.h"
#include "shared/Camera.h"
#include "shared/Log.h"
#include "shared/engine/LogBuffer.h"
#include "Collect.h"

namespace tarla::testing {
void JournalRenderer::render(Scene&, const std::function<void(Camera&)>& afterCamera) {
    journal().push_back("render.cameras");
    for (Camera* c : Camera::all())
        if (c->isLive()) afterCamera(*c);
}

void EngineTest::SetUp() {
    Log::setEcho(false);
    Log::clear();
    resetJournal();
}

void EngineTest::TearDown() {
    // The hook may hold on to the test's locals, which are gone by now; the scene's end runs without it.
    resetJournal();
    stop();
    // Ending the scene writes to the journal too, so it is emptied a second time.
    resetJournal();
    Log::clear();
}

Engine& EngineTest::start(const std::string& sceneName, EngineConfig config) {
    if (config.assetsRoot.empty()) config.assetsRoot = testData("runtime/assets");
    return EngineRig::start(sceneName, config, [](Engine& e) { registerTestComponents(e.registry()); });
}

int EngineTest::errorLines(const std::string& part) const {
    int n = 0;
    // The whole && expression is added as 0 or 1, so a message logged twice counts as two.
    for (const Log::Line& l : Log::lines()) n += l.level == Log::Level::Error && l.text.find(part) != std::string::npos;
    return n;
}

std::string EngineTest::logText() const {
    std::string s;
    for (const Log::Line& l : Log::lines()) s += std::string(Log::levelName(l.level)) + ": " + l.text + "\n";
    return s;
}
}  // namespace tarla::testing
