// The particle system's first frame: its size, log lines, initial flakes, buffers and
// bindings, and the release of all of it.
#include <string>
#include "ParticleFixture.h"
#include "shared/engine/LogBuffer.h"
#include "shared/render/Shader.h"

namespace tarla::testing {
namespace {
class SetupTest : public ParticleFixture {};

// Matches on " count :" without the blank after the colon, because the particle line has none
// ("Particles count :6400") and the others do ("SphereCollider count : 0"). Lines come back whole
// and in log order, so comparing the result with a full list also catches a missing, doubled or
// reordered line.
std::vector<std::string> countLines(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& l : log)
        if (l.find(" count :") != std::string::npos) out.push_back(l);
    return out;
}

TEST_F(SetupTest, CountsAreLoggedAndEveryFlakeStartsFromItsSeedAlone) {
    struct Case {
        int particlesLoad;
        int flakes;
        int loadAfter;
    };
    // 200 loads give 6400 flakes, so one load is 32 flakes. Loads of -5 and 0 are both raised to
    // 1, which gives 32, and the raised value is written back to particlesLoad.
    for (Case c : {Case{200, 6400, 200}, Case{-5, 32, 1}, Case{0, 32, 1}}) {
        SCOPED_TRACE(c.particlesLoad);
        // The set-up belongs to a system's first frame, so each case needs a new scene. destroy()
        // comes first because make_unique builds the new scene before the assignment lets go of
        // the old one.
        scene->destroy();
        scene = std::make_unique<Scene>("particles", 0);
        Log::clear();
        auto& s = system();
        s.particlesLoad = c.particlesLoad;
        frame();
        EXPECT_EQ(s.GetCount(), c.flakes);
        EXPECT_EQ(s.particlesLoad, c.loadAfter);
        EXPECT_EQ(countLines(logLines()),
                  (std::vector<std::string>{"Particles count :" + std::to_string(c.flakes), "SphereCollider count : 0",
                                            "BoxCollider count : 0", "CapsuleCollider count : 0",
                                            "Effector count : 0"}));
        EXPECT_EQ(s.particleBuffer()->count(), c.flakes);
        const auto& initial = s.initialRecords();
        // Fatal, unlike the checks above it: the loop below reads one record per flake and
        // measures them against initial[0].
        ASSERT_EQ(initial.size(), static_cast<size_t>(c.flakes));
        int distinct = 0;
        for (const Particle& p : initial) {
            ASSERT_EQ(p.position, vec4(0.0f));
            ASSERT_EQ(p.speedLife, vec4(0.0f));
            ASSERT_EQ(p.color, vec4(0.0f));
            for (int k = 0; k < 4; ++k) ASSERT_TRUE(p.seed[k] >= 0.0f && p.seed[k] <= 1.0f);
            // Each seed is compared with the first flake's only. Flake 0 equals itself, so the
            // highest possible sum is one less than the count: 6399 of 6400, or 31 of 32.
            distinct += p.seed != initial[0].seed ? 1 : 0;
        }
        EXPECT_EQ(distinct, c.flakes - 1) << "only the seeds tell the flakes apart";
    }
}

TEST_F(SetupTest, OnlyKindsWithEntriesGetABuffer) {
    auto& s = system();
    auto& a = add<SphereCollider>(object("A", vec3(1, 0, 0)), "SphereCollider");
    auto& b = add<SphereCollider>(object("B", vec3(2, 0, 0)), "SphereCollider");
    auto& e = add<ParticleEffectorGPU>(object("Wind"), "ParticleEffectorGPU");
    // Two spheres still make one buffer, since a buffer holds a kind and not a collider. Spheres
    // therefore add two to the total below, one for now and one for before the step, whatever the
    // length of the array.
    s.sphereArray = {&a, &b};
    s.effectorArray = {&e};
    start();
    // Read after start() and before the first frames, so the difference holds only what those
    // frames create: 1 for particles, 2 for spheres, 1 for effectors and 2 for the quads.
    const int before = liveGpuObjects();
    scene->runFirstFrames();
    EXPECT_EQ(liveGpuObjects() - before, 6) << "particles, spheres and the spheres before a step, effectors, the flakes' quads and their count";
    EXPECT_EQ(countLines(logLines()),
              (std::vector<std::string>{"Particles count :6400", "SphereCollider count : 2", "BoxCollider count : 0",
                                        "CapsuleCollider count : 0", "Effector count : 1"}));
    const auto& bound = kernels().kernel(0).bindings;
    EXPECT_TRUE(bound.has(propertyId("particleBuffer")));
    EXPECT_TRUE(bound.has(propertyId("sphereColliderBuffer")));
    EXPECT_TRUE(bound.has(propertyId("effectorBuffer")));
    EXPECT_TRUE(bound.has(propertyId("sphereColliderPreviousBuffer")));
    EXPECT_FALSE(bound.has(propertyId("boxColliderBuffer"))) << "nothing is bound for a kind with no entries";
    EXPECT_FALSE(bound.has(propertyId("capsuleColliderBuffer")));
    EXPECT_FALSE(bound.has(propertyId("boxColliderPreviousBuffer")));
    EXPECT_FALSE(bound.has(propertyId("capsuleColliderPreviousBuffer")));
    EXPECT_FALSE(kernels().kernel(2).bindings.has(propertyId("particleBuffer"))) << "only the current shape's kernel";
}

TEST_F(SetupTest, TheParticleBufferGoesToBothMaterialsAndGloballyOnlyWhenAsked) {
    for (bool global : {false, true}) {
        SCOPED_TRACE(global);
        scene->destroy();
        scene = std::make_unique<Scene>("particles", 0);
        // Global properties are set through a static call and belong to no scene, so a buffer left
        // by an earlier round or test would outlast the scene swap. Clearing it makes the check
        // below depend on this round alone.
        Shader::setGlobalBuffer("particleBuffer", nullptr);
        auto& s = system();
        s.updateValues = true;
        Material flakes = flakeMaterial(), depth = flakeMaterial();
        s.particleMaterial = &flakes;
        s.particleDepthMat = &depth;
        s.isBufferGlobalProperties = global;
        frame();
        EXPECT_EQ(flakes.bufferProperty("particleBuffer"), s.particleBuffer());
        EXPECT_EQ(depth.bufferProperty("particleBuffer"), s.particleBuffer());
        const PropertyValue* g = Shader::global("particleBuffer");
        // A missing property and one that holds another buffer both count as not global. With the
        // flag on, only this system's own buffer passes.
        EXPECT_EQ(g && g->buffer.get() == s.particleBuffer(), global);
        EXPECT_EQ(flakes.properties().has(propertyId("_MinImpactScale")), !global)
            << "the impact sizes go per material only";
    }
}

TEST_F(SetupTest, WithoutAnEmitterTheSystemsOwnObjectEmits) {
    auto& s = system(vec3(3, 4, 5));
    frame();
    EXPECT_EQ(s.emitterTransform, &s.transform());
    // Moved after the first frame has already chosen the emitter. Finding x = 6 instead of 3 in
    // the parameters shows that the position is read again each frame and not kept from the
    // set-up.
    s.transform().localPosition = vec3(6, 4, 5);
    frame();
    EXPECT_EQ(kernels().parameters().find(propertyId("emitterPos"))->vector, vec4(6, 4, 5, 0));
}

TEST_F(SetupTest, DestroyingTheSystemReleasesEveryBufferItMade) {
    // These three are called for their side effects: whatever they load is then part of the
    // baseline and can't be taken for a buffer that the system made or left behind.
    kernels();
    quadPass();
    flakeMaterial();
    const int before = liveGpuObjects();
    {
        auto& s = system();
        auto& a = add<SphereCollider>(object("A"), "SphereCollider");
        auto& b = add<BoxCollider>(object("B"), "BoxCollider");
        auto& c = add<CapsuleCollider>(object("C"), "CapsuleCollider");
        auto& e = add<ParticleEffectorGPU>(object("E"), "ParticleEffectorGPU");
        s.sphereArray = {&a};
        s.boxArray = {&b};
        s.capsuleArray = {&c};
        s.effectorArray = {&e};
        // Three frames and not one, so that a buffer made anew each frame without letting go of
        // the last would push the total past 10: 1 for particles, 1 for effectors, 3 kinds times
        // 2, and 2 for the quads.
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(liveGpuObjects() - before, 10) << "particles, effectors, each collider kind now and before, the flakes' quads and their count";
    }
    scene->destroy();
    scene = std::make_unique<Scene>("particles", 0);
    // Equality with the baseline needs all ten gone; the new scene has no system yet and adds
    // nothing to the count.
    EXPECT_EQ(liveGpuObjects(), before);
}

// The kernels read a fixed number of records of each kind; a scene with more says so rather
// than letting flakes fall through the colliders past the limit unannounced.
TEST_F(SetupTest, MoreCollidersOrEffectorsThanTheKernelsReadAreReported) {
    struct Case {
        // Does two jobs: it picks the array to fill and the records to read, and it is also the
        // wording expected in the log line. A change to the message has to be made here and in the
        // comparisons below.
        const char* kind;
        int limit;
    };
    const Case cases[] = {{"sphere colliders", maxSphereColliders},
                          {"box colliders", maxBoxColliders},
                          {"capsule colliders", maxCapsuleColliders},
                          {"effectors", maxEffectors}};
    for (const Case& c : cases) {
        // Both sides of the edge: exactly the limit must stay silent, and one more must be
        // reported once.
        for (int count : {c.limit, c.limit + 1}) {
            SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(count));
            scene->destroy();
            scene = std::make_unique<Scene>("particles", 0);
            Log::clear();
            auto& s = system();
            // The fewest flakes a system can have, 32, as their number plays no part here.
            s.particlesLoad = 1;
            for (int i = 0; i < count; ++i) {
                SceneObject& o = object("C" + std::to_string(i), vec3(float(i), 0, 0));
                if (std::string(c.kind) == "sphere colliders")
                    s.sphereArray.push_back(&add<SphereCollider>(o, "SphereCollider"));
                else if (std::string(c.kind) == "box colliders")
                    s.boxArray.push_back(&add<BoxCollider>(o, "BoxCollider"));
                else if (std::string(c.kind) == "capsule colliders")
                    s.capsuleArray.push_back(&add<CapsuleCollider>(o, "CapsuleCollider"));
                else
                    s.effectorArray.push_back(&add<ParticleEffectorGPU>(o, "ParticleEffectorGPU"));
            }
            frame();
            const std::string expected = "ParticleRendererGPU has " + std::to_string(count) + " " + c.kind +
                                         "; the flakes feel the first " + std::to_string(c.limit);
            int reported = 0;
            // Counts matching lines instead of stopping at the first, so a report that is repeated
            // fails as well.
            for (const std::string& l : logLines()) reported += l.find(expected) != std::string::npos ? 1 : 0;
            EXPECT_EQ(reported, count > c.limit ? 1 : 0);
            const std::string kind = c.kind;
            // Both rounds expect the limit: at the limit every entry is kept, and at one more the
            // surplus entry is dropped.
            const size_t kept = kind == "sphere colliders" ? s.sphereRecords().size()
                                : kind == "box colliders"  ? s.boxRecords().size()
                                : kind == "capsule colliders" ? s.capsuleRecords().size()
                                                              : s.effectorRecords().size();
            EXPECT_EQ(kept, static_cast<size_t>(c.limit)) << "the block holds the first ones, and no more";
        }
    }
}

