/*
 * Draws small scenes with the game's own materials into offscreen targets and judges the look from
 * pixels read back. A drawing test fills in a Lighting, calls apply(), binds and clears a target
 * through begin(), draws, then samples chosen pixels. That order matters: the tests call apply()
 * again after changing the Lighting and before the next draw. Most checks compare two places in
 * one picture or allow a small tolerance, so materials can be retuned a little without breaking
 * them. Pixel rows count upwards from the bottom of the target.
 */
#include <cmath>
#include <filesystem>
#include "GlesTest.h"
#include "TestMeshes.h"
#include "shared/render/Draw.h"
#include "shared/render/Lighting.h"
#include "shared/render/Primitives.h"
#include "Collect.h"

namespace tarla::test {
namespace {
// The game's own shaders, materials and compute programs under assets/.
class LitLookTest : public GlesTest {
protected:
    // Turns a failed load into an exception carrying the loader's own message, so callers can use
    // the reference without a null check. Tests that change a value first copy the material, which
    // leaves the returned one as it was loaded.
    Material& gameMaterial(const char* path) {
        DataError error;
        Material* m = collect(gameAssets().material(path), error);
        if (!m) throw std::runtime_error(error.text());
        return *m;
    }
    // Binds the target before clearing, so that the clear and the draws that follow land in it.
    // The target stays bound on return.
    void begin(RenderTexture& target, const View& view) {
        Draw::setTarget(&target);
        Draw::clear(true, true, vec4(0, 0, 0, 1));
        Draw::setView(view);
    }
};

TEST_F(LitLookTest, EveryGameRenderAssetLoads) {
    namespace fs = std::filesystem;
    const fs::path root = TARLA_SOURCE_ASSETS;
    int loaded = 0;
    // Asset paths are relative to the assets root with forward slashes, so root/shaders/x.json is
    // loaded as shaders/x.json. EXPECT rather than ASSERT lets the loop go on and report each
    // broken asset in one run.
    auto each = [&](const char* folder, AssetKind kind) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::string path = fs::relative(entry.path(), root).generic_string();
            DataError error;
            EXPECT_NE(collect(gameAssets().load(kind, path), error), nullptr) << error.text();
            ++loaded;
        }
    };
    each("shaders", AssetKind::Shader);
    each("materials", AssetKind::Material);
    // The directory iterator does not descend into subfolders, so the textures below materials
    // need a pass of their own.
    each("materials/textures", AssetKind::Texture);
    each("compute", AssetKind::ComputeProgram);
    // Without this the test would pass on empty folders; at least nine files must have been tried.
    EXPECT_GT(loaded, 8);
}

TEST_F(LitLookTest, TheSunSideIsBrighterAndFogHidesTheDistance) {
    Lighting light;
    light.towardsSun = vec3(1, 0, 0);
    // Fog starts beyond the far plane at 50, so the first picture shows the sun and ambient light
    // alone.
    light.fogStart = 100.0f;
    light.fogEnd = 200.0f;
    light.apply();
    RenderTexture target(16, 16, 16);
    begin(target, View::perspective(vec3(0, 0, 3), vec3(0), vec3(0, 1, 0), 45.0f, 1.0f, 0.1f, 50.0f));
    Mesh sphere = Primitives::sphere(1.0f, 24, 12);
    Draw::meshNow(sphere, mat4(1.0f), gameMaterial("materials/lit_grey.json"));
    // Pixel centres 3.5 and 12.5 lie equally far from the middle of the 16 columns, so the two
    // samples mirror each other on the sphere and differ only in how they face the sun.
    vec4 sunSide = pixel(target, 12, 8), shadowSide = pixel(target, 3, 8);
    EXPECT_GT(sunSide.r, shadowSide.r + 0.2f);
    EXPECT_GT(shadowSide.r, 0.1f) << "ambient light";

    light.fogStart = 0.5f;
    light.fogEnd = 1.0f;  // everything past a unit away is fog
    light.apply();
    // The nearest point of the sphere is 2 units from the camera, already past the fog's end at 1,
    // so the middle pixel must be plain fog colour.
    begin(target, View::perspective(vec3(0, 0, 3), vec3(0), vec3(0, 1, 0), 45.0f, 1.0f, 0.1f, 50.0f));
    Draw::meshNow(sphere, mat4(1.0f), gameMaterial("materials/lit_grey.json"));
    EXPECT_TRUE(near(pixel(target, 8, 8), vec4(light.fogColor, 1.0f), 2.0f / 255));
}

