// The flakes' one cheap draw: the quad pass writes the quads of the flakes in view and one
// indexed draw, counted on the GPU, draws them. Checked against the first drawing of the game
// (one instance a flake, read from a storage buffer in the vertex stage: tests/particles/
// reference), pixel by pixel, and for the light the flakes take from the scene.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include "ParticleFixture.h"
#include "TempDir.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/GlProgram.h"
#include "platform/gles/GlesDevice.h"
#include "shared/render/Draw.h"
#include "shared/render/GeneratedQuads.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Shader.h"
#include "shared/render/View.h"
#include "Collect.h"

namespace tarla::testing {
namespace {
std::string readFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

constexpr int side = 96;

class FlakeQuadsTest : public ParticleFixture {
protected:
    // A cloud of flakes in a 2 m box round `at`, fading, spinning and falling as asked.
    ParticleRendererGPU& cloud(vec3 at = vec3(0.0f)) {
        auto& s = system(at);
        s.emitterShape = EmitterShape::Box;
        s.emitterSize = vec3(2.0f);
        s.fillShape = 1.0f;
        s.minInitSpeed = s.maxInitSpeed = 0.0f;
        s.minLifeTime = s.maxLifeTime = 30.0f;
        s.fadeIn = 0.01f;
        s.minScale = 1.5f;
        s.maxScale = 3.0f;
        s.particlesLoad = 10;
        return s;
    }
    // The scene's light made neutral: the flakes show their own colour, as before they were lit.
    static void light(vec3 ambient, vec3 sun, vec3 fogColor = vec3(0.0f), float fogDensity = 0.0f) {
        Shader::setGlobalVector("_AmbientColor", vec4(ambient, 1.0f));
        Shader::setGlobalVector("_LightColor", vec4(sun, 1.0f));
        Shader::setGlobalVector("_WorldDirectionalLightPos", vec4(0, 1, 0, 0));
        Shader::setGlobalVector("_FogColor", vec4(fogColor, 1.0f));
        Shader::setGlobalVector("_FogParams", vec4(0.0f, 0.0f, 0.0f, fogDensity));
        Shader::setGlobalVector("_SpotLightColor", vec4(0.0f));
    }
    // Headlights at the eye shining along +z, 40 m far, a wide cone.
    static void headlights(vec3 colour) {
        Shader::setGlobalVector("_SpotLightPos", vec4(0.0f, 0.0f, 0.0f, 40.0f));
        Shader::setGlobalVector("_SpotLightDir", vec4(0.0f, 0.0f, 1.0f, 0.0f));
        Shader::setGlobalVector("_SpotLightColor", vec4(colour, 0.0f));
        Shader::setGlobalVector("_SpotLightCone", vec4(std::cos(0.6f), 1.0f / (std::cos(0.2f) - std::cos(0.6f)), 1.0f / 400.0f, 0.0f));
    }
    void look(vec3 eye, vec3 at) {
        Draw::setTarget(&target);
        Draw::setView(View::perspective(eye, at, vec3(0, 1, 0), 50.0f, 1.0f, 0.1f, 200.0f));
        Draw::clear(true, true, vec4(0, 0, 0, 1));
    }
    std::vector<vec4> pixels() {
        std::vector<vec4> px;
        EXPECT_TRUE(target.readPixels(px));
        Draw::setTarget(nullptr);
        return px;
    }
    std::vector<vec4> drawnByQuads(ParticleRendererGPU& s, Material& m) {
        s.DrawPart(&m);
        return pixels();
    }
    // The first drawing: one instance of a point made a strip, for every flake of the buffer.
    std::vector<vec4> drawnPerInstance(ParticleRendererGPU& s) {
        Material& m = referenceMaterial();
        s.UpdateParticlesMaterial(&m);
        m.setBuffer("particleBuffer", s.particleBuffer());
        Draw::generated(m, 0, mat4(1.0f), Topology::Points, 1, s.GetCount());
        return pixels();
    }
    Material& referenceMaterial() {
        if (!reference) {
            const std::string game = TARLA_SOURCE_ASSETS;
            for (const char* f : {"shaders/include/snow_particle.glsl", "shaders/snow_flake.frag"})
                folder.write(f, readFile(game + "/" + f));
            folder.write("shaders/flake_per_instance.vert",
                         readFile(game + "/../tests/particles/reference/flake_per_instance.vert"));
            folder.write("shaders/flake_per_instance.json", R"({ "name": "FlakePerInstance", "passes": [
                { "vertex": "shaders/flake_per_instance.vert", "fragment": "shaders/snow_flake.frag",
                  "pointsAsStrips": true, "blend": "alpha", "depthWrite": false, "cull": "off" } ] })");
            folder.write("materials/flake_per_instance.json",
                         R"({ "shader": "shaders/flake_per_instance.json", "properties": { "_MainTex": "white" } })");
            referenceAssets = std::make_unique<gles::AssetCache>(folder.path(), renderer->device());
            DataError error;
            reference = collect(referenceAssets->material("materials/flake_per_instance.json"), error);
            if (!reference) throw std::runtime_error(error.text());
        }
        return *reference;
    }
    QuadDrawArgs drawArgs(const ParticleRendererGPU& s) {
        QuadDrawArgs a;
        s.quadArgsBuffer()->readBack(&a, sizeof a);
        return a;
    }

