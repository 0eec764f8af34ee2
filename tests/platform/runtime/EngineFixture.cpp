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
    engine_.reset();
    resetJournal();
    Log::clear();
}

Engine& EngineTest::start(const std::string& sceneName, EngineConfig config) {
    engine_.reset();
    if (config.assetsRoot.empty()) config.assetsRoot = testData("runtime/assets");
    engine_ = std::make_unique<Engine>(config);
    registerTestComponents(engine_->registry());
    DataErrors errors;
    std::string text;
    if (!collect(engine_->init(), errors) || !collect(engine_->loadScene(sceneName), errors)) {
        for (auto& e : errors) text += e.text() + "\n";
        throw std::runtime_error("cannot start " + sceneName + ":\n" + text);
    }
    return *engine_;
}

void EngineTest::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine_->frame(dt, dt);
}

SceneObject& EngineTest::object(const std::string& path) {
    SceneObject* o = engine_->scene()->find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

int EngineTest::errorLines(const std::string& part) const {
    int n = 0;
    for (const Log::Line& l : Log::lines()) n += l.level == Log::Level::Error && l.text.find(part) != std::string::npos;
    return n;
}

std::string EngineTest::logText() const {
    std::string s;
    for (const Log::Line& l : Log::lines()) s += std::string(Log::levelName(l.level)) + ": " + l.text + "\n";
    return s;
}
}  // namespace tarla::testing