TEST_F(LitLookTest, VertexColoursTintTheVertexColourMaterial) {
    Lighting{}.apply();
    Mesh quad = rectMesh(vec2(-1), vec2(1));
    std::vector<vec4> colours(4, vec4(1, 0, 0, 1));
    quad.setColors(colours);
    std::vector<vec3> normals(4, vec3(0, 0, 1));
    quad.setNormals(normals);
    RenderTexture target(4, 4, 16);
    begin(target, View::orthographic(vec3(0, 0, 2), vec3(0), vec3(0, 1, 0), 1.0f, 1.0f, 0.1f, 10.0f));
    Draw::meshNow(quad, mat4(1.0f), gameMaterial("materials/lit_vertex_color.json"));
    vec4 c = pixel(target, 2, 2);
    EXPECT_GT(c.r, 0.2f);
    // An exact zero is expected: light scaled by a vertex colour without green stays without
    // green.
    EXPECT_EQ(c.g, 0.0f);
    // The same mesh drawn with another material is the counter-check: green shows up, so its
    // absence above came from the vertex colours and not from the lighting.
    begin(target, View::orthographic(vec3(0, 0, 2), vec3(0), vec3(0, 1, 0), 1.0f, 1.0f, 0.1f, 10.0f));
    Draw::meshNow(quad, mat4(1.0f), gameMaterial("materials/lit_textured.json"));
    EXPECT_GT(pixel(target, 2, 2).g, 0.2f) << "the textured material ignores vertex colours";
}

TEST_F(LitLookTest, TransparentMaterialBlendsOverWhatIsBehind) {
    Lighting light;
    // White ambient light and a black sun leave the glass colour unshaded, so the expected blend
    // can be worked out by hand.
    light.ambientColor = vec3(1.0f);
    light.sunColor = vec3(0.0f);
    light.fogEnd = 0.0f;  // no fog
    light.apply();
    RenderTexture target(4, 4, 16);
    begin(target, View::orthographic(vec3(0, 0, 2), vec3(0), vec3(0, 1, 0), 1.0f, 1.0f, 0.1f, 10.0f));
    // Replaces the black background from begin() with red and leaves the freshly cleared depth
    // alone.
    Draw::clear(false, true, vec4(1, 0, 0, 1));
    Mesh quad = rectMesh(vec2(-1), vec2(1));
    Material glass = gameMaterial("materials/glass.json");
    glass.setColor("_Color", vec4(0, 0, 1, 0.25f));
    Draw::meshNow(quad, mat4(1.0f), glass);
    // A quarter of blue over three quarters of red: 0.25 * (0, 0, 1) + 0.75 * (1, 0, 0) = (0.75,
    // 0, 0.25), give or take two 8-bit steps.
    EXPECT_TRUE(near(pixel(target, 1, 1), vec4(0.75f, 0, 0.25f, 1.0f), 2.0f / 255));
}

TEST_F(LitLookTest, SkyRunsFromGroundToZenith) {
    Lighting light;
    light.apply();
    RenderTexture target(8, 16, 0);
    begin(target, View::perspective(vec3(0), vec3(0, 0, -1), vec3(0, 1, 0), 120.0f, 0.5f, 0.1f, 100.0f));
    Draw::sky(gameMaterial("materials/sky.json"));
    // The camera looks level, so the horizon falls between rows 7 and 8; row 8 is just above it.
    vec4 top = pixel(target, 4, 15), horizon = pixel(target, 4, 8), bottom = pixel(target, 4, 0);
    // Blue minus red measures the tint, so a sky that is merely brighter at the top does not pass.
    EXPECT_GT(top.b - top.r, horizon.b - horizon.r) << "deeper blue above";
    EXPECT_LT(bottom.b, horizon.b) << "ground below the horizon";
}

// Looking up along the axes, where the cloud layer's coordinates wrap, the clouds must run on
// without a line: no step between neighbouring columns stands out from the clouds' own shading.
TEST_F(LitLookTest, CloudsHaveNoSeamDeadAhead) {
    Lighting light;
    light.apply();
    Material sky = gameMaterial("materials/sky.json");
    sky.setFloat("_CloudCover", 0.7f);
    const int w = 96, h = 48;
    RenderTexture target(w, h, 0);
    for (vec3 ahead : {vec3(0, 0.5f, 1), vec3(0, 0.5f, -1), vec3(1, 0.5f, 0)}) {
        begin(target, View::perspective(vec3(0), ahead, vec3(0, 1, 0), 60.0f, 2.0f, 0.1f, 100.0f));
        Draw::sky(sky);
        std::vector<vec4> px = pixels(target);
        float largestStep = 0.0f, centreStep = 0.0f;
        // Only the upper half of the picture is searched, from row 24 up.
        for (int y = h / 2; y < h; ++y) {
            for (int x = 1; x < w; ++x) {
                vec4 d = glm::abs(px[size_t(y * w + x)] - px[size_t(y * w + x - 1)]);
                float step = std::max({d.r, d.g, d.b});
                // With 96 columns, x = 48 compares columns 47 and 48, the pair on either side of
                // the middle, where the wrap would show. Its step is kept apart so that it can be
                // measured against the others.
                if (x == w / 2) centreStep = std::max(centreStep, step);
                else largestStep = std::max(largestStep, step);
            }
        }
        EXPECT_LE(centreStep, largestStep + 1.0f / 255) << "looking along " << ahead.x << ", " << ahead.z;
        // Bounds the ordinary shading too; otherwise a picture full of hard edges would hide a
        // seam in the middle.
        EXPECT_LT(largestStep, 0.06f) << "looking along " << ahead.x << ", " << ahead.z;
    }
}

