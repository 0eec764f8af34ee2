/*
 * Gives each test a headless GL context, a renderer over the source assets, a component registry
 * and an empty scene, then steps that scene with a clock the test controls. SetUp also publishes
 * the registry and resets the shared time state and log, so those globals start afresh. The first
 * frame() starts the scene, so a test builds and configures its objects before calling it. Flake
 * data lives in a GPU buffer, and flakes() copies it back for inspection.
 */
#include "ParticleFixture.h"
#include "platform/gles/AssetCache.h"
#include "platform/runtime/Engine.h"
#include "shared/Camera.h"
#include "shared/engine/LogBuffer.h"
#include "shared/engine/TimeState.h"
#include "shared/physics/PhysicsComponents.h"
#include "shared/render/RenderComponents.h"
#include "Collect.h"

namespace tarla::testing {
void ParticleFixture::SetUp() {
    std::string error;
    context = window::HeadlessGlContext::create(error);
    ASSERT_TRUE(context) << error;
    renderer = gles::Renderer::create(*context, gles::Renderer::Options{TARLA_SOURCE_ASSETS, {64, 64}}, error);
    ASSERT_TRUE(renderer) << error;
    auto defaults = gles::SceneRenderer::loadDefaults(renderer->assets());
    // A missing default is a non-fatal failure, so every one is reported and set-up still
    // finishes.
    for (const auto& m : defaults.missing) ADD_FAILURE() << m.what << ": " << m.error.text();
    hook = std::make_unique<gles::SceneRenderer>(*renderer, std::move(defaults));
    registerEngineComponents(registry);
    registerRenderComponents(registry);
    registerPhysicsComponents(registry);
    registerParticleComponents(registry);
    ComponentRegistry::setCurrent(&registry);
    scene = std::make_unique<Scene>("particles", 0);
    timeState() = TimeState{};
    Log::setEcho(false);
    Log::clear();
}

void ParticleFixture::TearDown() {
    // GoogleTest runs TearDown even after a failed ASSERT in SetUp, so the scene and renderer may
    // still be null here.
    if (scene) scene->destroy();
    scene.reset();
    ComponentRegistry::setCurrent(nullptr);
    Log::setEcho(true);
    if (renderer) {
        // Errors are collected after the scene is destroyed, so those raised by its teardown count
        // too, and before the renderer that holds them goes.
        std::string all;
        for (const auto& e : renderer->glErrors()) all += e + "\n";
        EXPECT_TRUE(all.empty()) << all;
    }
    // Released in reverse order of creation: the hook was built on the renderer, and the renderer
    // on the context.
    hook.reset();
    renderer.reset();
    context.reset();
}

SceneObject& ParticleFixture::object(const std::string& name, vec3 at, SceneObject* parent) {
    SceneObject& o = scene->createObject(name, parent);
    o.transform().localPosition = at;
    return o;
}

ParticleRendererGPU& ParticleFixture::system(vec3 at) {
    auto& s = add<ParticleRendererGPU>(object("Snow", at), "ParticleRendererGPU");
    s.updateParticles = &kernels();
    s.particleMaterial = &flakeMaterial();
    s.flakeQuads = &quadPass();
    return s;
}

void ParticleFixture::start() {
    if (!scene->started()) scene->start();
}

void ParticleFixture::frame(float dt) {
    start();
    // The clock moves before the callbacks run, so the first update already sees `dt` as its frame
    // time and the advanced game time.
    TimeState& t = timeState();
    t.frameTime = dt;
    t.gameTime += dt;
    t.frameNumber += 1;
    scene->runFirstFrames();
    scene->runUpdate();
}

void ParticleFixture::render() {
    hook->render(*scene, [&](Camera& camera) {
        scene->runAfterRender(camera.sceneObject());
        scene->runRenderObject();
    });
}

ComputeProgram& ParticleFixture::kernels() {
    DataError error;
    ComputeProgram* p = collect(renderer->assets().computeProgram("compute/snow_particles.json"), error);
    // The caller gets a reference, so a failed load has to throw; GoogleTest reports the exception
    // as a test failure with this text.
    if (!p) throw std::runtime_error(error.text());
    return *p;
}

ComputeProgram& ParticleFixture::quadPass() {
    DataError error;
    ComputeProgram* p = collect(renderer->assets().computeProgram("compute/flake_quads.json"), error);
    if (!p) throw std::runtime_error(error.text());
    return *p;
}

Material& ParticleFixture::material(const std::string& path) {
    DataError error;
    Material* m = collect(renderer->assets().material(path), error);
    if (!m) throw std::runtime_error(error.text());
    return *m;
}

Material& ParticleFixture::flakeMaterial() { return material("materials/particles/snow_flake.json"); }

std::vector<Particle> ParticleFixture::flakes(const ParticleRendererGPU& s) {
    // Sized to the system's flake count before the read, so index i is flake i.
    std::vector<Particle> out(static_cast<size_t>(s.GetCount()));
    s.particleBuffer()->readBack(out);
    return out;
}

std::vector<std::string> ParticleFixture::logLines() const {
    std::vector<std::string> out;
    for (const Log::Line& l : Log::lines()) out.push_back(l.text);
    return out;
}
}  // namespace tarla::testing
