// What the per-frame step sends to the kernels and when: emitter tracking, time, the refresh
// with and without updateValues, and a change of emitter shape.
#include <cmath>
#include "ParticleFixture.h"
#include "shared/render/GpuBuffer.h"

namespace tarla::testing {
namespace {
// Tests read what the step sent through sent(), by parameter name, after frame() has run.
class StepTest : public ParticleFixture {
protected:
    const PropertyValue& sent(const char* name) {
        // A parameter that was never sent throws with its name, so the test fails with a readable
        // reason instead of following a null pointer.
        const PropertyValue* v = kernels().parameters().find(propertyId(name));
        if (!v) throw std::runtime_error(std::string(name) + " was never sent");
        return *v;
    }
};

TEST_F(StepTest, EmitterSpeedIsMeasuredOverTheFrameAndStaysFiniteWithoutTime) {
    auto& s = system();
    SceneObject& emitter = object("Emitter", vec3(2, 0, 0));
    s.emitterTransform = &emitter.transform();
    frame(0.02f);
    // The emitter stands at x = 2 on its first frame, and that must not count as a move from the
    // origin.
    EXPECT_EQ(sent("emitterSpeed").vector, vec4(0.0f)) << "a still emitter";
    emitter.transform().localPosition = vec3(3, 0, 0);
    frame(0.02f);
    // One metre in 0.02 s: (3 - 2) / 0.02 = 50.
    EXPECT_NEAR(sent("emitterSpeed").vector.x, 50.0f, 1e-3f);
    EXPECT_EQ(sent("emitterPos").vector, vec4(3, 0, 0, 0));
    EXPECT_EQ(sent("deltaTime").floatValue(), 0.02f);
    emitter.transform().localPosition = vec3(5, 0, 0);
    frame(0.0f);  // a paused frame
    // The emitter moved 2 m in no time, so a plain division would give infinity here, and the
    // flakes checked below could carry it on into later frames.
    const vec4 speed = sent("emitterSpeed").vector;
    EXPECT_TRUE(std::isfinite(speed.x) && speed == vec4(0.0f)) << "no time, no measurable speed";
    std::vector<Particle> all = flakes(s);
    for (const Particle& p : all) ASSERT_TRUE(std::isfinite(p.speedLife.x) && std::isfinite(p.position.x));
    frame(0.02f);
    // The paused frame must still record x = 5 as the last position. Otherwise this frame would
    // measure (5 - 3) / 0.02 = 100.
    EXPECT_EQ(sent("emitterSpeed").vector, vec4(0.0f)) << "measured from where the paused frame left it";
}

TEST_F(StepTest, ZeroGravityBecomesAThousandthAndNegativeGravityIsSentAsItIs) {
    struct Case {
        float set, sent;
    };
    for (Case c : {Case{0.0f, 0.001f}, Case{-3.0f, -3.0f}, Case{9.81f, 9.81f}}) {
        // Each case starts from a scene of its own, so its gravity is in place before the new
        // system's first frame.
        scene->destroy();
        scene = std::make_unique<Scene>("particles", 0);
        auto& s = system();
        s.gravity = c.set;
        frame();
        EXPECT_EQ(sent("gravity").floatValue(), c.sent) << c.set;
        // The replacement for zero is written back to the component, not just sent to the kernels.
        EXPECT_EQ(s.gravity, c.sent) << c.set;
    }
}

TEST_F(StepTest, WithoutUpdateValuesCollidersFreezeButTheEmitterMoves) {
    auto& s = system();
    // Switched off before the first frame, which must still build the collider records once: that
    // is what the first read-back relies on.
    s.updateValues = false;
    SceneObject& ball = object("Ball", vec3(1, 1, 1));
    auto& sphere = add<SphereCollider>(ball, "SphereCollider");
    s.sphereArray = {&sphere};
    frame();
    ball.transform().localPosition = vec3(9, 9, 9);
    s.transform().localPosition = vec3(0, 7, 0);
    s.minScale = 3.0f;
    frame();
    frame();
    SphereColliderGPU onGpu{};
    s.sphereBuffer()->readBack(&onGpu, sizeof onGpu);
    // The ball has moved to (9, 9, 9) by now, but the buffer still holds its first place, with the
    // radius 0.5 in w.
    EXPECT_EQ(onGpu.position_rad, vec4(1, 1, 1, 0.5f)) << "the records of the set-up";
    EXPECT_EQ(sent("emitterPos").vector, vec4(0, 7, 0, 0));
    EXPECT_FALSE(flakeMaterial().properties().has(propertyId("_MinScale"))) << "drawing values are not resent";

    s.updateValues = true;
    frame();
    frame();
    s.sphereBuffer()->readBack(&onGpu, sizeof onGpu);
    EXPECT_EQ(onGpu.position_rad, vec4(9, 9, 9, 0.5f)) << "rebuilt and uploaded again";
    EXPECT_EQ(flakeMaterial().floatProperty("_MinScale"), 3.0f);
}

TEST_F(StepTest, ANewShapesKernelGetsTheBuffersBeforeItFirstRuns) {
    // Both ways, because binding the buffers to a new kernel must not depend on the refresh that
    // updateValues turns on.
    for (bool updateValues : {false, true}) {
        SCOPED_TRACE(updateValues);
        scene->destroy();
        scene = std::make_unique<Scene>("particles", 0);
        auto& s = system();
        s.updateValues = updateValues;
        s.particlesLoad = 4;
        s.minLifeTime = s.maxLifeTime = 0.001f;  // every flake dies each frame and is born again the next
        s.fillShape = 1.0f;
        auto& ball = add<SphereCollider>(object("Ball", vec3(50, 0, 0)), "SphereCollider");
        auto& wind = add<ParticleEffectorGPU>(object("Wind"), "ParticleEffectorGPU");
        s.sphereArray = {&ball};
        s.effectorArray = {&wind};
        frame();  // born on the spot's start disk: z = 0 (the spot faces +z)
        for (const Particle& p : flakes(s)) ASSERT_NEAR(p.position.z, 0.0f, 1e-4f);
        frame();  // dead
        // The shape changes while the flakes are dead, so the very next births fall to a kernel
        // that has not run before.
        s.emitterShape = EmitterShape::Box;
        frame();  // kernel 2 runs this frame and gives birth inside the 10 m box
        const auto& bound = kernels().kernel(2).bindings;
        for (const char* name : {"particleBuffer", "sphereColliderBuffer", "sphereColliderPreviousBuffer", "effectorBuffer"})
            EXPECT_TRUE(bound.has(propertyId(name))) << name;
        // No box collider was given to the system, so none of its buffers may be bound under that
        // name.
        EXPECT_FALSE(bound.has(propertyId("boxColliderBuffer")));
        std::vector<Particle> all = flakes(s);
        // Births on the disk stayed within 0.0001 of z = 0, so flakes more than 0.5 away show that
        // the box kernel had the particle buffer.
        EXPECT_GT(countFlakes(all, [](const Particle& p) { return std::fabs(p.position.z) > 0.5f; }), 64)
            << "the box kernel worked on the flakes in its first frame";
        if (updateValues) {
            EXPECT_EQ(sent("shape").intValue, 2);
        }
        EXPECT_TRUE(kernels().kernel(0).bindings.has(propertyId("randomTex")));
        EXPECT_FALSE(kernels().kernel(2).bindings.has(propertyId("randomTex"))) << "randomTex goes to kernel 0 only";
    }
}

// The kernel sweeps each collider from its records of the refresh before to those of the last:
// they follow a moving collider a refresh apart, a jump starts still from the new place, and
// once refreshes stop the records before catch up, so nothing keeps sweeping.
TEST_F(StepTest, TheRecordsBeforeTrailTheCollidersByOneRefresh) {
    auto& s = system();
    SceneObject& ball = object("Ball", vec3(0, 1, 0));
    auto& sphere = add<SphereCollider>(ball, "SphereCollider");
    s.sphereArray = {&sphere};
    // Reads the earlier records from the GPU and checks them against the CPU copy, so each call
    // also proves the upload.
    auto before = [&] {
        SphereColliderGPU onGpu{};
        s.sphereBufferBefore()->readBack(&onGpu, sizeof onGpu);
        EXPECT_EQ(onGpu.position_rad, s.sphereRecordsBefore()[0].position_rad) << "uploaded";
        return vec3(onGpu.position_rad);
    };
    frame();
    EXPECT_EQ(before(), vec3(0, 1, 0));
    // On the first frame there is no earlier refresh, so both sets of records hold the same place
    // and nothing moves.
    EXPECT_EQ(sent("collidersMove").intValue, 0);
    ball.transform().localPosition = vec3(1, 1, 0);
    frame();
    EXPECT_EQ(before(), vec3(0, 1, 0));
    EXPECT_EQ(vec3(s.sphereRecords()[0].position_rad), vec3(1, 1, 0));
    EXPECT_EQ(sent("collidersMove").intValue, 1);
    ball.transform().localPosition = vec3(2, 1, 0);
    frame();
    EXPECT_EQ(before(), vec3(1, 1, 0));
    // From x = 2 to x = 40 in one frame. Sweeping that path would hit everything between, so the
    // earlier record is set to the new place too.
    ball.transform().localPosition = vec3(40, 1, 0);  // a reset, not a drive
    frame();
    EXPECT_EQ(before(), vec3(40, 1, 0));
    ball.transform().localPosition = vec3(41, 1, 0);
    frame();
    // At this point the records are 40 before and 41 now. The next frame makes no refresh but must
    // still bring the earlier one to 41.
    s.updateValues = false;
    frame();
    EXPECT_EQ(before(), vec3(41, 1, 0)) << "caught up with the last records";
    EXPECT_EQ(sent("collidersMove").intValue, 0);
}
}  // namespace
}  // namespace tarla::testing
