// The sun's shadows through the render hook: what casts, what receives, the effects setting,
// and surfaces that must not shadow themselves.
#include <algorithm>
#include <cmath>
#include <functional>
#include "SceneTest.h"
#include "shared/Settings.h"
#include "shared/render/Light.h"
#include "shared/render/MeshRenderer.h"
#include "Collect.h"

namespace tarla::test {
namespace {
class ShadowTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (HasFatalFailure()) return;
        saved = Settings::get();
        load("shadow");
    }
    void TearDown() override {
        Settings::set(saved);
        SceneTest::TearDown();
    }
    void setEffects(bool on) {
        GameSettings s = Settings::get();
        s.effects = on;
        Settings::set(s);
    }
    Camera& camera() { return component<Camera>("Main Camera"); }
    Light& sun() { return component<Light>("Sun"); }
    // The screen where a point of the ground shows.
    vec4 ground(float x, float z) { return screen(seenAt(camera(), vec3(x, 0.0f, z))); }
    // Every pixel of the screen after a frame.
    std::vector<vec4> wholeScreen() {
        frame();
        return pixels(*renderer->device().screenFrame());
    }
    Material& gameMaterial(const char* path) {
        DataError error;
        Material* m = collect(gameAssets().material(path), error);
        if (!m) throw std::runtime_error(error.text());
        return *m;
    }

    GameSettings saved;
};

