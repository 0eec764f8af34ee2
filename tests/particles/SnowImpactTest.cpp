// Flakes that land press into the snow: the floor impact pass on the snow height camera adds
// snow and whitens it where they came down, and only there.
#include <glm/gtc/quaternion.hpp>
#include "SnowScene.h"
#include "particles/ParticleComponents.h"
#include "particles/ParticleRendererGPU.h"
#include "shared/Camera.h"
#include "shared/render/CommandList.h"
#include "snow/PressedRegion.h"
#include "shared/render/Draw.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/View.h"
#include "shared/engine/LogBuffer.h"
#include "Collect.h"

namespace tarla::test {
namespace {
class SnowImpactTest : public SnowScene {
protected:
    void SetUp() override {
        SnowScene::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the set-up would carry on with a half-built scene.
        if (HasFatalFailure()) return;
        registerParticleComponents(registry);
    }
    // A narrow fall onto the snow at `where`, landing on the snow's surface.
    ParticleRendererGPU& fallOnto(vec3 where) {
        auto& s = add<ParticleRendererGPU>(object("Snowfall", where + vec3(0, 2, 0)));
        // A quarter turn about x points the object's +z straight down and its +y along the world's
        // +z.
        s.transform().localRotation = glm::angleAxis(glm::radians(90.0f), vec3(1, 0, 0));
        DataError error;
        s.updateParticles = collect(gameAssets().computeProgram("compute/snow_particles.json"), error);
        s.particleMaterial = &gameMaterial("materials/particles/snow_flake.json");
        s.flakeQuads = collect(gameAssets().computeProgram("compute/flake_quads.json"), error);
        s.particleDepthMat = &gameMaterial("materials/particles/snow_flake_impact.json");
        s.emitterSize = vec3(0.0f, 0.6f, 0.0f);
        s.fillShape = 1.0f;
        // Equal ends leave the range no width, here and for the impact scale, so flakes don't
        // differ by chance in either.
        s.minLifeTime = s.maxLifeTime = 1.5f;
        // The snow state stores height as a share of the thickness, so the product is the height
        // of the untouched surface in world units.
        s.groundLevel = setup.thickness * setup.initial;
        s.minImpactScale = s.maxImpactScale = 3.0f;
        // 20 loads of 32 flakes make 640.
        s.particlesLoad = 20;
        s.snowCam = snow;
        return s;
    }
};

TEST_F(SnowImpactTest, SnowRisesAndWhitensWhereFlakesLand) {
    buildSnow(SnowSetup{});
    // The second spot is the first mirrored through the origin, well away from the narrow fall,
    // and serves as the control.
    const vec3 landing(2.0f, 0.0f, -1.5f), elsewhere(-2.0f, 0.0f, 1.5f);
    auto& s = fallOnto(landing);
    start();
    frames(2);
    const vec4 before = stateAt(landing);
    ASSERT_EQ(s.impactCamera(), snow->sceneObject().findComponent<Camera>());
    ASSERT_NE(s.floorImpactPass(), nullptr);
    // Exactly one list: the impact pass is hooked to the snow camera once, and not again on the
    // second frame.
    EXPECT_EQ(snow->sceneObject().findComponent<Camera>()->commandLists(CameraStage::BeforeEffects).size(), 1u);
    frames(100);
    const vec4 after = stateAt(landing), untouched = stateAt(elsewhere);
    EXPECT_GT(after.r, before.r + 0.02f) << "more snow where the flakes landed";
    EXPECT_GT(after.g, before.g + 0.1f) << "and whiter";
    // Measured against the initial height and not an earlier reading, so a change during the first
    // two frames would show too.
    EXPECT_NEAR(untouched.r, setup.initial, 0.01f) << "nothing elsewhere";
    EXPECT_LT(untouched.g, after.g - 0.1f);
    EXPECT_LE(after.r, 1.0f) << "never above the snow's thickness";
}

// With flakes falling, the snow frame works where things press and where this frame's flakes can
// land (the impact pass says where), not on the whole snow; every flake lands inside.
TEST_F(SnowImpactTest, TheFrameWorksWhereThingsPressAndWhereFlakesCanLand) {
    buildSnow(SnowSetup{});
    const vec3 landing(2.0f, 0.0f, -1.5f), pressed(-1.0f, 0.0f, -2.5f);
    auto& s = fallOnto(landing);
    pressBox("Box", pressed, 0.1f, vec3(0.5f, 1.0f, 0.5f));
    start();
    // Runs past settleFrames first, so that the frames checked below all come after that stretch.
    frames(PressedRegion::settleFrames + 2);
    const Camera& camera = *snow->sceneObject().findComponent<Camera>();
    const PixelRect whole = PixelRect::whole({setup.texels, setup.texels});
    const PressedRegion& region = snow->pressedRegion();
    const std::vector<vec4> before = pixels(*snow->currentState());
    // Rounds a rectangle outwards to whole tiles. With a tile of 16, x = 20 and width 10 give a
    // left edge of 16 and a right edge of 30 raised to 32, so the width becomes 16. The division
    // rounds down only for coordinates of zero or more.
    auto toTiles = [](const PixelRect& r) {
        const int t = PressedRegion::tile;
        const int x0 = r.x / t * t, y0 = r.y / t * t;
        return PixelRect{x0, y0, (r.xMax() + t - 1) / t * t - x0, (r.yMax() + t - 1) / t * t - y0};
    };
    for (int k = 0; k < 60; ++k) {
        frame();
        // Fatal because the next line dereferences reach.
        ASSERT_TRUE(s.floorImpactPass()->reach);
        const PixelRect reach = PressedRegion::onTarget(camera, *s.floorImpactPass()->reach);
        EXPECT_EQ(region.lastReached(), reach.grown(PressedRegion::margin).intersected(whole));
        // The two spots lie far enough apart that each rectangle must hold its own and leave out
        // the other's. This tells the two sources apart before their union is checked.
        EXPECT_TRUE(region.lastReached().contains(stateTexelUnder(landing)));
        EXPECT_FALSE(region.lastReached().contains(stateTexelUnder(pressed)));
        EXPECT_TRUE(region.lastPressed().contains(stateTexelUnder(pressed)));
        EXPECT_FALSE(region.lastPressed().contains(stateTexelUnder(landing)));
        const PixelRect both = region.lastPressed().united(region.lastReached());
        ASSERT_EQ(snow->lastRegion(), toTiles(both).intersected(whole)) << "frame " << k;
        EXPECT_LT(snow->lastRegion().area(), whole.area() / 2);
    }
    // Where the flakes added snow, it was inside what they could reach.
    const std::vector<vec4> after = pixels(*snow->currentState());
    int landed = 0;
    for (int y = 0; y < setup.texels; ++y)
        for (int x = 0; x < setup.texels; ++x) {
            const size_t i = size_t(y * setup.texels + x);
            // Exact comparison on whiteness, the channel that landing flakes raise: a texel
            // outside the work must keep its value to the last bit over all 60 frames. Changes
            // from any of those frames are held against the last frame's reach.
            if (after[i].g == before[i].g) continue;
            ++landed;
            EXPECT_TRUE(region.lastReached().contains({x, y})) << x << "," << y;
        }
    // Without this the loop above would pass when no texel had changed at all.
    EXPECT_GT(landed, 0);
}

TEST_F(SnowImpactTest, TheSnowCameraLeavesTheFlakesToItsImpactPass) {
    buildSnow(SnowSetup{});
    auto& s = fallOnto(vec3(0.0f));
    SceneObject& eyeObject = object("Eye", vec3(0, 1, -4));
    auto& eye = add<Camera>(eyeObject);
    start();
    frames(20);
    Camera* snowCamera = snow->sceneObject().findComponent<Camera>();
    RenderTexture image(32, 32, 0, TextureFormat::RGBA8);
    // Target and view are the same for both calls, and only the camera named as rendering differs,
    // so a different count can come only from the system's own choice. The target is cleared to
    // black, and pixels with red above 0.2 count as flake.
    auto drawnBy = [&](Camera* camera) {
        Draw::setTarget(&image);
        Draw::clear(true, true, vec4(0, 0, 0, 1));
        Draw::setView(View::perspective(vec3(0, 1, -4), vec3(0, 0.5f, 0), vec3(0, 1, 0), 60.0f, 1.0f, 0.3f, 50.0f));
        Camera::setRendering(camera);
        s.renderObject();
        // Rendering camera and target are put back to null so that neither leaks into later
        // drawing; `image` is a local and goes away with the test.
        Camera::setRendering(nullptr);
        Draw::setTarget(nullptr);
        std::vector<vec4> px;
        EXPECT_TRUE(image.readPixels(px));
        int n = 0;
        for (const vec4& p : px) n += p.r > 0.2f ? 1 : 0;
        return n;
    };
    EXPECT_EQ(drawnBy(snowCamera), 0) << "not with the flake material on the snow camera";
    // Also the control for the check above: the flakes are in view, so the zero there isn't an
    // empty picture.
    EXPECT_GT(drawnBy(&eye), 0) << "every other camera draws them";
}

TEST_F(SnowImpactTest, AGoneSystemNoLongerPressesAndFreesItsBuffers) {
    buildSnow(SnowSetup{});
    auto& s = fallOnto(vec3(0.0f));
    start();
    frames(30);
    Camera* cam = snow->sceneObject().findComponent<Camera>();
    const int during = renderer->liveGlObjects();
    // Calls the type's destroyed handler directly, so the object itself stays in the scene. It is
    // switched off below so that the coming frames don't run a system whose buffers are gone.
    s.type().moments.destroyed(s);  // the snow camera stays
    EXPECT_TRUE(cam->commandLists(CameraStage::BeforeEffects).empty());
    s.enabled = false;
    Log::clear();
    // Read after the handler has run, so any rise over the next 20 frames would mean that flakes
    // still press.
    const vec4 before = stateAt(vec3(0.0f));
    frames(20);
    EXPECT_NEAR(stateAt(vec3(0.0f)).r, before.r, 1e-4f);
    // The log was cleared after the handler, so a line here about something released would come
    // from a frame that still uses the freed buffers.
    for (const Log::Line& l : Log::lines()) {
        EXPECT_EQ(l.text.find("released"), std::string::npos) << l.text;
    }
    EXPECT_EQ(renderer->liveGlObjects(), during - 3) << "the flakes, their quads and their count";
}
}  // namespace
}  // namespace tarla::test
