#pragma once
// A particle system in a scene built in code, on a real headless renderer over the game's own
// assets (the flake kernels, shaders and materials). Frames run the first-frame and update
// moments; render() draws the cameras through the game's scene renderer.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "EngineScope.h"
#include "particles/ParticleComponents.h"
#include "particles/ParticleRendererGPU.h"
#include "platform/gles/Renderer.h"
#include "platform/gles/SceneRenderer.h"
#include "platform/window/HeadlessGlContext.h"
#include "shared/Describe.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"

namespace tarla::testing {
class ParticleFixture : public ::testing::Test, protected EngineScope {
protected:
    void SetUp() override;
    void TearDown() override;

    SceneObject& object(const std::string& name, vec3 at = vec3(0.0f), SceneObject* parent = nullptr);
    // A system on its own object with the game's kernels and flake material; not started yet.
    ParticleRendererGPU& system(vec3 at = vec3(0.0f));
    // Starts the scene (created() everywhere) if it has not started.
    void start();
    // One frame of `dt` seconds: first frames, then updates.
    void frame(float dt = 1.0f / 60.0f);
    // Every camera of the scene, with the after-camera moments, as the runtime draws a frame.
    void render();

    ComputeProgram& kernels();
    // The pass that makes the flakes in view into quads for their draw.
    ComputeProgram& quadPass();
    Material& flakeMaterial();
    Material& material(const std::string& path);
    std::vector<Particle> flakes(const ParticleRendererGPU& s);
    // The log lines since the start of the test, info level and error level alike.
    std::vector<std::string> logLines() const;
    int liveGpuObjects() const { return renderer->liveGlObjects(); }

    std::unique_ptr<window::HeadlessGlContext> context;
    std::unique_ptr<gles::Renderer> renderer;
    std::unique_ptr<gles::SceneRenderer> hook;
    std::unique_ptr<Scene> scene;
};

// Counts flakes that pass a test.
template <class Pred> int countFlakes(const std::vector<Particle>& all, Pred pred) {
    int n = 0;
    for (const Particle& p : all) n += pred(p) ? 1 : 0;
    return n;
}
}  // namespace tarla::testing