    void TearDown() override {
        reference = nullptr;
        referenceAssets.reset();
        ParticleFixture::TearDown();
    }

    RenderTexture target{side, side, 16, TextureFormat::RGBA32F};
    TempDir folder;
    std::unique_ptr<gles::AssetCache> referenceAssets;
    Material* reference = nullptr;
};

struct Difference {
    double mean = 0.0;    // of |a - b| over every channel of every pixel
    double within = 0.0;  // share of pixels whose every channel is within 0.02
    double coverage = 0.0, referenceCoverage = 0.0;  // summed alpha-weighted red
};

Difference compare(const std::vector<vec4>& a, const std::vector<vec4>& b) {
    Difference d;
    int close = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const vec4 e = glm::abs(a[i] - b[i]);
        d.mean += double(e.r + e.g + e.b) / 3.0;
        close += glm::all(glm::lessThanEqual(vec3(e), vec3(0.02f))) ? 1 : 0;
        d.coverage += a[i].r + a[i].g + a[i].b;
        d.referenceCoverage += b[i].r + b[i].g + b[i].b;
    }
    d.mean /= double(a.size());
    d.within = double(close) / double(a.size());
    return d;
}

struct LookCase {
    const char* name;
    float velocityStretch, angularSpeed, useRandomAngle, fadeIn, fadeOut, lifeTime, gravity;
    vec4 color1, color2;
    int frames;
    // Share of pixels that must match within 0.02. Blending one colour over itself gives the same
    // whatever the order, so with one colour (alphas apart) every pixel matches; with two, the
    // pixels where flakes overlap depend on which the GPU drew first.
    double within;
};

