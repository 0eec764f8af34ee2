/*
 * Builds a snow scene for a test, steps it one frame at a time and reads its state texels back.
 * SetUp puts the component registry and the physics world into global slots, and TearDown takes
 * them out again before the next test. A test with snow calls buildSnow, adds its own objects,
 * calls start and then frame as often as it needs. buildSnow also records the setup and the snow
 * camera that stateTexelUnder and stateAt depend on.
 */
#include "SnowScene.h"
#include "platform/runtime/Engine.h"
#include "platform/physics/PhysicsSettingsFile.h"
#include "shared/Camera.h"
#include "shared/engine/LogBuffer.h"
#include "shared/engine/TimeState.h"
#include "shared/physics/MeshCollider.h"
#include "shared/physics/Physics.h"
#include "shared/physics/PhysicsComponents.h"
#include "shared/physics/PhysicsServer.h"
#include "shared/render/FormatSupport.h"
#include "shared/render/PrimitiveMesh.h"
#include "shared/render/RenderComponents.h"
#include "snow/SnowComponents.h"
#include "snow/SnowTargetFormat.h"
#include "Collect.h"

namespace tarla::test {
void SnowScene::SetUp() {
    GlesTest::SetUp();
    // A fatal assertion in the base class only returns from the base SetUp, so this check is what
    // stops a missing context from being dereferenced below.
    if (HasFatalFailure()) return;
    // A screen big enough for the pointer painter's 256 x 256 overlay.
    std::string error;
    // Released first because the assignment below would otherwise destroy the old renderer only
    // after the new one had been created on the same context.
    renderer.reset();
    renderer = gles::Renderer::create(*context, gles::Renderer::Options{TARLA_GLES_TEST_ASSETS, {320, 320}}, error);
    ASSERT_TRUE(renderer) << error;
    PhysicsSettings settings;
    DataErrors errors;
    ASSERT_TRUE(collect(loadPhysicsSettings(TARLA_SOURCE_ASSETS), settings, errors));
    Physics::setSettings(settings);
    registerEngineComponents(registry);
    registerRenderComponents(registry);
    registerPhysicsComponents(registry);
    registerSnowComponents(registry);
    ComponentRegistry::setCurrent(&registry);
    world = std::make_unique<BulletWorld>();
    installPhysicsServer(world.get());
    auto defaults = gles::SceneRenderer::loadDefaults(gameAssets());
    // Non-fatal, so one run lists each missing default; the loop has to come before defaults is
    // moved from.
    for (const auto& m : defaults.missing) ADD_FAILURE() << m.what << ": " << m.error.text();
    hook = std::make_unique<gles::SceneRenderer>(*renderer, std::move(defaults));
    scene = std::make_unique<Scene>("snow test", 0);
    world->sceneChanged(scene.get());
    hook->sceneChanged(scene.get());
    timeState() = TimeState{};
    Log::setEcho(false);
    Log::clear();
}

void SnowScene::TearDown() {
    // GoogleTest calls TearDown even when SetUp stopped at a fatal failure, so scene, world and
    // hook may each still be null here.
    if (scene) {
        scene->destroy();
        if (world) world->sceneChanged(nullptr);
        if (hook) hook->sceneChanged(nullptr);
        scene.reset();
    }
    // The global server pointer is cleared before the world it points to is destroyed.
    installPhysicsServer(nullptr);
    world.reset();
    hook.reset();
    ComponentRegistry::setCurrent(nullptr);
    render::clearFormatLimits();
    resetSnowFormatLog();
    Log::setEcho(true);
    GlesTest::TearDown();
}

SceneObject& SnowScene::object(const std::string& name, vec3 position, SceneObject* parent) {
    SceneObject& o = scene->createObject(name, parent);
    o.transform().localPosition = position;
    return o;
}

Material& SnowScene::gameMaterial(const std::string& path) {
    DataError error;
    Material* m = collect(gameAssets().material(path), error);
    if (!m) throw std::runtime_error(error.text());
    return *m;
}

Shader& SnowScene::gameShader(const std::string& path) {
    DataError error;
    Shader* s = collect(gameAssets().shader(path), error);
    if (!s) throw std::runtime_error(error.text());
    return *s;
}

TerrainCamera& SnowScene::buildSnow(const SnowSetup& s) {
    setup = s;
    // Components run in the order of their objects: the floor and its collider before or after
    // the snow camera.
    SceneObject* camObject = s.cameraFirst ? &object("SnowCamera") : nullptr;
    floor = &object("Floor", s.at);
    auto& r = add<MeshRenderer>(*floor);
    r.primitive = PrimitiveShape::Plane;
    r.size = vec3(s.plane, 1.0f, s.plane);
    r.segments = s.segments;
    r.castShadows = false;
    r.materials = {&gameMaterial("materials/snow/surface.json")};
    auto& mc = add<MeshCollider>(*floor);
    mc.meshFromRenderer = true;
    mc.layer = Physics::layerIndex("Ground");

    if (!camObject) camObject = &object("SnowCamera");
    if (s.cameraOnObject) {
        auto& cam = add<Camera>(*camObject);
        cam.depth = -100.0f;
    }
    snow = &add<TerrainCamera>(*camObject);
    snow->snowReceiveMat = &gameMaterial("materials/snow/receive.json");
    snow->showDepthShader = &gameShader("shaders/snow/depth.json");
    snow->floorObj = floor;
    snow->initHeight = const_cast<Texture*>(renderer->device().builtinTexture("white"));
    snow->tillingInit = 1.0f;
    // Equal limits give a level fill; a test that wants relief sets initMin and initMax apart
    // before start.
    snow->initMin = s.initial;
    snow->initMax = s.initial;
    snow->tillingInitMat = &gameMaterial("materials/snow/rescale.json");
    snow->snowThickness = s.thickness;
    snow->snowFarPlane = 10.0f;
    snow->planeSize = vec2(s.plane, s.plane);
    snow->renderTextureSize = s.texels;
    snow->snowSmoothMultiplier = s.smooth;
    snow->useParticle = s.useParticle;
    if (s.collider) {
        auto& deform = add<TerrainDeformCollider>(*floor);
        DataError error;
        deform._vertCompute = collect(gameAssets().computeProgram("compute/snow_collider.json"), error);
        if (!deform._vertCompute) throw std::runtime_error(error.text());
        deform.snowController = snow;
        snow->snowCollider = &deform;
    }
    return *snow;
}

SceneObject& SnowScene::pressBox(const std::string& name, vec3 centre, float bottom, vec3 size) {
    // Only x and z of centre are used. With bottom 0.1 and a height of 0.3 the box's centre lands
    // at y = 0.25.
    SceneObject& o = object(name, vec3(centre.x, bottom + size.y * 0.5f, centre.z));
    auto& r = add<MeshRenderer>(o);
    r.primitive = PrimitiveShape::Box;
    r.size = size;
    r.castShadows = false;
    r.materials = {&gameMaterial("materials/snow/press.json")};
    return o;
}

void SnowScene::start() { scene->start(); }

void SnowScene::frame() {
    TimeState& t = timeState();
    // A fixed step, the same as the one given to world->step, ties game time to the frame count
    // and not to the clock: 50 frames make one second.
    t.frameTime = 0.02f;
    t.gameTime += 0.02f;
    t.frameNumber += 1;
    scene->runFirstFrames();
    scene->runPhysicsStep();
    world->step(*scene, 0.02f);
    scene->runUpdate();
    scene->runAfterUpdate();
    hook->render(*scene, [&](Camera& c) { scene->runAfterRender(c.sceneObject()); });
    scene->runGui();
    hook->present();
    ++frameCount;
}

ivec2 SnowScene::stateTexelUnder(vec3 world) const {
    // Holds for a floor centred on the world origin. With plane 8 and 64 texels, x = 0.8 and z =
    // -0.6 give uv (0.6, 0.575), state (0.4, 0.425) and texel (25, 27). Nothing is clamped: x = -4
    // gives column 64, one past the last.
    const vec2 uv(0.5f + world.x / setup.plane, 0.5f - world.z / setup.plane);
    const vec2 state = vec2(1.0f) - uv;
    return ivec2(glm::floor(state * float(setup.texels)));
}

vec4 SnowScene::stateAt(vec3 world) {
    const ivec2 t = stateTexelUnder(world);
    return pixel(*snow->currentState(), t.x, t.y);
}
}  // namespace tarla::test
