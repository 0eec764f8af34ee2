// Scenes drawn through the render hook: cameras, mesh renderers, materials, target textures,
// replacement shaders, command lists and the GPU objects of scene loads.
#include "SceneTest.h"
#include "shared/render/CommandList.h"
#include "shared/render/Draw.h"
#include "shared/render/Light.h"
#include "shared/render/MeshRenderer.h"

namespace tarla::test {
namespace {
const vec4 black(0, 0, 0, 1), red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);

// seen() projects with the camera and object as they are now but reads the pixels of the last
// frame, so call frame() after a change and before seen().
class SceneRenderTest : public SceneTest {
protected:
    // Looks the component up again on every call and throws if the object or component is missing,
    // so the reference never comes from a null pointer.
    Camera& camera(const std::string& path = "Main Camera") { return component<Camera>(path); }
    // Where an object's origin shows on the screen through the main camera.
    vec4 seen(const std::string& path) { return screen(seenAt(camera(), object(path).transform().position())); }
};

TEST_F(SceneRenderTest, ObjectsShowInTheirColourWhereTheCameraSeesThem) {
    load("box");
    frame();
    EXPECT_TRUE(near(seen("Block"), red));
    EXPECT_TRUE(near(seen("Facing"), red)) << "a plane facing the camera keeps its front face";
    EXPECT_TRUE(near(seen("Away"), black)) << "a plane facing away is culled";
    EXPECT_TRUE(near(screen(size / 2, size / 2), black)) << "nothing between the objects";
    // The lit colour depends on the lighting, so only a minimum brightness and the match of red
    // and green are checked, not an exact value.
    const vec4 bare = seen("Bare");
    EXPECT_GT(bare.r, 0.2f) << "no material: drawn with the default lit material";
    EXPECT_TRUE(near(vec4(bare.r), vec4(bare.g), 0.1f)) << "which is grey";
    EXPECT_EQ(hook->lastFrame().cameras, 1);
    // Face culling happens after a draw is issued, so the plane facing away does not lower this
    // count.
    EXPECT_EQ(hook->lastFrame().draws, 4);
}

TEST_F(SceneRenderTest, ObjectsTooSmallToCoverAPixelAreLeftOut) {
    load("box");
    // The 32-pixel screen sees about 4.6 m across at the block, 7 pixels a metre.
    struct Case {
        // For each metre of mesh, scale 0.3 covers about 2.1 pixels and 0.05 about 0.35, so the
        // cut lies between those two cases.
        float scale;
        bool drawn;
    } cases[] = {{1.0f, true}, {0.3f, true}, {0.05f, false}, {0.001f, false}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.scale);
        // The scale is set outright, not multiplied, so no case depends on the one before.
        object("Block").transform().localScale = vec3(c.scale);
        frame();
        // The other three objects stay drawn, so a block that is too small moves one from draws to
        // culled: 3 and 1 instead of 4 and 0.
        EXPECT_EQ(hook->lastFrame().draws, c.drawn ? 4 : 3);
        EXPECT_EQ(hook->lastFrame().culled, c.drawn ? 0 : 1);
    }
}

TEST_F(SceneRenderTest, DisabledRenderersObjectsAndCamerasDrawNothing) {
    load("box");
    // Two ways to hide an object, on the component and on the whole object; each takes one draw
    // away, 4 - 2 = 2.
    component<MeshRenderer>("Block").enabled = false;
    object("Facing").setActive(false);
    frame();
    EXPECT_TRUE(near(seen("Block"), black));
    EXPECT_TRUE(near(seen("Facing"), black));
    EXPECT_EQ(hook->lastFrame().draws, 2);
    // Lookup and projection still work on a disabled camera, so seen() can go on using it below.
    camera().enabled = false;
    frame();
    EXPECT_EQ(hook->lastFrame().cameras, 0);
    EXPECT_TRUE(near(seen("Bare"), black)) << "what no camera draws is black";
}

TEST_F(SceneRenderTest, ObjectsOutsideTheViewAreLeftOut) {
    load("box");
    object("Block").transform().localPosition = vec3(0, 0, -10);  // behind the camera
    frame();
    EXPECT_EQ(hook->lastFrame().culled, 1);
    EXPECT_EQ(hook->lastFrame().draws, 3);
}

TEST_F(SceneRenderTest, MaterialGivesEachRendererItsOwnCopyOnFirstAccess) {
    load("box");
    auto& block = component<MeshRenderer>("Block");
    auto& facing = component<MeshRenderer>("Facing");
    // Sharing one asset is what gives the later check on Facing its meaning: a colour written to
    // the asset would turn both objects green.
    ASSERT_EQ(block.baseMaterial(), facing.baseMaterial()) << "both name materials/red_culled.json";
    Material* own = block.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, block.baseMaterial());
    EXPECT_EQ(block.material(), own) << "made once";
    own->setColor("_Color", green);
    frame();
    EXPECT_TRUE(near(seen("Block"), green));
    EXPECT_TRUE(near(seen("Facing"), red)) << "the shared asset is unchanged";
    // This is the asset the block named from the start, so it is the call itself, not a change of
    // asset, that drops the green copy.
    block.setBaseMaterial(facing.baseMaterial());
    frame();
    EXPECT_TRUE(near(seen("Block"), red)) << "a new asset replaces the copy";
}

