#pragma once
// A running engine over the test assets with the renderer as its render hook: scenes load
// through Engine::loadScene and draw through SceneRenderer, as in the game.
#include "EngineScope.h"
#include <memory>
#include <string>
#include "GlesTest.h"
#include "platform/gles/SceneRenderer.h"
#include "platform/runtime/Engine.h"
#include "shared/Camera.h"
#include "shared/Scene.h"

namespace tarla::test {
class SceneTest : public GlesTest, protected tarla::testing::EngineScope {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene of tests/platform/gles/assets/scenes; the test fails if it does not load.
    void load(const std::string& name);
    void frame();
    SceneObject& object(const std::string& path);
    template <class T> T& component(const std::string& path) {
        T* c = object(path).findComponent<T>();
        if (!c) throw std::runtime_error(path + " has no such component");
        return *c;
    }
    // The screen after the last frame, x and y from the bottom-left pixel.
    vec4 screen(int x, int y);
    vec4 screen(ivec2 p) { return screen(p.x, p.y); }
    // The pixel where a world point shows through a camera.
    static ivec2 seenAt(const Camera& camera, vec3 world);
    RenderTexture& texture(const std::string& path);

    static constexpr int size = 32;
    std::unique_ptr<gles::SceneRenderer> hook;  // before the engine, which tells it when its scene ends
    std::unique_ptr<Engine> engine;
};
}  // namespace tarla::test
