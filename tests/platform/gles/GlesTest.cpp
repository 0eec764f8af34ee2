/*
 * Sets up and takes down the headless context and renderer round each test, and gives tests short
 * ways to load assets and read pixels. Loading turns a failure into an exception, so callers can
 * use the returned references at once. TearDown fails the test if the renderer recorded GL errors.
 */
#include "GlesTest.h"
#include <cmath>
#include <sstream>
#include "Collect.h"

namespace tarla::test {
void GlesTest::SetUp() {
    std::string error;
    context = window::HeadlessGlContext::create(error);
    ASSERT_TRUE(context) << error;
    renderer = gles::Renderer::create(*context, gles::Renderer::Options{TARLA_GLES_TEST_ASSETS, {32, 32}}, error);
    ASSERT_TRUE(renderer) << error;
}

void GlesTest::TearDown() {
    // Null when SetUp failed or a test dropped its renderer.
    if (!renderer) return;
    const auto& errors = renderer->glErrors();
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    EXPECT_TRUE(errors.empty()) << all;
    // Users go before what they use: the cache needs the renderer's device, and the renderer needs
    // the context.
    game.reset();
    renderer.reset();
    context.reset();
}

gles::AssetCache& GlesTest::gameAssets() {
    // Made on first use, so most tests do not pay for it.
    if (!game) game = std::make_unique<gles::AssetCache>(TARLA_SOURCE_ASSETS, renderer->device());
    return *game;
}

Shader& GlesTest::shader(const std::string& path) {
    DataError error;
    Shader* s = collect(assets().shader(path), error);
    if (!s) throw std::runtime_error(error.text());
    return *s;
}

ComputeProgram& GlesTest::compute(const std::string& path) {
    DataError error;
    ComputeProgram* p = collect(assets().computeProgram(path), error);
    if (!p) throw std::runtime_error(error.text());
    return *p;
}

Material& GlesTest::material(const std::string& path) {
    DataError error;
    Material* m = collect(assets().material(path), error);
    if (!m) throw std::runtime_error(error.text());
    return *m;
}

std::vector<vec4> GlesTest::pixels(const RenderTexture& texture) {
    std::vector<vec4> out;
    EXPECT_TRUE(texture.readPixels(out));
    return out;
}

vec4 GlesTest::pixel(const RenderTexture& texture, int x, int y) {
    auto all = pixels(texture);
    // Rows follow each other from the bottom; at() throws for an index past the last pixel.
    return all.at(static_cast<size_t>(y) * static_cast<size_t>(texture.width()) + static_cast<size_t>(x));
}

::testing::AssertionResult near(vec4 actual, vec4 expected, float tolerance) {
    for (int c = 0; c < 4; ++c) {
        // Written as a negated comparison so that a NaN channel counts as different.
        if (!(std::fabs(actual[c] - expected[c]) <= tolerance)) {
            std::ostringstream s;
            s << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") is not ("
              << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
            return ::testing::AssertionFailure() << s.str();
        }
    }
    return ::testing::AssertionSuccess();
}
}  // namespace tarla::test
