// Thin colliders of every kind against a cloud of flakes, read back from the GPU after every
// step: a collider that moves at 30 m/s at 30 steps a second (a metre a step, fifty times its
// thickness) and a still one that flakes are thrown at, at 15 steps a second, lets no flake
// through and leaves none inside it, in every direction.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <glm/gtx/quaternion.hpp>
#include "ParticleFixture.h"

namespace tarla::testing {
namespace {
enum class Kind { Sphere, Plate, Rod };
const char* kindName(Kind k) { return k == Kind::Sphere ? "sphere" : k == Kind::Plate ? "plate" : "rod"; }

struct Direction {
    const char* name;
    vec3 dir;
};
const Direction directions[] = {{"up", vec3(0, 1, 0)},
                                {"down", vec3(0, -1, 0)},
                                {"sideways", vec3(1, 0, 0)},
                                {"slanting", glm::normalize(vec3(1, 1, -1))}};

const vec3 cloudCentre(0.0f, 5.0f, 0.0f);
const float cloudSize = 3.0f;
const float cloudReach = cloudSize * 0.5f * std::sqrt(3.0f);  // centre to corner
const float sphereRadius = 0.3f;
const float plateThickness = 0.02f;  // the plate is 2 m square
const float rodRadius = 0.025f;      // the rod is 2 m long, across the motion

class MovingColliderTest : public ParticleFixture {
protected:
    // A box of sky full of still flakes that neither fall nor slow down, or that all fly along
    // `throwAt` at its length in m/s.
    ParticleRendererGPU& cloud(vec3 throwAt = vec3(0.0f)) {
        auto& s = system(cloudCentre);
        const float speed = glm::length(throwAt);
        if (speed > 0.0f) s.transform().localRotation = glm::rotation(vec3(0, 0, 1), throwAt / speed);
        s.emitterShape = EmitterShape::Box;
        s.emitterSize = vec3(cloudSize);
        s.fillShape = 1.0f;
        s.minInitSpeed = s.maxInitSpeed = speed;
        s.gravity = 0.0f;
        s.minDrag = s.maxDrag = 0.0f;
        s.minLifeTime = s.maxLifeTime = 200.0f;  // first births live at least a twentieth of that
        s.minBounciness = s.maxBounciness = 0.3f;
        s.bounceSlideThreshold = 2.0f;
        s.radius = 0.04f;
        s.groundLevel = -100.0f;
        s.particlesLoad = 256;
        return s;
    }

    // A collider of that kind at `at`, thin along `dir`.
    Transform& collider(ParticleRendererGPU& s, Kind kind, vec3 at, vec3 dir) {
        SceneObject& o = object(kindName(kind), at);
        switch (kind) {
            case Kind::Sphere: {
                auto& c = add<SphereCollider>(o, "SphereCollider");
                c.radius = sphereRadius;
                s.sphereArray = {&c};
                break;
            }
            case Kind::Plate:
                o.transform().localRotation = glm::rotation(vec3(0, 1, 0), dir);
                o.transform().localScale = vec3(2.0f, plateThickness, 2.0f);
                s.boxArray = {&add<BoxCollider>(o, "BoxCollider")};
                break;
            case Kind::Rod: {
                o.transform().localRotation = glm::rotation(vec3(0, 0, 1), dir);  // its axis, local y, is across
                auto& c = add<CapsuleCollider>(o, "CapsuleCollider");
                c.radius = rodRadius;
                c.height = 2.0f;
                s.capsuleArray = {&c};
                break;
            }
        }
        return o.transform();
    }

    // Where the kernel's last step left the collider: the records before the latest refresh.
    static vec3 steppedTo(const ParticleRendererGPU& s, Kind kind) {
        switch (kind) {
            case Kind::Sphere: return vec3(s.sphereRecordsBefore()[0].position_rad);
            case Kind::Plate: return vec3(s.boxRecordsBefore()[0].position);
            case Kind::Rod: return vec3(s.capsuleRecordsBefore()[0].position_rad);
        }
        return vec3(0.0f);
    }

