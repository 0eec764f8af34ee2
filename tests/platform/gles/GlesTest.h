#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "platform/gles/AssetCache.h"
#include "platform/gles/Renderer.h"
#include "platform/window/HeadlessGlContext.h"
#include "shared/render/ComputeProgram.h"
#include "shared/render/Material.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Shader.h"

namespace tarla::test {
// A headless renderer per test over the test assets; a test fails on any GL error it caused.
class GlesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    gles::AssetCache& assets() { return renderer->assets(); }
    // The engine's own assets (assets/ of the source tree), loaded through a second cache.
    gles::AssetCache& gameAssets();
    Shader& shader(const std::string& path);
    ComputeProgram& compute(const std::string& path);
    Material& material(const std::string& path);

    // A render texture's pixels, bottom row first.
    static std::vector<vec4> pixels(const RenderTexture& texture);
    static vec4 pixel(const RenderTexture& texture, int x, int y);

    std::unique_ptr<window::HeadlessGlContext> context;
    std::unique_ptr<gles::Renderer> renderer;
    std::unique_ptr<gles::AssetCache> game;
};

// Colours compared channel by channel within 1/255 (8-bit targets round).
::testing::AssertionResult near(vec4 actual, vec4 expected, float tolerance = 1.5f / 255.0f);
}  // namespace tarla::test