TEST_F(SceneRenderTest, TheSceneLightLightsLitObjects) {
    load("box");
    Light* sun = object("Main Camera").addComponent<Light>();
    ASSERT_NE(sun, nullptr);
    // With ambient light and fog out of the way the sun is the only light left, which the black
    // result further down relies on.
    sun->ambientColor = black;
    sun->fogDensity = 0.0f;
    sun->color = vec4(1.0f);
    frame();  // the light shines along the camera's view: the sphere's near side is lit
    // Read now, because the next frame overwrites the screen; it is compared only at the end.
    const vec4 lit = seen("Bare");
    sun->color = black;
    frame();
    EXPECT_TRUE(near(seen("Bare"), black)) << "no sun and no ambient light";
    EXPECT_GT(lit.r, 0.4f);
}

TEST_F(SceneRenderTest, ACameraWithATargetTextureDrawsThereAndNotOnTheScreen) {
    load("target");
    frame();
    RenderTexture& target = texture("textures/camera_target.json");
    Camera& cam = camera("Texture Camera");
    EXPECT_EQ(cam.pixelSize(), ivec2(16, 16));
    // The projection uses the 16 x 16 target rather than the 32 x 32 screen, so a point in the
    // middle of the view lands on (8, 8).
    const ivec2 centre = seenAt(cam, vec3(0.0f));
    EXPECT_EQ(centre, ivec2(8, 8));
    EXPECT_TRUE(near(pixel(target, centre.x, centre.y), red));
    EXPECT_TRUE(near(pixel(target, 0, 0), blue)) << "cleared to the camera's background";
    EXPECT_TRUE(near(screen(size / 2, size / 2), black)) << "the screen is left alone";
    EXPECT_TRUE(near(screen(0, 0), black));
}

// A slow overview draws into its target in one frame of every frameInterval; the target keeps
// the last picture in between. Each frame clears to a colour of its own, so the target tells
// which frame drew it last.
TEST_F(SceneRenderTest, ACameraWithAFrameIntervalDrawsItsTargetInOneFrameOfEveryN) {
    load("target");
    Camera& cam = camera("Texture Camera");
    RenderTexture& target = texture("textures/camera_target.json");
    // Red rises by 0.1 a frame, about 25 steps of 255, so neighbouring frames can be told apart.
    auto shade = [](int frame) { return vec4(0.1f * float(frame), 0.0f, 1.0f, 1.0f); };
    struct Case {
        int interval;
        std::vector<int> shown;  // after each of six frames, the frame whose picture the target holds
    };
    // With interval 3, frame 1 draws, 2 and 3 are skipped and 4 draws again, so the target holds
    // 1, 1, 1, 4, 4, 4.
    for (const Case& c : {Case{1, {1, 2, 3, 4, 5, 6}}, Case{2, {1, 1, 3, 3, 5, 5}}, Case{3, {1, 1, 1, 4, 4, 4}}}) {
        SCOPED_TRACE(c.interval);
        cam.frameInterval = c.interval;
        // Left alone, this would carry over the last draw of the previous case, and the first
        // frame here need not draw.
        cam.lastDrawnFrame = -1;  // as a newly loaded camera: its first frame draws
        for (int f = 1; f <= 6; ++f) {
            // The colour changes on skipped frames too, so a draw that should not have happened
            // shows up in the target.
            cam.backgroundColor = shade(f);
            frame();
            EXPECT_TRUE(near(pixel(target, 0, 0), shade(c.shown[size_t(f - 1)]))) << "after frame " << f;
        }
    }
    // A camera drawing to the screen draws every frame whatever it asks: nothing keeps the screen.
    cam.targetTexture = nullptr;
    // Three frames are fewer than the interval: if it applied to the screen, at most one of them
    // would be drawn and the others would fail.
    cam.frameInterval = 4;
    for (int f = 1; f <= 3; ++f) {
        cam.backgroundColor = shade(f);
        frame();
        EXPECT_TRUE(near(screen(0, 0), shade(f))) << "screen, frame " << f;
    }
}