    struct Count {
        int through = 0;  // behind the collider, in what it has swept
        int inside = 0;
    };
    // Flakes in the collider's shadow along `dir` (well inside its outline), either behind it
    // in the stretch from `from` to where it is, or inside it.
    static Count count(const std::vector<Particle>& all, Kind kind, vec3 at, vec3 from, vec3 dir, vec3 rodAxis) {
        const float half = kind == Kind::Sphere ? sphereRadius : kind == Kind::Plate ? plateThickness / 2 : rodRadius;
        const float swept = glm::dot(at - from, dir);
        Count n;
        for (const Particle& p : all) {
            if (p.speedLife.w <= 0.0f) continue;
            const vec3 d = vec3(p.position) - at;
            const float along = glm::dot(d, dir);
            const vec3 side = d - along * dir;
            bool shadowed = false;
            switch (kind) {
                case Kind::Sphere: shadowed = glm::length(side) < 0.5f * sphereRadius; break;
                case Kind::Plate: shadowed = glm::length(side) < 0.7f; break;
                case Kind::Rod: {
                    const float onAxis = glm::dot(side, rodAxis);
                    shadowed = std::fabs(onAxis) < 0.7f && glm::length(side - onAxis * rodAxis) < rodRadius;
                    break;
                }
            }
            if (!shadowed) continue;
            const float inner = kind == Kind::Sphere ? std::sqrt(std::max(0.0f, half * half - glm::dot(side, side))) : half;
            if (std::fabs(along) < inner - 0.005f) ++n.inside;
            if (along < -inner - 0.01f && along > -swept) ++n.through;
        }
        return n;
    }
};

TEST_F(MovingColliderTest, AColliderDrivenThroughTheFlakesAtThirtyMetresASecondLosesNone) {
    const float dt = 1.0f / 30.0f, speed = 30.0f;
    for (Kind kind : {Kind::Sphere, Kind::Plate, Kind::Rod}) {
        for (const Direction& d : directions) {
            SCOPED_TRACE(std::string(kindName(kind)) + " going " + d.name);
            scene->destroy();
            scene = std::make_unique<Scene>("particles", 0);
            auto& s = cloud();
            const vec3 from = cloudCentre - d.dir * (cloudReach + 0.5f);
            Transform& t = collider(s, kind, from, d.dir);
            const vec3 rodAxis = t.localRotation * vec3(0, 1, 0);
            frame(dt);  // the flakes are born round a still collider
            std::vector<bool> touched(static_cast<size_t>(s.particlesLoad * warpSize), false);
            for (int i = 1; i <= 8; ++i) {
                t.localPosition = from + d.dir * (speed * dt * static_cast<float>(i));
                frame(dt);
                const std::vector<Particle> all = flakes(s);
                const Count n = count(all, kind, steppedTo(s, kind), from, d.dir, rodAxis);
                ASSERT_EQ(n.through, 0) << "step " << i;
                ASSERT_EQ(n.inside, 0) << "step " << i;
                for (size_t k = 0; k < all.size(); ++k) touched[k] = touched[k] || all[k].position.w == 2.0f;
            }
            EXPECT_GT(glm::dot(steppedTo(s, kind) - cloudCentre, d.dir), cloudReach) << "it went right through";
            EXPECT_GT(std::count(touched.begin(), touched.end(), true), kind == Kind::Rod ? 20 : 100) << "it met flakes on its way";
        }
    }
}

TEST_F(MovingColliderTest, AStillColliderAtFifteenStepsASecondStopsFlakesThrownAtIt) {
    const float dt = 1.0f / 15.0f, speed = 12.0f;  // flakes go 0.8 m a step
    for (Kind kind : {Kind::Sphere, Kind::Plate, Kind::Rod}) {
        for (const Direction& d : directions) {
            SCOPED_TRACE(std::string(kindName(kind)) + ", flakes going " + d.name);
            scene->destroy();
            scene = std::make_unique<Scene>("particles", 0);
            auto& s = cloud(d.dir * speed);
            const vec3 at = cloudCentre + d.dir * (cloudReach + 0.3f);
            // The flakes come at it against its "motion": what is behind it is past `at` along dir.
            Transform& t = collider(s, kind, at, -d.dir);
            const vec3 rodAxis = t.localRotation * vec3(0, 1, 0);
            std::vector<bool> touched(static_cast<size_t>(s.particlesLoad * warpSize), false);
            for (int i = 0; i < 10; ++i) {
                frame(dt);
                const std::vector<Particle> all = flakes(s);
                const Count n = count(all, kind, at, at + d.dir * 100.0f, -d.dir, rodAxis);
                ASSERT_EQ(n.through, 0) << "step " << i;
                ASSERT_EQ(n.inside, 0) << "step " << i;
                for (size_t k = 0; k < all.size(); ++k) touched[k] = touched[k] || all[k].position.w == 2.0f;
            }
            EXPECT_GT(std::count(touched.begin(), touched.end(), true), kind == Kind::Rod ? 20 : 100) << "flakes reached it";
        }
    }
}

// How deep a point is inside a collider of the records the kernel stepped to (negative outside).
float depthInBox(const BoxColliderGPU& b, vec3 p) {
    const vec3 q = vec3(b.worldToObject * vec4(p, 1.0f));
    float depth = 1e30f;
    for (int i = 0; i < 3; ++i) {
        const float unit = glm::length(vec3(b.worldToObject[0][i], b.worldToObject[1][i], b.worldToObject[2][i]));
        depth = std::min(depth, (0.5f - std::fabs(q[i])) / unit);
    }
    return depth;
}
float depthInCapsule(const CapsuleColliderGPU& c, vec3 p) {
    const vec3 v(c.rotation_height);
    const vec3 axis = quat(std::sqrt(std::max(0.0f, 1.0f - glm::dot(v, v))), v.x, v.y, v.z) * vec3(0, 1, 0);
    const float r = std::fabs(c.position_rad.w), half = std::max(std::fabs(c.rotation_height.w) * 0.5f - r, 0.0f);
    const vec3 d = p - vec3(c.position_rad);
    const float along = std::clamp(glm::dot(d, axis), -half, half);
    return r - glm::length(d - along * axis);
}

// The pickup's flake colliders of the winter levels (its cab, bonnet and bed boxes and the two
// bumper capsules), driven through the cloud forwards, backwards and turning at 30 m/s.
TEST_F(MovingColliderTest, ThePickupDrivenThroughTheFlakesAtThirtyMetresASecondKeepsThemOut) {
    std::ifstream file(std::string(TARLA_SOURCE_ASSETS) + "/scenes/level12.json");
    const nlohmann::json level = nlohmann::json::parse(file);
    nlohmann::json parts;
    for (const auto& o : level["objects"])
        if (o["name"] == "Vehicle")
            for (const auto& c : o["children"])
                if (c["name"] == "FlakeColliders") parts = c["children"];
    ASSERT_EQ(parts.size(), 5u);
    auto v3 = [](const nlohmann::json& j, vec3 otherwise) {
        return j.is_array() ? vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()) : otherwise;
    };
    const struct {
        const char* name;
        float speed;      // along the car's forward
        float turnRate;   // degrees a second
    } drives[] = {{"forwards", 30.0f, 0.0f}, {"backwards", -30.0f, 0.0f}, {"turning", 30.0f, 60.0f}};
    const float dt = 1.0f / 30.0f;
    for (const auto& drive : drives) {
        SCOPED_TRACE(drive.name);
        scene->destroy();
        scene = std::make_unique<Scene>("particles", 0);
        auto& s = system(vec3(0.0f, 0.2f, 0.0f));
        s.emitterShape = EmitterShape::Box;
        s.emitterSize = vec3(3.0f, 1.4f, 6.0f);
        s.fillShape = 1.0f;
        s.minInitSpeed = s.maxInitSpeed = 0.0f;
        s.gravity = 0.0f;
        s.minDrag = s.maxDrag = 0.0f;
        s.minLifeTime = s.maxLifeTime = 200.0f;
        s.radius = 0.04f;
        s.groundLevel = -100.0f;
        s.particlesLoad = 256;
        SceneObject& car = object("Vehicle", vec3(0.0f));
        for (const auto& part : parts) {
            SceneObject& o = object(part["name"].get<std::string>(), v3(part["position"], vec3(0.0f)), &car);
            o.transform().localRotation = quat(glm::radians(v3(part.value("rotation", nlohmann::json()), vec3(0.0f))));
            o.transform().localScale = v3(part.value("scale", nlohmann::json()), vec3(1.0f));
            const auto& c = part["components"][0];
            if (c["type"] == "BoxCollider") {
                s.boxArray.push_back(&add<BoxCollider>(o, "BoxCollider"));
            } else {
                auto& capsule = add<CapsuleCollider>(o, "CapsuleCollider");
                capsule.radius = c["radius"].get<float>();
                capsule.height = c["height"].get<float>();
                s.capsuleArray.push_back(&capsule);
            }
        }
        const float startZ = drive.speed > 0.0f ? -6.5f : 6.5f;
        vec3 place(0.0f, 0.0f, startZ);
        float heading = 0.0f;
        car.transform().localPosition = place;
        frame(dt);
        std::vector<bool> touched(static_cast<size_t>(s.GetCount()), false);
        for (int i = 1; i <= 15; ++i) {
            heading += drive.turnRate * dt;
            const quat turn = glm::angleAxis(glm::radians(heading), vec3(0, 1, 0));
            place += turn * vec3(0, 0, drive.speed * dt);
            car.transform().localPosition = place;
            car.transform().localRotation = turn;
            frame(dt);
            const std::vector<Particle> all = flakes(s);
            float deepest = 0.0f;
            int inside = 0;
            for (size_t k = 0; k < all.size(); ++k) {
                const vec3 p(all[k].position);
                float depth = -1e30f;
                for (const BoxColliderGPU& b : s.boxRecordsBefore()) depth = std::max(depth, depthInBox(b, p));
                for (const CapsuleColliderGPU& c : s.capsuleRecordsBefore()) depth = std::max(depth, depthInCapsule(c, p));
                if (depth > 0.005f) ++inside;
                deepest = std::max(deepest, depth);
                touched[k] = touched[k] || all[k].position.w == 2.0f;
            }
            ASSERT_EQ(inside, 0) << "step " << i << ", deepest " << deepest << " m";
        }
        EXPECT_GT(std::count(touched.begin(), touched.end(), true), 1000) << "the car swept through the cloud";
    }
}
}  // namespace
}  // namespace tarla::testing