TEST_F(FlakeQuadsTest, TheQuadsDrawWhatTheFirstDrawingDrew) {
    const LookCase cases[] = {
        {"still flakes at random angles", 0.0f, 0.0f, 1.0f, 0.01f, -1.0f, 30.0f, 0.0f, {1, 1, 1, 0.95f},
         {1, 1, 1, 0.6f}, 4, 0.999},
        {"falling, spinning and stretched", 0.6f, 4.0f, 1.0f, 0.01f, 0.85f, 30.0f, 9.81f, {0.9f, 0.95f, 1, 1},
         {0.9f, 0.95f, 1, 0.7f}, 8, 0.999},
        {"fading in and out", 0.0f, 1.0f, 0.0f, 0.4f, 0.3f, 1.2f, 1.0f, {1, 1, 1, 1}, {1, 1, 1, 0.5f}, 40, 0.999},
        {"in two colours", 0.3f, 1.0f, 1.0f, 0.2f, 0.8f, 3.0f, 1.0f, {1, 0.2f, 0.2f, 1}, {0.2f, 0.3f, 1.0f, 0.6f}, 20,
         0.96},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene->destroy();
        scene = std::make_unique<Scene>("particles", 0);
        auto& s = cloud();
        s.particlesLoad = 3;  // few enough that flakes seldom overlap: where they do, the order of blending differs
        s.velocityStretch = c.velocityStretch;
        s.angularSpeed = c.angularSpeed;
        s.useRandomAngle = c.useRandomAngle;
        s.fadeIn = c.fadeIn;
        s.fadeOut = c.fadeOut;
        s.minLifeTime = c.lifeTime * 0.5f;
        s.maxLifeTime = c.lifeTime;
        s.gravity = c.gravity;
        s.minDrag = s.maxDrag = 2.0f;
        s.groundLevel = -50.0f;  // falling through the view, not piling up on a floor
        s.color1 = Color(c.color1.r, c.color1.g, c.color1.b, c.color1.a);
        s.color2 = Color(c.color2.r, c.color2.g, c.color2.b, c.color2.a);
        for (int i = 0; i < c.frames; ++i) frame(1.0f / 30.0f);
        light(vec3(1.0f), vec3(0.0f));
        Material quads = flakeMaterial();
        s.UpdateParticlesMaterial(&quads);
        look(vec3(0.3f, 0.5f, -4.0f), vec3(0.0f));
        const std::vector<vec4> now = drawnByQuads(s, quads);
        look(vec3(0.3f, 0.5f, -4.0f), vec3(0.0f));
        const std::vector<vec4> before = drawnPerInstance(s);
        const Difference d = compare(now, before);
        EXPECT_GT(d.referenceCoverage, side * side * 0.02) << "the flakes cover a good part of the view";
        EXPECT_LT(d.mean, 0.004) << "pixels differ only where overlapping flakes blend in another order";
        EXPECT_GT(d.within, c.within);
        EXPECT_NEAR(d.coverage, d.referenceCoverage, d.referenceCoverage * 0.01);
    }
}

TEST_F(FlakeQuadsTest, OnlyLiveFlakesInViewBecomeQuads) {
    auto& s = cloud();
    s.minLifeTime = 0.5f;
    s.maxLifeTime = 2.0f;
    for (int i = 0; i < 20; ++i) frame(1.0f / 30.0f);
    const std::vector<Particle> all = flakes(s);
    // Alive and not faded below what the flake shader shows.
    const int alive = countFlakes(all, [&](const Particle& p) {
        if (p.speedLife.w <= 0.0f || p.color.x <= 0.0f) return false;
        const float age = p.color.x - p.speedLife.w;
        const float in = std::clamp(age / s.fadeIn, 0.0f, 1.0f);
        const float out = std::clamp((1.0f - age / p.color.x) / (1.0f - s.fadeOut), 0.0f, 1.0f);
        return s.color1.a * in * out >= 0.004f;
    });
    ASSERT_GT(alive, 0);
    Material quads = flakeMaterial();
    s.UpdateParticlesMaterial(&quads);
    light(vec3(1.0f), vec3(0.0f));
    struct {
        const char* name;
        vec3 eye, at;
        int expected;
    } views[] = {{"from 8 m every flake is in view", vec3(0, 0, -8), vec3(0.0f), alive},
                 {"looking away none is", vec3(0, 0, -8), vec3(0, 0, -20), 0}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        look(v.eye, v.at);
        s.DrawPart(&quads);
        Draw::setTarget(nullptr);
        const QuadDrawArgs a = drawArgs(s);
        EXPECT_EQ(a.indexCount, static_cast<uint32_t>(v.expected * 6));
        EXPECT_EQ(a.instanceCount, 1u);
        EXPECT_LT(alive, s.GetCount()) << "some flakes are dead: the draw counts only the others";
    }
}