// The colour tells which path drew an object: green the matching replacement pass, red its own
// shader, blue the replacement's first pass, black none.
TEST_F(SceneRenderTest, ReplacementShaderThroughTheCameraDrawsOnlyTaggedObjects) {
    load("replacement");
    frame();
    EXPECT_TRUE(near(seen("Wheel"), green)) << "the replacement's Wheel pass";
    EXPECT_TRUE(near(seen("Plain"), black)) << "no TerrainEffect tag: not drawn";

    // Fetched before the replacement is cleared, because it is set again further down with an
    // empty tag.
    Shader* replacement = camera().replacementShader;
    camera().clearReplacement();
    frame();
    EXPECT_TRUE(near(seen("Wheel"), red)) << "its own shader again";
    EXPECT_TRUE(near(seen("Plain"), red));

    camera().setReplacement(replacement, "");
    frame();
    EXPECT_TRUE(near(seen("Wheel"), blue)) << "no tag: every object through the first pass";
    EXPECT_TRUE(near(seen("Plain"), blue));
}

TEST_F(SceneRenderTest, CommandListsRunAtTheirEventOnEveryRenderOfTheirCameraOnly) {
    struct Case {
        CameraStage event;
        vec4 atBlock;  // in the first camera's target after a frame
    };
    const Case cases[] = {
        {CameraStage::BeforeOpaque, red},  // the box is drawn over the clear
        {CameraStage::BeforeEffects, green},  // after every object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        // The case before left the first camera disabled; loading again brings it back enabled,
        // and the references below must be taken after the load.
        load("commands");
        Camera& first = camera("First");
        Camera& second = camera("Second");
        RenderTexture& target = texture("textures/camera_target.json");
        // Float texels hold sums of 0.1 within the 1e-4 tolerance; with 8 bits, 0.1 would be
        // stored as 26/255, about 0.002 off.
        RenderTexture counter(2, 2, 0, TextureFormat::RGBA32F);
        // A new texture's contents are undefined, so the count is set to zero before anything adds
        // to it.
        Draw::setTarget(&counter);
        Draw::clear(false, true, vec4(0.0f));
        Draw::setTarget(nullptr);
        Material add(shader("shaders/add.json"));  // adds 0.1 wherever it draws
        CommandList list;
        list.blit(target, &counter, add);
        // Back to the camera's target before the clear, which could otherwise fall on the counter
        // and wipe the count, as green has no red.
        list.restoreTarget();
        list.clearTarget(false, true, green);
        first.attachCommandList(c.event, &list);
        auto count = [&] { return pixel(counter, 0, 0).r; };

        frame();
        // The count is never reset within a case, so each expected value is 0.1 times all runs so
        // far: frame, explicit render, then the render while disabled.
        EXPECT_NEAR(count(), 0.1f, 1e-4f) << "once a frame, with two cameras rendering";
        // No object covers the corner, so it is green in both cases; only the pixel on the block
        // tells whether the list ran before or after the objects.
        EXPECT_TRUE(near(pixel(target, 8, 8), c.atBlock));
        EXPECT_TRUE(near(pixel(target, 0, 0), green));
        EXPECT_TRUE(near(screen(size / 2, size / 2), red)) << "the second camera has no list";
        first.render();
        EXPECT_NEAR(count(), 0.2f, 1e-4f) << "an explicit render runs it too";
        second.render();
        EXPECT_NEAR(count(), 0.2f, 1e-4f);
        first.enabled = false;
        frame();
        EXPECT_NEAR(count(), 0.2f, 1e-4f) << "a disabled camera is not rendered by the frame";
        first.render();
        EXPECT_NEAR(count(), 0.3f, 1e-4f) << "but renders on request";
        // The list is a local passed by address, so it must be detached before it goes out of
        // scope; the render that follows shows that it no longer runs.
        first.detachCommandList(c.event, &list);
        first.render();
        EXPECT_NEAR(count(), 0.3f, 1e-4f);
    }
}

TEST_F(SceneRenderTest, LoadingASceneAgainAndAgainKeepsTheGpuObjectCount) {
    auto loadAndDraw = [&] {
        load("reload");
        frame();
        // Asking for the material makes a copy owned by this renderer, so every round also has a
        // copy to release.
        component<MeshRenderer>("Block").material()->setColor("_Color", green);
        frame();
    };
    // The counts are taken after a first round, so that assets which stay loaded between scenes
    // belong to the baseline.
    loadAndDraw();
    // These make sure the scene really exercises several cameras, meshes and UI; an empty scene
    // would keep its counts trivially.
    ASSERT_EQ(hook->lastFrame().cameras, 2);
    ASSERT_GT(hook->lastFrame().draws, 4);
    ASSERT_GT(hook->lastFrame().uiQuads, 1);
    const int gpuObjects = hook->liveGpuObjects();
    const int referables = Referable::liveCount();
    // Even one object left behind per load would add up to 100 here.
    for (int i = 0; i < 100; ++i) loadAndDraw();
    EXPECT_EQ(hook->liveGpuObjects(), gpuObjects);
    EXPECT_EQ(Referable::liveCount(), referables) << "meshes and material copies go with their scene";
}
}  // namespace
}  // namespace tarla::test
