/*
 * Sets up a throwaway engine around one call to checkScenes, which gives the exit code. Unless
 * rendering is turned off, a headless context and a renderer come first, and the renderer's asset
 * loaders are installed in the engine before the check. Faults in the renderer's default assets
 * are gathered beforehand and handed over with the rest. Teardown runs the other way: engine,
 * renderer, context.
 */
#include "app/CheckAssets.h"
#include <filesystem>
#include <iostream>
#include <memory>
#include "app/GameComponents.h"
#include "platform/gles/RenderAssetLoaders.h"
#include "platform/gles/Renderer.h"
#include "platform/gles/SceneRenderer.h"
#include "platform/runtime/CheckScenes.h"
#include "platform/runtime/Engine.h"
#include "platform/window/HeadlessGlContext.h"
#include "shared/Log.h"

namespace tarla {
int runCheckScenes(const Options& o, const std::string& assetsRoot) {
    // Declared outside the engine's block so both outlive it, and context before renderer so that
    // an early return also destroys the renderer first.
    std::unique_ptr<window::HeadlessGlContext> context;
    std::unique_ptr<gles::Renderer> renderer;
    if (!o.noRender) {
        std::string error;
        context = window::HeadlessGlContext::create(window::HeadlessGlContext::Options{false}, error);
        if (context) {
            gles::Renderer::Options options;
            options.assetsRoot = assetsRoot;
            renderer = gles::Renderer::create(*context, options, error);
        }
        // Catches both failures: with no context the renderer was never created and is still null.
        if (!renderer) {
            std::cerr << "tarla check-scenes: no OpenGL ES device to compile the shaders on (" << error
                      << "); `tarla check-scenes --no-render` checks everything else\n";
            return 1;
        }
        renderer->device().log = [](const std::string& text) { Log::error("renderer: " + text); };
    }
    int code = 0;
    {
        EngineConfig config;
        config.assetsRoot = assetsRoot;
        Engine engine(config);
        // A failure here doesn't stop the run, so the scenes are still checked; it is applied to
        // the exit code at the end.
        const bool settingsRead = registerGameComponents(engine);
        DataErrors earlier;
        if (renderer) {
            gles::installRenderAssetLoaders(engine.assets(), renderer->assets());
            // What every frame draws with besides the scenes' own assets. A run goes on without
            // one it cannot find (a small test tree has none); one that is there must load.
            for (const auto& m : gles::SceneRenderer::loadDefaults(renderer->assets()).missing) {
                // With an error code, exists() returns false instead of throwing, so a path that
                // can't be queried ends up as a note.
                std::error_code ec;
                if (std::filesystem::exists(std::filesystem::path(assetsRoot) / m.error.file, ec)) earlier.push_back(m.error);
                else std::cout << "note: " << m.error.file << " is not in this assets folder: the game runs with " << m.what << "\n";
            }
        }
        CheckScenesReport report;
        report.compiled = renderer != nullptr;
        code = checkScenes(engine, std::move(earlier), report, std::cout, std::cerr);
        // Can only worsen the result: a 0 from checkScenes becomes 1.
        if (!settingsRead) code = 1;
    }
    // The engine's asset library, which held textures of the renderer's cache, is gone.
    if (renderer) renderer->assets().setTextureSource(nullptr);
    renderer.reset();
    context.reset();
    return code;
}
}  // namespace tarla