// The block hangs 2..4 m over the ground; the sun's rays fall at 60 degrees towards +z, so its
// shadow lies on the ground at z -0.85..2.3, the camera above seeing z 0..2.3 of it.
TEST_F(ShadowTest, ABlockOverTheGroundShadowsItUnlessSomethingSwitchesTheShadowOff) {
    frame();
    const vec4 shaded = ground(0.0f, 1.2f), open = ground(3.0f, 1.2f);
    EXPECT_LT(shaded.r, open.r * 0.35f) << "the sun's light is gone where the block's shadow falls";
    EXPECT_GT(shaded.r, 0.05f) << "ambient light stays";
    EXPECT_TRUE(near(ground(-3.0f, 1.2f), open)) << "the ground is lit elsewhere";
    EXPECT_TRUE(near(ground(0.0f, 3.8f), open));
    EXPECT_GT(hook->lastFrame().shadowCasters, 0);

    struct Case {
        const char* what;
        std::function<void(bool)> switchOff;  // true: off, false: back as it was
    };
    const Case cases[] = {
        {"effects off", [&](bool off) { setEffects(!off); }},
        {"the sun without shadows", [&](bool off) { sun().shadows = !off; }},
        {"the block does not cast", [&](bool off) { component<MeshRenderer>("Block").castShadows = !off; }},
        {"no sun", [&](bool off) { sun().enabled = !off; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.switchOff(true);
        frame();
        const vec4 open = ground(3.0f, 1.2f);
        EXPECT_TRUE(near(ground(0.0f, 1.2f), open)) << "lit like the open ground";
        EXPECT_GT(open.r, 0.5f);
        c.switchOff(false);
    }
    setEffects(false);
    frame();
    EXPECT_EQ(hook->lastFrame().shadowCasters, 0) << "no shadow pass with effects off";
    setEffects(true);
    frame();
    EXPECT_LT(ground(0.0f, 1.2f).r, ground(3.0f, 1.2f).r * 0.35f) << "and back on again";
}

TEST_F(ShadowTest, TransparentObjectsDoNotCast) {
    component<MeshRenderer>("Block").setBaseMaterial(&gameMaterial("materials/glass.json"));
    frame();
    // The glass block covers none of the ground looked at; its shadow would.
    EXPECT_TRUE(near(ground(0.0f, 1.2f), ground(3.0f, 1.2f)));
}

TEST_F(ShadowTest, ABoxStandingOnTheGroundIsShadowedRightFromItsFoot) {
    object("Block").setActive(false);
    SceneObject& crate = object("Crate");
    crate.transform().localPosition = vec3(0.0f, 1.0f, -3.0f);  // z -4..-2: its sunless side seen from above
    crate.transform().setLocalEulerAngles(vec3(0.0f));
    crate.setActive(true);
    frame();
    // The shadow runs from its foot at z -2 to z -0.85.
    const vec4 open = ground(3.0f, -1.5f);
    EXPECT_LT(ground(0.0f, -1.9f).r, open.r * 0.5f) << "no gap of light along the foot";
    EXPECT_LT(ground(0.0f, -1.2f).r, open.r * 0.5f);
    EXPECT_TRUE(near(ground(0.0f, -0.4f), open)) << "the shadow is no longer than the box is tall";
}

TEST_F(ShadowTest, CastersOutOfViewTowardsTheSunStillShadeWhatIsSeen) {
    object("Block").setActive(false);
    object("Wall").setActive(true);  // 10 m tall at z -8: its shadow reaches z -2
    frame();
    EXPECT_GT(hook->lastFrame().culled, 0) << "the cameras leave the wall out";
    EXPECT_LT(ground(3.0f, -3.5f).r, ground(3.0f, 1.0f).r * 0.35f);
    EXPECT_GE(hook->shadows().culled(), 1) << "the shed 500 m away is not drawn into the map";
}

TEST_F(ShadowTest, ACameraDrawingIntoATextureSharesTheMainCamerasShadows) {
    object("Map Camera").setActive(true);
    frame();
    Camera& map = component<Camera>("Map Camera");
    RenderTexture& target = texture("textures/camera_target.json");
    auto seen = [&](vec3 world) {
        const ivec2 p = seenAt(map, world);
        return pixel(target, p.x, p.y);
    };
    EXPECT_LT(seen(vec3(0.0f, 0.0f, 1.2f)).r, seen(vec3(3.0f, 0.0f, 1.2f)).r * 0.35f);
    EXPECT_EQ(hook->lastFrame().cameras, 2);
}

TEST_F(ShadowTest, ACameraWithoutShadowsDrawsTheGroundLitWhileTheOthersKeepThem) {
    object("Map Camera").setActive(true);
    Camera& map = component<Camera>("Map Camera");
    map.shadows = false;
    frame();
    RenderTexture& target = texture("textures/camera_target.json");
    auto seen = [&](vec3 world) {
        const ivec2 p = seenAt(map, world);
        return pixel(target, p.x, p.y);
    };
    EXPECT_TRUE(near(seen(vec3(0.0f, 0.0f, 1.2f)), seen(vec3(3.0f, 0.0f, 1.2f)))) << "no shadow in the map";
    EXPECT_LT(ground(0.0f, 1.2f).r, ground(3.0f, 1.2f).r * 0.35f) << "the main camera, drawn after it, still has it";
}

TEST_F(ShadowTest, TheMapIsDrawnAgainOnlyWhenSomethingInItChanged) {
    frame();
    EXPECT_FALSE(hook->shadows().reused()) << "the first map is drawn";
    frame();
    EXPECT_TRUE(hook->shadows().reused()) << "nothing moved";
    EXPECT_LT(ground(0.0f, 1.2f).r, ground(3.0f, 1.2f).r * 0.35f) << "the kept map still shades";
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a caster moves", [&] { object("Block").transform().localPosition.x += 3.0f; }},
        {"a caster turns on", [&] { object("Crate").setActive(true); }},
        {"the sun turns", [&] { sun().transform().setLocalEulerAngles({55, 10, 0}); }},
        {"the camera moves", [&] { camera().transform().localPosition.x += 2.0f; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        frame();
        EXPECT_FALSE(hook->shadows().reused());
        frame();
        EXPECT_TRUE(hook->shadows().reused());
    }
    // Moved 3 m along x, the block's shadow went with it.
    object("Block").transform().localPosition = {3.0f, 3.0f, -1.0f};
    object("Crate").setActive(false);
    sun().transform().setLocalEulerAngles({60, 0, 0});
    camera().transform().localPosition = {0.0f, 8.0f, 0.0f};
    frame();
    EXPECT_GT(ground(0.0f, 1.2f).r, ground(3.0f, 1.2f).r * 2.0f) << "lit where the shadow was, shaded where it went";
}

TEST_F(ShadowTest, ConvexObjectsAndTheGroundDoNotShadowThemselves) {
    // A convex surface can only be shaded by itself where it faces away from the sun, where no
    // sunlight reaches anyway: with shadows on, every pixel is as with them off. (Where the sun
    // only grazes a surface the filter's reach may take a trace of its little light: a few
    // 255ths. Shadowing itself takes a tenth of the light and more, in stripes.)
    const char* const alone[] = {"Ground", "Ball", "Crate"};
    const float elevations[] = {60.0f, 30.0f, 12.0f};
    for (const char* name : alone) {
        for (const char* other : {"Ground", "Block", "Ball", "Crate"})
            object(other).setActive(std::string(other) == name);
        for (float elevation : elevations) {
            SCOPED_TRACE(std::string(name) + " under a sun " + std::to_string(int(elevation)) + " degrees up");
            object("Sun").transform().setLocalEulerAngles(vec3(elevation, 20.0f, 0.0f));
            setEffects(false);
            const std::vector<vec4> without = wholeScreen();
            setEffects(true);
            const std::vector<vec4> with = wholeScreen();
            int differing = 0;
            float worst = 0.0f;
            for (size_t i = 0; i < with.size(); ++i) {
                const vec4 d = glm::abs(with[i] - without[i]);
                worst = std::max({worst, d.r, d.g, d.b});
                if (std::max({d.r, d.g, d.b}) > 8.0f / 255.0f) ++differing;
            }
            EXPECT_EQ(differing, 0) << "largest difference " << worst;
            EXPECT_GT(hook->lastFrame().shadowCasters, 0);
        }
    }
}

// Surfaces of one colour draw through Tarla/Lit Colour, which skips the texture lookup: every
// pixel must be as Tarla/Lit with its white texture draws it, in shadow, in the open, on the
// sides turned away from the sun and with the mesh's vertex colours.
TEST_F(ShadowTest, TheColourShaderLooksAsTheLitShaderWithNoTexture) {
    for (const char* name : {"Ball", "Crate"}) object(name).setActive(true);
    object("Sun").transform().setLocalEulerAngles(vec3(35.0f, 20.0f, 0.0f));
    const char* const drawn[] = {"Ground", "Block", "Ball", "Crate"};
    for (const float vertexColour : {0.0f, 1.0f}) {
        for (const bool effects : {true, false}) {
            SCOPED_TRACE(std::string(effects ? "with" : "without") + " shadows, vertex colour " + std::to_string(vertexColour));
            setEffects(effects);
            std::vector<vec4> screens[2];
            for (int s = 0; s < 2; ++s) {
                DataError error;
                Shader* shader = collect(gameAssets().shader(s == 0 ? "shaders/lit.json" : "shaders/lit_colour.json"), error);
                ASSERT_NE(shader, nullptr) << error.text();
                Material material(*shader);
                material.setColor("_Color", vec4(0.8f, 0.6f, 0.4f, 1.0f));
                material.setFloat("_VertexColor", vertexColour);
                for (const char* name : drawn) component<MeshRenderer>(name).materials = {&material};
                screens[s] = wholeScreen();
                for (const char* name : drawn) component<MeshRenderer>(name).materials.clear();
            }
            float worst = 0.0f, darkest = 1.0f, brightest = 0.0f;
            for (size_t i = 0; i < screens[0].size(); ++i) {
                const vec4 d = glm::abs(screens[0][i] - screens[1][i]);
                worst = std::max({worst, d.r, d.g, d.b});
                darkest = std::min(darkest, screens[0][i].r);
                brightest = std::max(brightest, screens[0][i].r);
            }
            EXPECT_LE(worst, 1.5f / 255.0f);
            EXPECT_GT(brightest, darkest + 0.3f) << "lit and shaded surfaces are both on the screen";
        }
    }
}

TEST_F(ShadowTest, TheRendererGoneShadersSeeNoShadow) {
    frame();
    ASSERT_NE(Shader::global("_ShadowParams"), nullptr);
    EXPECT_GT(Shader::global("_ShadowParams")->vector.x, 0.0f);
    engine.reset();
    hook.reset();
    EXPECT_EQ(Shader::global("_ShadowParams")->vector.x, 0.0f) << "the map it published is gone";
}
}  // namespace
}  // namespace tarla::test