TEST_F(FlakeQuadsTest, FlakesTakeTheScenesLight) {
    auto& s = cloud(vec3(0, 0, 20));
    s.color1 = s.color2 = Color(1, 1, 1, 1);
    for (int i = 0; i < 4; ++i) frame();
    Material quads = flakeMaterial();
    s.UpdateParticlesMaterial(&quads);
    auto meanColour = [&](vec3 ambient, vec3 sun, vec3 fog, float density) {
        light(ambient, sun, fog, density);
        look(vec3(0, 0, 0), vec3(0, 0, 20));
        const std::vector<vec4> px = drawnByQuads(s, quads);
        glm::dvec3 sum(0.0);
        for (const vec4& p : px) sum += glm::dvec3(vec3(p));
        return sum;
    };
    const glm::dvec3 plain = meanColour(vec3(1.0f), vec3(0.0f), vec3(0.0f), 0.0f);
    ASSERT_GT(plain.r, 20.0);
    // The default daylight of the levels: ambient sky light and a white sun.
    const glm::dvec3 day = meanColour(vec3(0.35f, 0.4f, 0.48f), vec3(1.0f, 0.97f, 0.9f), vec3(0.0f), 0.0f);
    EXPECT_NEAR(day.r / plain.r, 1.0, 0.05) << "daylight flakes look as their own colour";
    // The night levels' light.
    const glm::dvec3 night = meanColour(vec3(0.16f, 0.18f, 0.26f), vec3(0.24f, 0.28f, 0.4f), vec3(0.0f), 0.0f);
    EXPECT_NEAR(night.r / plain.r, 0.16 + 0.24 * 0.65, 0.03) << "at night they are as dim as the night";
    EXPECT_GT(night.b / night.r, 1.4) << "and as blue";
    // At night in the headlights' cone they light up warm; the same light behind the eye does nothing.
    auto inHeadlights = [&](vec3 direction) {
        light(vec3(0.16f, 0.18f, 0.26f), vec3(0.24f, 0.28f, 0.4f));
        headlights(vec3(1.0f, 0.9f, 0.7f) * 2.0f);
        Shader::setGlobalVector("_SpotLightDir", vec4(direction, 0.0f));
        look(vec3(0, 0, 0), vec3(0, 0, 20));
        const std::vector<vec4> px = drawnByQuads(s, quads);
        glm::dvec3 sum(0.0);
        for (const vec4& p : px) sum += glm::dvec3(vec3(p));
        return sum;
    };
    const glm::dvec3 lit = inHeadlights(vec3(0, 0, 1)), away = inHeadlights(vec3(0, 0, -1));
    EXPECT_GT(lit.r / night.r, 1.5) << "the headlights light the flakes they reach";
    EXPECT_NEAR(away.r / night.r, 1.0, 0.02) << "and none behind them";
    // Thick blue fog 20 m out: the flakes sink into it.
    const float density = 0.03f;
    const double fogged = 1.0 - std::exp(-(20.0 * density) * (20.0 * density));
    const glm::dvec3 fog = meanColour(vec3(1.0f), vec3(0.0f), vec3(0, 0, 1), density);
    EXPECT_NEAR(fog.r / plain.r, 1.0 - fogged, 0.04);
    EXPECT_NEAR(fog.b / plain.b, 1.0, 0.02) << "white flakes in blue fog keep their blue";
}

TEST_F(FlakeQuadsTest, NoFlakeShaderReadsAStorageBufferInItsVertexStage) {
    for (const char* path : {"shaders/snow_flake.json", "shaders/snow_flake_impact.json"}) {
        SCOPED_TRACE(path);
        DataError error;
        Shader* shader = collect(renderer->assets().shader(path), error);
        ASSERT_NE(shader, nullptr) << error.text();
        for (int p = 0; p < shader->passCount(); ++p) {
            const auto* program = static_cast<const gles::GlProgram*>(shader->pass(p).program.get());
            ASSERT_NE(program, nullptr);
            EXPECT_TRUE(program->storage.empty()) << "pass " << p << " has a storage block";
        }
    }
}
}  // namespace
}  // namespace tarla::testing
