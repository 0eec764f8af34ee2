// The snow height camera on the real renderer: its frame sequence, the textures it binds, and
// what the snow state holds after something has pressed into it.
#include <cmath>
#include <cstring>
#include "SnowScene.h"
#include "shared/engine/LogBuffer.h"
#include "shared/render/CommandList.h"
#include "shared/render/FormatSupport.h"
#include "shared/render/GpuBuffer.h"

namespace tarla::test {
namespace {
// Counts the renders of a camera on the GPU itself: a command list attached to it adds 1 to a
// buffer each time it runs.
struct RenderCounter {
    RenderCounter(ComputeProgram& ops, Camera& camera) : buffer(1, 16), program(ops) {
        const vec4 zero(0.0f);
        buffer.upload(&zero, sizeof zero);
        const int k = program.findKernel("ScaleAdd");
        program.setBuffer(k, "elements", &buffer);
        list.dispatch(program, k, 1, 1, 1);
        camera.attachCommandList(CameraStage::BeforeEffects, &list);
        cam = &camera;
    }
    ~RenderCounter() { cam->detachCommandList(CameraStage::BeforeEffects, &list); }
    int count() const {
        vec4 v;
        buffer.readBack(&v, sizeof v);
        return int(std::lround(v.x));
    }
    GpuBuffer buffer;
    ComputeProgram& program;
    CommandList list;
    Camera* cam = nullptr;
};

class SnowCameraTest : public SnowScene {};

TEST_F(SnowCameraTest, FirstFrameDrawsTheFloorTwiceAndCombinesOnceIntoTheSecondState) {
    TerrainCamera& s = buildSnow({});
    // Under the floor: drawn only if the floor pass drew what presses into the snow.
    pressBox("Below", vec3(1.0f, 0.0f, 1.0f), -0.8f, vec3(1.0f, 0.5f, 1.0f));
    start();
    ComputeProgram& ops = **gameAssets().computeProgram("compute/buffer_ops.json");
    ops.setInt("count", 1);
    ops.setFloat("scale", 1.0f);
    ops.setVector("value", vec4(1.0f, 0.0f, 0.0f, 0.0f));
    scene->runFirstFrames();
    RenderCounter renders(ops, *s.camera());

    frame();
    EXPECT_EQ(renders.count(), 2);
    EXPECT_EQ(s.combinePasses(), 1);
    EXPECT_FALSE(s.drawsIntoSecond());
    EXPECT_FALSE(s.floorPassDue());
    EXPECT_EQ(s.camera()->targetTexture, s.GetFloorHeight());
    EXPECT_EQ(s.currentState(), s.stateTexture2());
    // The floor lies 1 m above the camera, whose far plane is 10 m away; the box is not there.
    EXPECT_NEAR(pixel(*s.GetFloorHeight(), 32, 32).r, 0.9f, 0.002f);
    EXPECT_NEAR(pixel(*s.GetFloorHeight(), stateTexelUnder(vec3(1, 0, 1)).x, stateTexelUnder(vec3(1, 0, 1)).y).r,
                0.9f, 0.002f);
    // The initial fill reached the second state through the combine pass.
    for (const vec4& p : pixels(*s.stateTexture2())) ASSERT_NEAR(p.r, 0.6f, 1e-4f);

    frame();
    EXPECT_EQ(renders.count(), 3);
    EXPECT_EQ(s.combinePasses(), 2);
    EXPECT_EQ(s.camera()->targetTexture, s.stateTexture1());
    // The box under the floor presses the snow flat under it.
    EXPECT_NEAR(stateAt(vec3(1, 0, 1)).r, 0.0f, 1e-4f);
    EXPECT_NEAR(stateAt(vec3(-2, 0, -2)).r, 0.6f, 1e-4f);
}

TEST_F(SnowCameraTest, StateTexturesTakeTurnsOncePerRender) {
    SnowSetup setup;
    setup.collider = true;
    TerrainCamera& s = buildSnow(setup);
    start();
    frame();
    EXPECT_EQ(s.snowCollider->heightMap, nullptr);  // nothing handed over in the first frame
    Material& receive = gameMaterial("materials/snow/receive.json");
    for (int k = 2; k <= 7; ++k) {
        SCOPED_TRACE(k);
        frame();
        RenderTexture* target = k % 2 == 0 ? s.stateTexture1() : s.stateTexture2();
        RenderTexture* other = k % 2 == 0 ? s.stateTexture2() : s.stateTexture1();
        EXPECT_EQ(s.camera()->targetTexture, target);
        EXPECT_EQ(receive.textureProperty("_SnowState"), target);
        EXPECT_EQ(receive.textureProperty("_MainTex"), other);
        EXPECT_EQ(receive.textureProperty("_FloorHeight"), s.GetFloorHeight());
        EXPECT_EQ(s.surfaceMaterial()->textureProperty("_DisplaceTex"), target);
        EXPECT_EQ(s.currentState(), target);
        EXPECT_EQ(s.combinePasses(), k);
        EXPECT_EQ(s.drawsIntoSecond(), k % 2 == 0);
        EXPECT_EQ(s.snowCollider->heightMap, target);
    }
    EXPECT_FLOAT_EQ(receive.floatProperty("_SnowMaxHeight"), 0.5f);
    EXPECT_FLOAT_EQ(s.surfaceMaterial()->floatProperty("_SnowMaxHeight"), 0.5f);
    EXPECT_FLOAT_EQ(s.camera()->halfHeight, 4.0f);
    EXPECT_TRUE(s.camera()->orthographic);
    // The floor's own material is untouched: the renderer has its own copy.
    EXPECT_EQ(gameMaterial("materials/snow/surface.json").textureProperty("_DisplaceTex"), nullptr);
}

struct PressCase {
    const char* name;
    bool cameraOnObject;
    bool limitFloats;       // the GPU cannot render 32-bit floats: 16-bit ones
    int maxSamples;         // what 32-bit float targets may have
    TextureFormat format;   // what the snow gets
    bool logsFallback;
};

class SnowPressTest : public SnowScene, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SnowPressTest, ABoxLowersTheSnowExactlyUnderIt) {
    const PressCase& c = GetParam();
    if (c.limitFloats || c.maxSamples < 4) {
        FormatSupport limit;
        limit.renderable = !c.limitFloats;
        limit.maxSamples = c.maxSamples;
        render::limitFormatSupport(TextureFormat::RGBA32F, limit);
    }
    SnowSetup setup;
    setup.cameraOnObject = c.cameraOnObject;
    TerrainCamera& s = buildSnow(setup);
    // 1 m square, its bottom 0.1 m above the floor; the snow stands 0.3 m (0.6 of 0.5 m).
    pressBox("Box", vec3(1.0f, 0.0f, -1.0f), 0.1f, vec3(1.0f, 1.0f, 1.0f));
    start();
    frames(4);
    ASSERT_NE(s.camera(), nullptr);
    EXPECT_EQ(s.stateTexture1()->format(), c.format);
    EXPECT_EQ(s.GetFloorHeight()->format(), c.format);
    int fallbackLines = 0;
    for (const auto& line : Log::lines())
        if (line.text.rfind("snow targets:", 0) == 0) ++fallbackLines;
    EXPECT_EQ(fallbackLines, c.logsFallback ? 1 : 0);

