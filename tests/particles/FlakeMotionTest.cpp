// How the kernels move the flakes, read back from the GPU: gravity and life, bouncing off and
// resting on each kind of collider, never passing through one at 30 frames a second, settling
// on the ground, and the effectors.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include "ParticleFixture.h"

namespace tarla::testing {
namespace {
enum class Shape { Sphere, Box, Capsule };
const char* shapeName(Shape s) { return s == Shape::Sphere ? "sphere" : s == Shape::Box ? "box" : "capsule"; }

class FlakeMotionTest : public ParticleFixture {
protected:
    // A narrow stream of flakes falling from `height` straight down at x = z = 0.
    ParticleRendererGPU& stream(float height, float startDisk = 0.2f) {
        auto& s = system(vec3(0, height, 0));
        s.transform().localRotation = glm::angleAxis(glm::radians(90.0f), vec3(1, 0, 0));  // forward is -y
        s.emitterShape = EmitterShape::Spot;
        s.emitterSize = vec3(0.0f, startDisk, 0.0f);
        s.fillShape = 1.0f;
        s.minInitSpeed = s.maxInitSpeed = 0.0f;
        s.minLifeTime = s.maxLifeTime = 20.0f;
        s.groundLevel = -50.0f;
        s.particlesLoad = 8;
        return s;
    }
    // A collider of that kind centred at `at`: a sphere of radius r, a flat box (2r thick, 4
    // wide) or a capsule of radius r lying along x, 4 long.
    void collider(ParticleRendererGPU& s, Shape shape, vec3 at, float r) {
        SceneObject& o = object(shapeName(shape), at);
        switch (shape) {
            case Shape::Sphere: {
                auto& c = add<SphereCollider>(o, "SphereCollider");
                c.radius = r;
                s.sphereArray = {&c};
                break;
            }
            case Shape::Box:
                o.transform().localScale = vec3(4.0f, 2.0f * r, 4.0f);
                s.boxArray = {&add<BoxCollider>(o, "BoxCollider")};
                break;
            case Shape::Capsule: {
                o.transform().localRotation = glm::angleAxis(glm::radians(90.0f), vec3(0, 0, 1));
                auto& c = add<CapsuleCollider>(o, "CapsuleCollider");
                c.radius = r;
                c.height = 4.0f;
                s.capsuleArray = {&c};
                break;
            }
        }
    }
    // Flakes below the collider's top within its footprint over the stream: through it.
    static int through(const std::vector<Particle>& all, vec3 at, float reach) {
        return countFlakes(all, [&](const Particle& p) {
            return p.color.x > 0.0f && p.position.y < at.y - 0.01f && std::fabs(p.position.x) < reach &&
                   std::fabs(p.position.z) < reach;
        });
    }
};

TEST_F(FlakeMotionTest, FlakesAreBornAtTheEmitterFallAndAge) {
    auto& s = stream(10.0f);
    s.minDrag = s.maxDrag = 0.0f;
    frame(0.1f);
    std::vector<Particle> born = flakes(s);
    for (const Particle& p : born) {
        ASSERT_GT(p.speedLife.w, 0.0f);
        ASSERT_NEAR(p.position.y, 10.0f, 1e-4f);
        ASSERT_LE(std::hypot(p.position.x, p.position.z), 0.1001f) << "inside the start disk";
    }
    for (int i = 0; i < 5; ++i) frame(0.1f);
    std::vector<Particle> later = flakes(s);
    for (size_t i = 0; i < later.size(); ++i) {
        ASSERT_NEAR(later[i].speedLife.y, -9.81f * 0.5f, 0.05f) << "half a second of gravity";
        ASSERT_LT(later[i].position.y, 10.0f - 0.9f);
        ASSERT_NEAR(later[i].speedLife.w, born[i].speedLife.w - 0.5f, 1e-3f);
    }
}

TEST_F(FlakeMotionTest, FastFlakesBounceOffEveryKindOfCollider) {
    for (Shape shape : {Shape::Sphere, Shape::Box, Shape::Capsule}) {
        SCOPED_TRACE(shapeName(shape));
        scene->destroy();
        scene = std::make_unique<Scene>("particles", 0);
        auto& s = stream(4.0f, 0.1f);
        s.minDrag = s.maxDrag = 0.0f;
        s.minBounciness = s.maxBounciness = 0.8f;
        s.bounceSlideThreshold = 1.0f;  // anything faster than 1 m/s into a surface bounces
        collider(s, shape, vec3(0, 1, 0), 0.5f);
        bool bounced = false;
        for (int i = 0; i < 40 && !bounced; ++i) {
            frame(1.0f / 30.0f);
            std::vector<Particle> all = flakes(s);
            ASSERT_EQ(through(all, vec3(0, 1.5f, 0), 0.04f), 0) << "frame " << i;
            bounced = countFlakes(all, [](const Particle& p) { return p.speedLife.y > 2.0f; }) > 200;
        }
        EXPECT_TRUE(bounced) << "the stream goes back up after the hit";
    }
}

TEST_F(FlakeMotionTest, EachColliderStopsItsFlakesAmongCollidersOfOtherKinds) {
    // Two spheres (one far off), a box and two capsules in every system: the kernels number the
    // colliders across the kinds, so a stream over the box or the second capsule is stopped only
    // if its collider is found at the right place among the others.
    SceneObject& farSphere = object("far sphere", vec3(40, 1, 0));
    auto& sphere0 = add<SphereCollider>(farSphere, "SphereCollider");
    SceneObject& nearSphere = object("sphere", vec3(-6, 1, 0));
    auto& sphere1 = add<SphereCollider>(nearSphere, "SphereCollider");
    sphere0.radius = sphere1.radius = 0.5f;
    SceneObject& roof = object("box", vec3(0, 1, 0));
    roof.transform().localScale = vec3(4.0f, 1.0f, 4.0f);
    auto& box = add<BoxCollider>(roof, "BoxCollider");
    std::vector<CapsuleCollider*> capsules;
    for (float z : {-30.0f, 0.0f}) {
        SceneObject& o = object("capsule", vec3(6, 1, z));
        o.transform().localRotation = glm::angleAxis(glm::radians(90.0f), vec3(0, 0, 1));
        auto& c = add<CapsuleCollider>(o, "CapsuleCollider");
        c.radius = 0.5f;
        c.height = 4.0f;
        capsules.push_back(&c);
    }
    struct Case {
        const char* over;
        float x;
    };
    std::vector<std::pair<Case, ParticleRendererGPU*>> streams;
    for (Case c : {Case{"sphere", -6.0f}, Case{"box", 0.0f}, Case{"second capsule", 6.0f}}) {
        auto& s = stream(4.0f, 0.1f);
        s.transform().localPosition = vec3(c.x, 4.0f, 0.0f);
        s.minDrag = s.maxDrag = 0.0f;
        s.minBounciness = s.maxBounciness = 0.8f;
        s.bounceSlideThreshold = 1.0f;
        s.sphereArray = {&sphere0, &sphere1};
        s.boxArray = {&box};
        s.capsuleArray = capsules;
        streams.push_back({c, &s});
    }
    std::vector<bool> bounced(streams.size(), false);
    for (int i = 0; i < 40; ++i) {
        frame(1.0f / 30.0f);
        for (size_t k = 0; k < streams.size(); ++k) {
            const auto& [c, s] = streams[k];
            std::vector<Particle> all = flakes(*s);
            ASSERT_EQ(countFlakes(all,
                                  [&](const Particle& p) {
                                      return p.color.x > 0.0f && p.position.y < 1.49f &&
                                             std::fabs(p.position.x - c.x) < 0.04f && std::fabs(p.position.z) < 0.04f;
                                  }),
                      0)
                << "through the " << c.over << ", frame " << i;
            if (countFlakes(all, [](const Particle& p) { return p.speedLife.y > 2.0f; }) > 200) bounced[k] = true;
        }
    }
    for (size_t k = 0; k < streams.size(); ++k) EXPECT_TRUE(bounced[k]) << "the stream over the " << streams[k].first.over;
}

TEST_F(FlakeMotionTest, AtDefaultSpeedsNoFlakePassesThroughAThinCollider) {
    // Thirty frames a second, default drag and gravity: a flake falls up to ~0.4 m a frame,
    // far more than the 5 cm roof or the 5 cm capsule.
    struct Case {
        Shape shape;
        float r;
        float reach;  // half-width of the footprint checked
    };
    for (Case c : {Case{Shape::Box, 0.025f, 0.09f}, Case{Shape::Capsule, 0.025f, 0.09f},
                   Case{Shape::Sphere, 0.05f, 0.04f}}) {
        SCOPED_TRACE(shapeName(c.shape));
        scene->destroy();
        scene = std::make_unique<Scene>("particles", 0);
        auto& s = stream(9.0f, c.reach * 2.0f);
        s.minInitSpeed = s.maxInitSpeed = 1.0f;  // the default start speed, straight down
        collider(s, c.shape, vec3(0, 5, 0), c.r);
        int resting = 0;
        for (int i = 0; i < 60; ++i) {
            frame(1.0f / 30.0f);
            std::vector<Particle> all = flakes(s);
            ASSERT_EQ(through(all, vec3(0, 5.0f - c.r, 0), c.reach), 0) << "frame " << i;
            resting = countFlakes(all, [&](const Particle& p) { return std::fabs(p.position.y - 5.0f) < 0.25f; });
        }
        if (c.shape == Shape::Box) {
            EXPECT_GT(resting, 200) << "flakes gather on the roof";
        }
    }
}

TEST_F(FlakeMotionTest, FlakesSettleOnTheGroundSpreadAndStop) {
    auto& s = stream(3.0f, 1.0f);
    s.groundLevel = 0.5f;
    s.groundThreshold = 0.1f;
    s.randomizeInitDir = 1.0f;
    s.minInitSpeed = s.maxInitSpeed = 2.0f;
    for (int i = 0; i < 120; ++i) frame(1.0f / 30.0f);
    std::vector<Particle> all = flakes(s);
    // First births are spread over a life span: only flakes that have had time to land count.
    auto old = [](const Particle& p) { return p.color.x - p.speedLife.w > 2.5f; };
    const int settled = countFlakes(all, [&](const Particle& p) {
        return old(p) && p.position.w == 1.0f && p.position.y >= 0.5f && p.position.y <= 0.6f + 1e-4f &&
               std::fabs(p.speedLife.y) < 1e-4f && glm::length(vec3(p.speedLife)) < 0.05f && p.color.w > 0.0f;
    });
    EXPECT_GT(countFlakes(all, old), s.GetCount() / 2);
    EXPECT_EQ(settled, countFlakes(all, old)) << "every flake lies still on the ground, with its landing age kept";
    EXPECT_EQ(countFlakes(all, [](const Particle& p) { return p.position.y < 0.5f; }), 0);
}

TEST_F(FlakeMotionTest, DeadFlakesAreBornAgain) {
    auto& s = stream(3.0f);
    s.minLifeTime = 0.2f;
    s.maxLifeTime = 0.4f;
    for (int i = 0; i < 30; ++i) frame(1.0f / 30.0f);  // a second: every flake has lived and died
    std::vector<Particle> all = flakes(s);
    EXPECT_EQ(countFlakes(all, [](const Particle& p) { return p.position.y < 2.0f; }), 0)
        << "none lives long enough to fall a metre";
    EXPECT_GT(countFlakes(all, [](const Particle& p) { return p.speedLife.w > 0.0f; }), s.GetCount() / 2);
}

TEST_F(FlakeMotionTest, EffectorsPushAlongAwayAndRound) {
    struct Case {
        ParticleEffectorType type;
        const char* name;
    };
    for (Case c : {Case{ParticleEffectorType::Directional, "wind"}, Case{ParticleEffectorType::Spherical, "blast"},
                   Case{ParticleEffectorType::Tornado, "whirl"}}) {
        SCOPED_TRACE(c.name);
        scene->destroy();
        scene = std::make_unique<Scene>("particles", 0);
        auto& s = stream(0.0f, 0.0f);
        s.gravity = 0.0f;
        s.minDrag = s.maxDrag = 0.0f;
        s.transform().localPosition = vec3(1, 0, 0);
        SceneObject& at = object(c.name, vec3(0, 0, 0));
        if (c.type == ParticleEffectorType::Tornado)  // axis straight up
            at.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), vec3(1, 0, 0));
        auto& e = add<ParticleEffectorGPU>(at, "ParticleEffectorGPU");
        e.effectorType = c.type;
        e.radius = 5.0f;
        e.force = 4.0f;
        s.effectorArray = {&e};
        for (int i = 0; i < 12; ++i) frame(1.0f / 60.0f);
        const vec3 v = vec3(flakes(s)[0].speedLife);
        switch (c.type) {
            case ParticleEffectorType::Directional: EXPECT_GT(v.z, 0.3f) << "along the effector's forward"; break;
            case ParticleEffectorType::Spherical: EXPECT_GT(v.x, 0.3f) << "away from its centre"; break;
            case ParticleEffectorType::Tornado:
                EXPECT_GT(std::fabs(v.z), 0.3f) << "round the axis";
                EXPECT_GT(v.y, 0.1f) << "and up it";
                break;
        }
    }
}
}  // namespace
}  // namespace tarla::testing
