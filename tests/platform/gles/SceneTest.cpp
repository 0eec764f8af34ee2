/*
 * Runs a whole engine for each test, draws its frames through the scene renderer and reads the
 * results back as pixels. Setup goes from the graphics base to the engine, its component types and
 * asset loaders, then the render hook, and only then engine init. Tests then load a scene, step
 * frames and look things up; a failed lookup throws.
 */
#include "SceneTest.h"
#include "platform/gles/RenderAssetLoaders.h"
#include "shared/render/RenderComponents.h"
#include "Collect.h"

namespace tarla::test {
void SceneTest::SetUp() {
    GlesTest::SetUp();
    // A fatal failure in the base only returns from the base, so it has to be checked here.
    if (HasFatalFailure()) return;
    EngineConfig config;
    config.assetsRoot = TARLA_GLES_TEST_ASSETS;
    config.windowSize = {size, size};
    engine = std::make_unique<Engine>(config);
    registerRenderComponents(engine->registry());
    gles::installRenderAssetLoaders(engine->assets(), renderer->assets());
    // The sky, the default material and the font are the game's own.
    auto defaults = gles::SceneRenderer::loadDefaults(gameAssets());
    for (const auto& m : defaults.missing) ADD_FAILURE() << m.what << ": " << m.error.text();
    hook = std::make_unique<gles::SceneRenderer>(*renderer, std::move(defaults));
    engine->setRenderer(hook.get());
    DataErrors errors;
    ASSERT_TRUE(collect(engine->init(), errors));
}

void SceneTest::TearDown() {
    // Reset by hand, since as members both would outlive the base teardown, and the hook was built
    // on its renderer.
    engine.reset();
    hook.reset();
    // Teardown also runs after a setup that stopped early, when there may be no renderer.
    if (renderer) renderer->assets().setTextureSource(nullptr);
    GlesTest::TearDown();
}

void SceneTest::load(const std::string& name) {
    DataErrors errors;
    bool loaded = collect(engine->loadScene(name), errors);
    std::string all;
    for (const DataError& e : errors) all += e.text() + "\n";
    ASSERT_TRUE(loaded) << all;
}

void SceneTest::frame() { engine->frame(1.0f / 60.0f, 1.0f / 60.0f); }

SceneObject& SceneTest::object(const std::string& path) {
    SceneObject* o = engine->scene()->find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

vec4 SceneTest::screen(int x, int y) { return pixel(*renderer->device().screenFrame(), x, y); }

ivec2 SceneTest::seenAt(const Camera& camera, vec3 world) {
    vec3 p = camera.worldToScreen(world);
    return ivec2(static_cast<int>(p.x), static_cast<int>(p.y));
}

RenderTexture& SceneTest::texture(const std::string& path) {
    std::string error;
    auto* t = dynamic_cast<RenderTexture*>(collect(engine->assets().get(AssetKind::Texture, path), error));
    if (!t) throw std::runtime_error(path + ": " + error);
    return *t;
}
}  // namespace tarla::test