    const float tolerance = c.format == TextureFormat::RGBA16F ? 0.02f : 0.004f;
    const std::vector<vec4> state = pixels(*s.currentState());
    const float texel = setup.plane / float(setup.texels);
    int pressed = 0;
    for (int y = 0; y < setup.texels; ++y)
        for (int x = 0; x < setup.texels; ++x) {
            // Texel centre in the world (state uv = 1 - floor uv).
            const float u = 1.0f - (float(x) + 0.5f) / float(setup.texels);
            const float v = 1.0f - (float(y) + 0.5f) / float(setup.texels);
            const vec3 at((u - 0.5f) * setup.plane, 0.0f, (0.5f - v) * setup.plane);
            const float dx = std::abs(at.x - 1.0f), dz = std::abs(at.z + 1.0f);
            const float h = state[size_t(y * setup.texels + x)].r;
            if (dx < 0.5f - texel && dz < 0.5f - texel) {
                ASSERT_NEAR(h, 0.2f, tolerance) << x << "," << y;
                ++pressed;
            } else if (dx > 0.5f + texel || dz > 0.5f + texel) {
                ASSERT_NEAR(h, 0.6f, 1e-3f) << x << "," << y;
            }
        }
    EXPECT_EQ(pressed, 6 * 6);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SnowPressTest,
    ::testing::Values(PressCase{"FloatsWithSamples", true, false, 4, TextureFormat::RGBA32F, false},
                      PressCase{"CameraAddedAtStart", false, false, 4, TextureFormat::RGBA32F, false},
                      PressCase{"HalfFloatsWhereFloatsCannotRender", true, true, 1, TextureFormat::RGBA16F, true},
                      PressCase{"HalfFloatsWhereFloatsHaveNoSamples", true, false, 1, TextureFormat::RGBA16F, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame works only where something presses (and where it pressed lately): everything else of
// the new state is the previous state bit for bit, and a press far from the last one lands.
struct RegionCase {
    const char* name;
    int maxSamples;
    bool drifts;  // the initial fill is the drifts texture, which the first (whole) combine slumps
};
class SnowRegionTest : public SnowScene, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(SnowRegionTest, AFrameChangesOnlyWhereItPressesAndAPressElsewhereLands) {
    const RegionCase& c = GetParam();
    if (c.maxSamples < 4) {
        FormatSupport limit;
        limit.maxSamples = c.maxSamples;
        render::limitFormatSupport(TextureFormat::RGBA32F, limit);
        render::limitFormatSupport(TextureFormat::RGBA16F, limit);
    }
    SnowSetup setup;
    setup.smooth = 1.5f;
    TerrainCamera& s = buildSnow(setup);
    if (c.drifts) {
        s.initHeight = *gameAssets().texture("textures/snow_drifts.png");
        s.tillingInit = 3.0f;
        s.initMin = 0.35f;
        s.initMax = 0.95f;
    }
    SceneObject& box = pressBox("Box", vec3(-2.0f, 0.0f, -2.0f), 0.1f, vec3(1.0f, 1.0f, 1.0f));
    start();
    frames(3);
    // While the initial fill settles the frames work on the whole target.
    EXPECT_EQ(s.lastRegion(), PixelRect::whole({setup.texels, setup.texels}));
    frames(PressedRegion::settleFrames);
    const PixelRect first = s.lastRegion();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first.contains(stateTexelUnder(vec3(-2.0f, 0.0f, -2.0f))));
    EXPECT_FALSE(first.contains(stateTexelUnder(vec3(2.0f, 0.0f, 2.0f))));
    EXPECT_LT(first.area(), setup.texels * setup.texels / 8);

    // Moved well outside what the frames so far worked on.
    box.transform().localPosition = vec3(2.0f, box.transform().localPosition.y, 2.0f);
    for (int k = 0; k < 3; ++k) {
        const std::vector<vec4> before = pixels(*s.currentState());
        frame();
        const std::vector<vec4> after = pixels(*s.currentState());
        const PixelRect region = s.lastRegion();
        EXPECT_TRUE(region.contains(stateTexelUnder(vec3(2.0f, 0.0f, 2.0f))));
        int outside = 0;
        for (int y = 0; y < setup.texels; ++y)
            for (int x = 0; x < setup.texels; ++x) {
                if (region.contains({x, y})) continue;
                const size_t i = size_t(y * setup.texels + x);
                ASSERT_EQ(std::memcmp(&before[i], &after[i], sizeof(vec4)), 0) << x << "," << y << " in frame " << k;
                ++outside;
            }
        EXPECT_GT(outside, 0);
    }
    // The new press landed and the old rut is still there; far from both the snow is as it was.
    EXPECT_NEAR(stateAt(vec3(2.0f, 0.0f, 2.0f)).r, 0.2f, 0.01f);
    EXPECT_NEAR(stateAt(vec3(-2.0f, 0.0f, -2.0f)).r, 0.2f, 0.01f);
    if (!c.drifts) {
        EXPECT_NEAR(stateAt(vec3(3.5f, 0.0f, -3.5f)).r, 0.6f, 1e-3f);
    }
}
INSTANTIATE_TEST_SUITE_P(Fills, SnowRegionTest,
                         ::testing::Values(RegionCase{"FlatWithSamples", 4, false}, RegionCase{"FlatOneSample", 1, false},
                                           RegionCase{"DriftsWithSamples", 4, true},
                                           RegionCase{"DriftsOneSample", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ruts left behind slump as they do when the whole surface is smoothed every frame: a snow whose
// camera works everywhere (a command list that does not say where it draws makes it so) beside
// one that works where things pressed, the same presses on both, a minute of frames.
TEST_F(SnowCameraTest, RutsSlumpAsUnderWholeSurfaceSmoothing) {
    SnowSetup setup;
    setup.plane = 6.4f;
    setup.texels = 64;  // 10 cm texels, about a level's
    setup.segments = 16;
    setup.thickness = 0.3f;
    setup.initial = 0.65f;
    setup.smooth = 1.0f;
    TerrainCamera& worked = buildSnow(setup);
    setup.at = vec3(20.0f, 0.0f, 0.0f);
    TerrainCamera& whole = buildSnow(setup);
    // The two snows bind their own textures on their receive materials.
    const std::unique_ptr<Material> ownReceive = whole.snowReceiveMat->clone();
    whole.snowReceiveMat = ownReceive.get();
    CommandList anywhere;
    whole.sceneObject().findComponent<Camera>()->attachCommandList(CameraStage::BeforeEffects, &anywhere);
    // A tyre's rut and a body's, pressed as they are dragged 2 m.
    std::vector<SceneObject*> presses;
    for (float x : {0.0f, 20.0f}) {
        presses.push_back(&pressBox("Tyre", vec3(x - 1.5f, 0.0f, -1.0f), 0.06f, vec3(0.3f, 1.0f, 0.6f)));
        presses.push_back(&pressBox("Body", vec3(x + 0.8f, 0.0f, -1.0f), 0.12f, vec3(1.6f, 1.0f, 1.0f)));
    }
    start();
    frames(PressedRegion::settleFrames + 2);
    for (int i = 0; i < 40; ++i) {
        for (SceneObject* p : presses) p->transform().localPosition.z += 0.05f;
        frame();
    }
    for (SceneObject* p : presses) p->setActiveFlag(false);
    frames(60 * 60 - 40);
    EXPECT_LT(worked.lastRegion().area(), setup.texels * setup.texels / 2) << "the settled ruts left the region";
    const std::vector<vec4> a = pixels(*worked.currentState()), b = pixels(*whole.currentState());
    float worst = 0.0f, deepest = 1.0f;
    for (size_t i = 0; i < a.size(); ++i) {
        worst = std::max(worst, std::abs(a[i].r - b[i].r) * setup.thickness);
        deepest = std::min(deepest, b[i].r);
    }
    EXPECT_LT(deepest, setup.initial - 0.1f) << "the ruts are still there";
    EXPECT_LT(worst, 0.01f) << "m apart at most";
    whole.sceneObject().findComponent<Camera>()->detachCommandList(CameraStage::BeforeEffects, &anywhere);
}

TEST_F(SnowCameraTest, StateStaysWithinTheSnowThicknessAndSmoothsSteepEdgesOnly) {
    SnowSetup setup;
    setup.smooth = 1.5f;
    setup.initial = 0.95f;
    TerrainCamera& s = buildSnow(setup);
    SceneObject& box = pressBox("Box", vec3(0.0f), 0.0f, vec3(1.0f, 1.0f, 1.0f));
    start();
    frames(3);
    box.setActiveFlag(false);
    s.heightImpactStrength = 1.0f;
    frames(30);
    const std::vector<vec4> state = pixels(*s.currentState());
    float lowest = 1.0f, highest = 0.0f;
    for (const vec4& p : state) {
        lowest = std::min(lowest, p.r);
        highest = std::max(highest, p.r);
    }
    EXPECT_LE(highest, 1.0f);
    // The rut's steep walls slumped in (just inside it rose, just outside it sank), and the
    // rut remains.
    EXPECT_GT(stateAt(vec3(0.44f, 0.0f, 0.0f)).r, 0.05f);
    EXPECT_LT(stateAt(vec3(0.56f, 0.0f, 0.0f)).r, 0.9f);
    EXPECT_LT(stateAt(vec3(0.0f)).r, 0.1f);
    EXPECT_NEAR(stateAt(vec3(-3.0f, 0.0f, 3.0f)).r, 0.95f, 1e-3f);
}

TEST_F(SnowCameraTest, TexturesFollowTheSettingsAndDieWithTheComponent) {
    SnowSetup setup;
    setup.useParticle = true;
    TerrainCamera& s = buildSnow(setup);
    start();
    frame();
    EXPECT_EQ(s.stateTexture1()->depthBits(), 0);
    EXPECT_EQ(s.stateTexture2()->depthBits(), 0);
    EXPECT_EQ(s.GetFloorHeight()->depthBits(), 0);
    EXPECT_EQ(s.stateTexture1()->width(), 64);
    EXPECT_FALSE(s.stateTexture1()->hasMipmaps());
    EXPECT_GE(s.stateTexture1()->actualSamples(), 2);
    RenderTexture* floorTexture = s.GetFloorHeight();
    frames(3);
    EXPECT_EQ(s.GetFloorHeight(), floorTexture);

    const int live = renderer->liveGlObjects();
    scene->destroy();
    // Three textures, each with its framebuffers and sample buffers, are gone.
    EXPECT_LE(renderer->liveGlObjects(), live - 3 * 4);
}
TEST_F(SnowCameraTest, AFloorWithoutARendererOrAColliderWithoutAMeshIsSaidOnceAndStopsOnlyTheSnow) {
    TerrainCamera& s = buildSnow({});
    SceneObject& bare = object("Bare");
    s.floorObj = &bare;
    auto& deform = add<TerrainDeformCollider>(bare);
    deform._vertCompute = gameAssets().computeProgram("compute/snow_collider.json").valueOr(nullptr);
    start();
    frames(3);
    int errors = 0;
    for (const auto& line : Log::lines()) errors += line.level == Log::Level::Error;
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(s.combinePasses(), 0);
    EXPECT_FALSE(s.camera()->enabled);
}

// Scenes keep renderTextureSize to a power of two from 16 to 1024; a size set past that from
// code (0 once flooded the log with an error a draw) is said once, and the snow stands still
// without a texture made.
TEST_F(SnowCameraTest, ATextureSizeOutsideTheSidesIsSaidOnceAndMakesNoTexture) {
    for (int size : {0, -64, 48, 4096, 16384}) {
        SCOPED_TRACE(size);
        Log::clear();
        scene->destroy();
        world->sceneChanged(nullptr);
        hook->sceneChanged(nullptr);
        scene = std::make_unique<Scene>("snow", 0);
        world->sceneChanged(scene.get());
        hook->sceneChanged(scene.get());
        SnowSetup bad;
        bad.texels = size;
        TerrainCamera& s = buildSnow(bad);
        start();
        frames(3);
        int errors = 0;
        for (const auto& line : Log::lines()) errors += line.level == Log::Level::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(s.stateTexture1(), nullptr);
        EXPECT_EQ(s.GetFloorHeight(), nullptr);
        EXPECT_EQ(s.combinePasses(), 0);
        EXPECT_FALSE(s.camera()->enabled);
    }
}
}  // namespace
}  // namespace tarla::test
