// The flake kernels against the CPU model of one step (FlakeStepModel): a few hundred flakes, a
// few steps of each kind of scene, every field of every flake. Each step starts the model from
// the flakes the GPU left after the step before and gives it what the system sent for this one.
#include <cmath>
#include <functional>
#include <glm/gtx/quaternion.hpp>
#include "FlakeStepModel.h"
#include "ParticleFixture.h"
#include "shared/engine/TimeState.h"

namespace tarla::testing {
namespace {
// One case of the test: `build` fills in a fresh system before its first frame, and `move` shifts
// the emitter or the colliders between frames. A null `move` leaves everything where it was built.
struct Scene_ {
    const char* name;
    std::function<void(class FlakeModelTest&, ParticleRendererGPU&)> build;
    // Called before each step after the first, with the step's number.
    std::function<void(class FlakeModelTest&, ParticleRendererGPU&, int)> move = nullptr;
    // The length of all seven steps of a case. At 1/30 s a case covers 0.23 s, at the 1/20 s of
    // the last scene 0.35 s, which gives flakes more time to reach the ground.
    float dt = 1.0f / 30.0f;
};

// The using lines are public because the builders and movers in `scenes` are plain lambdas, not
// members, and reach the fixture through a reference.
class FlakeModelTest : public ParticleFixture {
public:
    using ParticleFixture::add;
    using ParticleFixture::frame;
    using ParticleFixture::object;
    using ParticleFixture::scene;
    SceneObject& at(const char* name, vec3 where, vec3 eulerDegrees = vec3(0.0f)) {
        SceneObject& o = object(name, where);
        o.transform().localRotation = quat(glm::radians(eulerDegrees));
        return o;
    }
    ParticleEffectorGPU& effector(const char* name, vec3 where, vec3 euler, ParticleEffectorType type, float reach,
                                  float force, float attraction) {
        auto& e = add<ParticleEffectorGPU>(at(name, where, euler), "ParticleEffectorGPU");
        e.effectorType = type;
        e.radius = reach;
        e.force = force;
        e.attraction = attraction;
        return e;
    }