// Scenes keep particlesLoad to its range; a load set past it from code (where the count once
// overflowed and the set-up crashed) is refused at the set-up with one error line, and makes
// no buffer and no dispatch.
TEST_F(SetupTest, ALoadPastTheMostIsRefusedBeforeAnythingIsSized) {
    // The first value is the nearest one refused. At 32 flakes a load, 1 << 26 comes to 2^31, one
    // more than a 32-bit int holds, and 1 << 30 comes to 2^35, whose low 32 bits are all zero and
    // would look like an empty system.
    for (int load : {ParticleRendererGPU::maxParticlesLoad + 1, 1 << 26, 1 << 30}) {
        SCOPED_TRACE(load);
        scene->destroy();
        scene = std::make_unique<Scene>("particles", 0);
        Log::clear();
        auto& s = system();
        s.particlesLoad = load;
        frame();
        // The second frame shows that the refusal lasts: still no buffer, and still a single error
        // line, as the system has switched itself off.
        frame();
        EXPECT_EQ(s.particleBuffer(), nullptr);
        EXPECT_EQ(s.GetCount(), 0);
        EXPECT_FALSE(s.enabled);
        int errors = 0;
        for (const std::string& l : logLines())
            errors += l.find("particlesLoad " + std::to_string(load) + " is past the most") != std::string::npos ? 1 : 0;
        EXPECT_EQ(errors, 1);
    }
    // The other side of the edge: the highest load allowed must still be set up in full.
    scene->destroy();
    scene = std::make_unique<Scene>("particles", 0);
    auto& s = system();
    s.particlesLoad = ParticleRendererGPU::maxParticlesLoad;
    frame();
    ASSERT_NE(s.particleBuffer(), nullptr);
    // The cast stands on the first factor so that the whole product is worked out in size_t and
    // not in int.
    EXPECT_EQ(s.particleBuffer()->byteSize(), size_t(ParticleRendererGPU::maxParticlesLoad) * warpSize * sizeof(Particle));
}
}  // namespace
}  // namespace tarla::testing
