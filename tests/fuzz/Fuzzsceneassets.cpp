// A scene file built over the shipped assets with every asset it names read by the renderer's own
// loaders on a headless GLES device (the game's way of loading them when it draws): shaders and
// compute programs compiled and checked against the device, materials bound to their programs,
// textures, meshes and fonts read. Nothing is drawn. Assets are kept across inputs as the game
// keeps them across scenes, so each new path an input names is loaded once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include "FuzzSetup.h"
#include "app/GameComponents.h"
#include "platform/gles/RenderAssetLoaders.h"
#include "platform/gles/Renderer.h"
#include "platform/runtime/Engine.h"
#include "platform/window/HeadlessGlContext.h"
#include "shared/Scene.h"

namespace {
// Made once and kept to the end of the process: the engine loads through the renderer's cache.
tarla::window::HeadlessGlContext* context = nullptr;
tarla::gles::Renderer* renderer = nullptr;
tarla::Engine* engine = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    std::string error;
    context = tarla::window::HeadlessGlContext::create({.debug = false}, error).release();
    if (!context) {
        std::fprintf(stderr, "fuzz_sceneassets: no headless GLES 3.1 context: %s\n", error.c_str());
        std::exit(1);
    }
    tarla::gles::Renderer::Options options;
    options.assetsRoot = TARLA_SOURCE_ASSETS;
    renderer = tarla::gles::Renderer::create(*context, options, error).release();
    if (!renderer) {
        std::fprintf(stderr, "fuzz_sceneassets: no renderer: %s\n", error.c_str());
        std::exit(1);
    }
    tarla::EngineConfig config;
    config.assetsRoot = TARLA_SOURCE_ASSETS;
    engine = new tarla::Engine(config);
    tarla::registerGameComponents(*engine);
    tarla::gles::installRenderAssetLoaders(engine->assets(), renderer->assets());
    (void)engine->init();
    tarla::fuzz::forgetLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto scene = engine->loader().loadText(text, "scenes/fuzz.json", "fuzz", -1);
    if (scene) scene.value()->destroy();
    tarla::fuzz::forgetLog();
    return 0;
}
