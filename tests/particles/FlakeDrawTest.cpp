// Drawing the flakes: every camera draws them after it renders, the floor impact pass draws
// them on its own camera, and a destroyed system leaves nothing that draws from its buffers.
#include "ParticleFixture.h"
#include "platform/gles/GlesDevice.h"
#include "shared/Camera.h"
#include "shared/engine/LogBuffer.h"
#include "shared/render/RenderTexture.h"

namespace tarla::testing {
namespace {
class FlakeDrawTest : public ParticleFixture {
protected:
    // A cloud of big still flakes in a 2 m box at the origin, seen from 5 m away.
    ParticleRendererGPU& cloud() {
        auto& s = system();
        s.emitterShape = EmitterShape::Box;
        s.emitterSize = vec3(2.0f);
        s.fillShape = 1.0f;
        s.gravity = 0.0f;
        s.minInitSpeed = s.maxInitSpeed = 0.0f;
        s.minLifeTime = s.maxLifeTime = 30.0f;
        s.fadeIn = 0.01f;
        s.minScale = s.maxScale = 4.0f;
        s.particlesLoad = 20;
        return s;
    }
    Camera& camera(const char* name, vec3 at, RenderTexture* target = nullptr) {
        auto& c = add<Camera>(object(name, at), "Camera");
        c.clearMode = CameraClear::Color;
        c.backgroundColor = Color(0, 0, 0, 1);
        c.targetTexture = target;
        return c;
    }
    static int lit(const std::vector<vec4>& px) {
        int n = 0;
        for (const vec4& p : px) n += p.r > 0.2f ? 1 : 0;
        return n;
    }
    int litOnScreen() {
        std::vector<vec4> px;
        EXPECT_TRUE(renderer->device().screenFrame()->readPixels(px));
        return lit(px);
    }
    int warnings() {
        int n = 0;
        for (const std::string& l : logLines()) n += l.find("released") != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(FlakeDrawTest, EveryCameraDrawsTheFlakesAsQuads) {
    cloud();
    camera("Eye", vec3(0, 0, -5));
    frame();
    frame();
    render();
    const int seen = litOnScreen();
    EXPECT_GT(seen, 200) << "flakes of 20 cm in a 2 m cloud cover much of a 64 px view";
    EXPECT_LT(seen, 64 * 64);
}

TEST_F(FlakeDrawTest, EachCameraDrawsThemIntoItsOwnImageThroughItsOwnView) {
    RenderTexture side(32, 32, 16, TextureFormat::RGBA8);
    auto& s = cloud();
    s.transform().localPosition = vec3(0, 0, 40);  // far ahead of the screen camera: small there
    Camera& eye = camera("Eye", vec3(0, 0, 0));
    Camera& near = camera("Near", vec3(0, 0, 36), &side);
    near.depth = -1.0f;  // renders first, into its texture
    eye.fieldOfView = 20.0f;
    frame();
    frame();
    render();
    std::vector<vec4> px;
    ASSERT_TRUE(side.readPixels(px));
    EXPECT_GT(lit(px), 100) << "from 4 m the cloud fills much of the near camera's image";
    const int onScreen = litOnScreen();
    EXPECT_GT(onScreen, 0);
    EXPECT_LT(onScreen, 64 * 64 / 4) << "from 40 m it is small on the screen";
}

TEST_F(FlakeDrawTest, DeadFlakesAndFadedFlakesDrawNothing) {
    auto& s = cloud();
    camera("Eye", vec3(0, 0, -5));
    s.fadeOut = 0.0f;  // fades over the whole life...
    s.minLifeTime = s.maxLifeTime = 0.05f;
    frame(0.001f);
    frame(0.049f);  // ...so at the end of it nothing shows
    render();
    EXPECT_LT(litOnScreen(), 20);
    frame(0.02f);  // all dead now, not yet born again
    render();
    EXPECT_EQ(litOnScreen(), 0);
}

TEST_F(FlakeDrawTest, TheImpactPassDrawsTheFlakesOnItsCameraUntilTheSystemGoes) {
    RenderTexture impact(32, 32, 0, TextureFormat::RGBA32F);
    kernels();
    flakeMaterial();
    Material depth = flakeMaterial();
    auto& s = cloud();
    s.particleDepthMat = &depth;
    Camera& below = camera("Below", vec3(0, 0, -5), &impact);
    frame();
    s.SetupCommandList(&below, &depth);
    ASSERT_EQ(below.commandLists(CameraStage::BeforeEffects).size(), 1u);
    EXPECT_EQ(below.commandLists(CameraStage::BeforeEffects)[0], s.floorImpactPass());
    s.enabled = false;  // only the pass draws: the render-object pass waits on the enabled flag
    frame();
    render();
    std::vector<vec4> px;
    ASSERT_TRUE(impact.readPixels(px));
    EXPECT_GT(lit(px), 50) << "the pass drew the flakes into the camera's target";
    const int during = liveGpuObjects();

    // The system goes first (it was made after the camera); the camera renders on.
    s.type().moments.destroyed(s);
    EXPECT_TRUE(below.commandLists(CameraStage::BeforeEffects).empty());
    Log::clear();
    render();
    ASSERT_TRUE(impact.readPixels(px));
    EXPECT_EQ(lit(px), 0);
    EXPECT_EQ(warnings(), 0) << "nothing tried to draw from a released buffer";
    EXPECT_EQ(liveGpuObjects(), during - 3)
        << "the flake buffer, the flakes' quads and their count, the only buffers this system made, are gone";
}
}  // namespace
}  // namespace tarla::testing