    // What the system sent for the step just run, with the records the kernel used (kept from the
    // step before: the refresh after each step builds the records of the next).
    FlakeStepInputs inputs(const ParticleRendererGPU& s, const FlakeStepInputs& records) {
        // Start from the records the caller kept and overwrite the rest with what the parameter
        // block holds now. It has to run after the frame it describes and before the next one,
        // which sends new values.
        FlakeStepInputs in = records;
        const PropertyBlock& sent = kernels().parameters();
        // The result of find is read without a test for null, so each name asked for below has to
        // be one the system has sent.
        auto f = [&](const char* name) { return sent.find(propertyId(name))->floatValue(); };
        auto v = [&](const char* name) { return vec3(sent.find(propertyId(name))->vector); };
        in.shape = s.emitterShape;
        in.deltaTime = f("deltaTime");
        in.time = f("time");
        in.emitterPos = v("emitterPos");
        in.emitterSpeed = v("emitterSpeed");
        in.emitterDir = v("emitterDir");
        in.emitterSize = v("emitterSize");
        in.gravity = f("gravity");
        in.groundLevel = f("groundLevel");
        in.groundThreshold = f("groundThreshold");
        in.minDrag = f("minDrag");
        in.maxDrag = f("maxDrag");
        in.minFloorDrag = f("minFloorDrag");
        in.maxFloorDrag = f("maxFloorDrag");
        in.minBounciness = f("minBounciness");
        in.maxBounciness = f("maxBounciness");
        in.radius = f("radius");
        in.minLifeTime = f("minLifeTime");
        in.maxLifeTime = f("maxLifeTime");
        in.minInitSpeed = f("minInitSpeed");
        in.maxInitSpeed = f("maxInitSpeed");
        in.randomizeInitDir = f("randomizeInitDir");
        in.bounceSlideThreshold = f("bounceSlideThreshold");
        in.minInheritSpeedMultiplier = f("minInheritSpeedMultiplier");
        in.maxInheritSpeedMultiplier = f("maxInheritSpeedMultiplier");
        in.minFloorSpread = f("minFloorSpread");
        in.maxFloorSpread = f("maxFloorSpread");
        in.fillShape = f("fillShape");
        in.emitterLead = f("emitterLead");
        return in;
    }
    // Copies the collider and effector records into vectors of the model's own, since the system's
    // lists are rebuilt by the refresh at the end of each frame. Call it before the frame whose
    // step will use them.
    FlakeStepInputs records(const ParticleRendererGPU& s) {
        FlakeStepInputs in;
        in.spheres.assign(s.sphereRecords().begin(), s.sphereRecords().end());
        in.spheresBefore.assign(s.sphereRecordsBefore().begin(), s.sphereRecordsBefore().end());
        in.boxes.assign(s.boxRecords().begin(), s.boxRecords().end());
        in.boxesBefore.assign(s.boxRecordsBefore().begin(), s.boxRecordsBefore().end());
        in.capsules.assign(s.capsuleRecords().begin(), s.capsuleRecords().end());
        in.capsulesBefore.assign(s.capsuleRecordsBefore().begin(), s.capsuleRecordsBefore().end());
        in.effectors.assign(s.effectorRecords().begin(), s.effectorRecords().end());
        const PropertyValue* lo = kernels().parameters().find(propertyId("colliderZoneMin"));
        const PropertyValue* hi = kernels().parameters().find(propertyId("colliderZoneMax"));
        // The w of the lower corner tells whether there is a zone. If the property is missing or
        // its w is 0 the corners are not read; otherwise the upper corner must have been sent
        // along with the lower.
        in.hasZone = lo && lo->vector.w != 0.0f;
        if (in.hasZone) {
            in.zoneMin = vec3(lo->vector);
            in.zoneMax = vec3(hi->vector);
        }
        return in;
    }
};

// Every field of every flake within `tolerance` (relative above 1); the first that is not, named.
::testing::AssertionResult sameFlakes(const std::vector<Particle>& gpu, const std::vector<Particle>& model,
                                      float tolerance) {
    static const char* fields[] = {"position", "speedLife", "color", "seed"};
    static const char* parts = "xyzw";
    // The count comes from the GPU's list, so the model's must be at least as long.
    for (size_t i = 0; i < gpu.size(); ++i) {
        // Reads a flake as 16 floats in a row from position.x, which needs Particle to keep its
        // four vec4 in the order of `fields`. Float 6, for example, is reported as speedLife.z (6
        // / 4 = 1, 6 % 4 = 2).
        const float* a = &gpu[i].position.x;
        const float* b = &model[i].position.x;
        // Written as "not within" so that a NaN from either side fails too. With a tolerance of
        // 0.002 a model value of 50 may be off by 0.1, and one of 0.3 by 0.002.
        for (int k = 0; k < 16; ++k)
            if (!(std::fabs(a[k] - b[k]) <= tolerance * std::max(1.0f, std::fabs(b[k]))))
                return ::testing::AssertionFailure()
                       << "flake " << i << " " << fields[k / 4] << "." << parts[k % 4] << ": kernel " << a[k]
                       << ", model " << b[k];
    }
    return ::testing::AssertionSuccess();
}

// A system over a small box of sky that everything below fills with a few hundred flakes.
ParticleRendererGPU& base(FlakeModelTest& t, ParticleRendererGPU& s) {
    // Returns the system so that a builder can go on from it; what the builder sets afterwards
    // replaces these values. The ground at -50 is out of reach within a run this short, so only
    // scenes that raise it test landing.
    s.particlesLoad = 10;
    s.emitterShape = EmitterShape::Box;
    s.fillShape = 1.0f;
    s.groundLevel = -50.0f;
    (void)t;
    return s;
}

const Scene_ scenes[] = {
    {"a moving spot sprays flakes that take some of its speed",
     [](FlakeModelTest& t, ParticleRendererGPU& s) {
         base(t, s).emitterShape = EmitterShape::Spot;
         s.transform().localRotation = quat(glm::radians(vec3(30, 20, 0)));
         s.emitterSize = vec3(25.0f, 2.0f, 10.0f);
         s.fillShape = 0.5f;
         s.randomizeInitDir = 0.3f;
         s.minInitSpeed = 1.0f;
         s.maxInitSpeed = 3.0f;
         s.minInheritSpeedMultiplier = 0.4f;
         s.maxInheritSpeedMultiplier = 1.0f;
         // Lives of 1.5 to 4.5 steps, so flakes die and are born again while the emitter is
         // moving, which is when inherited speed matters.
         s.minLifeTime = 0.05f;
         s.maxLifeTime = 0.15f;
     },
     [](FlakeModelTest&, ParticleRendererGPU& s, int step) {
         // The same offset is added each step, so the emitter keeps a steady speed: 0.4 m in 1/30
         // s is 12 m/s along x, with 3 along y and -9 along z.
         s.transform().localPosition = vec3(0.4f, 0.1f, -0.3f) * static_cast<float>(step);
     }},
    {"a sky sphere that follows a moving camera leads its births",
     [](FlakeModelTest& t, ParticleRendererGPU& s) {
         base(t, s).emitterShape = EmitterShape::Sphere;
         s.transform().localPosition = vec3(0, 10, 0);
         s.emitterSize = vec3(6.0f, 2.0f, 8.0f);
         s.fillShape = 0.5f;
         s.randomizeInitDir = 1.0f;
         s.minInitSpeed = 0.2f;
         s.maxInitSpeed = 0.6f;
         s.minInheritSpeedMultiplier = 0.0f;
         s.maxInheritSpeedMultiplier = 0.5f;
         s.emitterLead = 1.0f;
         s.minDrag = 2.5f;
         s.maxDrag = 4.5f;
         s.groundLevel = 0.0f;
         // The wide range mixes flakes that die within the 0.23 s run with flakes that outlive it.
         s.minLifeTime = 0.05f;
         s.maxLifeTime = 3.0f;
     },
     [](FlakeModelTest&, ParticleRendererGPU& s, int step) {
         // x jumps to 0.2 at step 1 and then stays, so the emitter has a sideways speed of 6 m/s
         // in that step alone; along z it moves 0.5 m every step, 15 m/s.
         s.transform().localPosition = vec3(0.2f, 10.0f, 0.5f * static_cast<float>(step));
     }},
    {"a box sky with flakes on its faces and inside, thrown every way",
     [](FlakeModelTest& t, ParticleRendererGPU& s) {
         base(t, s).fillShape = 0.4f;
         s.transform().localRotation = quat(glm::radians(vec3(-60, 0, 10)));
         s.emitterSize = vec3(8.0f, 3.0f, 5.0f);
         s.randomizeInitDir = 0.7f;
         s.minInitSpeed = 0.5f;
         s.maxInitSpeed = 4.0f;
         s.minLifeTime = 0.04f;
         s.maxLifeTime = 0.2f;
     }},
    {"a wind, a blast and a whirl push and pull flakes by how near they are",
     [](FlakeModelTest& t, ParticleRendererGPU& s) {
         base(t, s).emitterSize = vec3(16.0f, 8.0f, 16.0f);
         // With no start speed, and lives long against the run, what moves the flakes is weak
         // gravity, drag and the effectors.
         s.minInitSpeed = s.maxInitSpeed = 0.0f;
         s.gravity = 0.5f;
         s.minLifeTime = s.maxLifeTime = 30.0f;
         // The reaches overlap, so a flake can feel more than one effector: the wind and the blast
         // are about 8.1 m apart with reaches of 6 and 5. The corners of the 16 m box lie beyond
         // them.
         s.effectorArray = {
             &t.effector("Wind", vec3(-4, 0, -3), vec3(0, 70, 0), ParticleEffectorType::Directional, 6.0f, 3.0f, 1.5f),
             &t.effector("Blast", vec3(4, 1, -3), vec3(0), ParticleEffectorType::Spherical, 5.0f, 2.0f, 5.0f),
             &t.effector("Whirl", vec3(0, -1, 4), vec3(-80, 0, 15), ParticleEffectorType::Tornado, 4.5f, 6.0f, 2.0f)};
     }},
    {"flakes thrown at moving and turning colliders of every kind",
     [](FlakeModelTest& t, ParticleRendererGPU& s) {
         base(t, s).transform().localPosition = vec3(0, 3, 0);
         s.transform().localRotation = quat(glm::radians(vec3(90, 0, 0)));  // throws down
         s.emitterSize = vec3(7.0f, 1.0f, 3.0f);
         s.minInitSpeed = 4.0f;
         // At 9 m/s a flake covers 0.3 m in a step, three times the thickness of the roof below,
         // so it can start a step above the roof and be due to end it underneath.
         s.maxInitSpeed = 9.0f;
         s.randomizeInitDir = 0.15f;
         s.minBounciness = 0.1f;
         s.maxBounciness = 0.6f;
         // Lies between the lowest and highest start speeds, so some hits are fast enough to
         // bounce and others slide.
         s.bounceSlideThreshold = 5.0f;
         s.minLifeTime = s.maxLifeTime = 30.0f;
         s.radius = 0.05f;
         auto& ball = t.add<SphereCollider>(t.at("Ball", vec3(-2.5f, 1.5f, 0)), "SphereCollider");
         ball.radius = 0.8f;
         SceneObject& roof = t.at("Roof", vec3(0, 1.5f, 0), vec3(10, 30, -15));
         roof.transform().localScale = vec3(2.0f, 0.1f, 2.5f);
         auto& rod = t.add<CapsuleCollider>(t.at("Rod", vec3(2.5f, 1.5f, 0), vec3(0, 0, 80)), "CapsuleCollider");
         rod.radius = 0.3f;
         rod.height = 2.5f;
         s.sphereArray = {&ball};
         s.boxArray = {&t.add<BoxCollider>(roof, "BoxCollider")};
         s.capsuleArray = {&rod};
     },
     [](FlakeModelTest& t, ParticleRendererGPU&, int step) {
         // Poses are worked out from the step number, and k = 0 would give the pose set in the
         // builder, so step 1 carries on without a jump. The rod rises 0.5 m a step (15 m/s) while
         // it turns. The names must match those given in the builder.
         const float k = static_cast<float>(step);
         t.scene->find("Roof")->transform().localRotation = quat(glm::radians(vec3(10, 30 + 5 * k, -15)));
         t.scene->find("Rod")->transform().localPosition = vec3(2.5f, 1.5f + 0.5f * k, 0);
         t.scene->find("Rod")->transform().localRotation = quat(glm::radians(vec3(0, 12 * k, 80 - 6 * k)));
         t.scene->find("Ball")->transform().localPosition = vec3(-2.5f + 0.2f * k, 1.5f, 0);
     }},
    {"flakes land, spread, slow on the ground, or bounce off it when fast",
     [](FlakeModelTest& t, ParticleRendererGPU& s) {
         base(t, s).transform().localPosition = vec3(0, 0.6f, 0);
         s.transform().localRotation = quat(glm::radians(vec3(70, 0, 0)));
         s.emitterSize = vec3(6.0f, 0.8f, 6.0f);
         s.groundLevel = 0.0f;
         s.groundThreshold = 0.1f;
         s.minInitSpeed = 0.5f;
         s.maxInitSpeed = 9.0f;
         s.randomizeInitDir = 0.2f;
         // Start speeds lie on both sides of this. Tilted 70 degrees down, a flake thrown at 9 m/s
         // along the emitter starts downward at about 8.5 m/s, above the limit; one thrown at 0.5
         // is far below it.
         s.bounceSlideThreshold = 6.0f;
         s.minBounciness = 0.2f;
         s.maxBounciness = 0.5f;
         s.minFloorSpread = 0.3f;
         s.maxFloorSpread = 1.6f;
         s.minFloorDrag = 0.3f;
         s.maxFloorDrag = 0.9f;
         s.minLifeTime = s.maxLifeTime = 30.0f;
     },
     nullptr, 1.0f / 20.0f},
};

// Runs each scene for seven frames and compares after every one. A mismatch ends the whole test at
// once, with the scene and step named, so later scenes are then not run.
TEST_F(FlakeModelTest, EveryStepOfTheKernelsIsTheModelsStep) {
    for (const Scene_& c : scenes) {
        SCOPED_TRACE(c.name);
        // The collider and effector arrays hold plain pointers into the scene, so each case gets a
        // new scene and a new system instead of reusing the last.
        scene->destroy();
        scene = std::make_unique<Scene>("particles", 0);
        // The kernels are sent the time, so it starts afresh for each case and no result depends
        // on the cases before.
        timeState() = TimeState{};
        auto& s = system();
        c.build(*this, s);
        frame(c.dt);
        // The first step: every flake is born from its seed alone.
        std::vector<Particle> expected = s.initialRecords();
        // Taken after the first frame, so these are already the records for step 1. They serve for
        // step 0 as well because nothing moves until the loop below; only the "before" lists need
        // setting.
        FlakeStepInputs kept = records(s);
        kept.spheresBefore = kept.spheres;  // nothing had moved at the set-up
        kept.boxesBefore = kept.boxes;
        kept.capsulesBefore = kept.capsules;
        stepFlakes(inputs(s, kept), expected);
        std::vector<Particle> gpu = flakes(s);
        ASSERT_TRUE(sameFlakes(gpu, expected, 2e-3f)) << "step 0";
        for (int step = 1; step <= 6; ++step) {
            // Keep the records before moving anything: the kernel runs on those built at the end
            // of the last frame. In step 3 it still meets the colliders where move 2 put them, and
            // move 3 shows in the records of step 4.
            kept = records(s);
            if (c.move) c.move(*this, s, step);
            frame(c.dt);
            // Copied before `gpu` is read again, so the model starts from the same flakes as the
            // kernel did. Rounding differences then cannot pile up over the steps, and a mismatch
            // belongs to this step alone.
            expected = gpu;
            stepFlakes(inputs(s, kept), expected);
            gpu = flakes(s);
            ASSERT_TRUE(sameFlakes(gpu, expected, 2e-3f)) << "step " << step;
        }
    }
}
}  // namespace
}  // namespace tarla::testing