// A dark ground seen from above, a lamp 1 m over its middle shining along +x and a little down:
// the ground is lit inside the cone, dark outside it and past the range, and fogged like the rest.
TEST_F(LitLookTest, TheSpotLightLightsItsConeWithinItsRange) {
    Lighting light;
    light.sunColor = vec3(0.0f);
    light.ambientColor = vec3(0.05f);
    light.fogEnd = 0.0f;  // no fog
    light.spot.position = vec3(0, 1, 0);
    // Falling 0.15 m for each metre forward from a height of 1 m, the axis meets the ground near x
    // = 6.7, which is why x = 6 is the bright sample.
    light.spot.direction = glm::normalize(vec3(1, -0.15f, 0));
    light.spot.color = vec3(2.0f);
    // The wider angle has the smaller cosine: about 0.87 for the outer edge and 0.94 for the
    // inner.
    light.spot.cosOuter = std::cos(glm::radians(30.0f));
    light.spot.cosInner = std::cos(glm::radians(20.0f));
    light.spot.halfDistance = 8.0f;
    light.spot.range = 24.0f;
    Mesh ground = rectMesh(vec2(-32), vec2(32));
    std::vector<vec3> normals(4, vec3(0, 0, 1));
    ground.setNormals(normals);
    const mat4 flat = glm::rotate(mat4(1.0f), glm::radians(-90.0f), vec3(1, 0, 0));  // z up to y up
    // 64 x 64 pixels over 64 x 64 m: pixel (32 + x, 32 - z) is the ground at (x, z).
    RenderTexture target(64, 64, 16);
    // The view's up vector is -z, so a larger z lies on a lower row.
    auto groundAt = [&](int x, int z) { return pixel(target, 32 + x, 32 - z).r; };
    auto draw = [&](const char* material) {
        // Applied on each draw, so a change to the lamp made between two calls reaches the next
        // picture.
        light.apply();
        begin(target, View::orthographic(vec3(0, 40, 0), vec3(0), vec3(0, 0, -1), 32.0f, 1.0f, 0.1f, 100.0f));
        Draw::meshNow(ground, flat, gameMaterial(material));
    };
    for (const char* material : {"materials/lit_grey.json", "materials/lit_textured.json"}) {
        SCOPED_TRACE(material);
        draw(material);
        const float dark = groundAt(-6, 0);
        EXPECT_LT(dark, 0.06f) << "behind the lamp: ambient light only";
        EXPECT_GT(groundAt(6, 0), dark + 0.3f) << "on the axis ahead";
        EXPECT_GT(groundAt(6, 0), groundAt(18, 0)) << "weaker further out";
        EXPECT_GT(groundAt(18, 0), dark + 0.01f);
        // From the lamp to (6, 0, 6) is about 45 degrees off the axis, well outside the outer 30.
        EXPECT_NEAR(groundAt(6, 6), dark, 1.5f / 255) << "45 degrees off the axis: outside the cone";
        // The point is about 26 m from the lamp, whose range is 24.
        EXPECT_NEAR(groundAt(26, 0), dark, 1.5f / 255) << "past the range";
    }
    light.spot.color = vec3(0.0f);
    draw("materials/lit_grey.json");
    EXPECT_NEAR(groundAt(6, 0), groundAt(-6, 0), 1.5f / 255) << "a black lamp is off";
    // Seen through fog, the lit ground fades into the fog colour like everything else: the
    // orthographic map sees no fog, so look down through a perspective camera.
    light.spot.color = vec3(2.0f);
    light.fogStart = 0.0f;
    light.fogEnd = 20.0f;
    light.apply();
    // Looking straight down, the y axis cannot serve as up, so -z is used. The camera's height of
    // 19.9 is just short of the fog's end at 20.
    begin(target, View::perspective(vec3(6, 19.9f, 0), vec3(6, 0, 0), vec3(0, 0, -1), 10.0f, 1.0f, 0.1f, 100.0f));
    Draw::meshNow(ground, flat, gameMaterial("materials/lit_grey.json"));
    EXPECT_NEAR(pixel(target, 32, 32).r, light.fogColor.r, 0.02f) << "almost all fog at 19.9 m";
}
}  // namespace
}  // namespace tarla::test
