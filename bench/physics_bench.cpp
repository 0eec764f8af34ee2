// Cost of the physics world on Bullet: one fixed step of a car on four wheels driving in circles
// on a 129 × 129-vertex ground mesh among 50 static crates, a patch of the ground refitted, and
// a ray query. For comparison, the same car on Bullet's own raycast vehicle in a plain Bullet
// world with the same ground and crates: under callgrind, compare the instructions of
// `tarla::WheelSolver::solve` with those of `btRaycastVehicle::updateVehicle` per step.
//
// Both cars drive the same course for the whole run: a circle of about 7 m round the start, its
// drive held near cruiseSpeed (full torque below it, none above), clear of the crates. The
// ground and the crates of Bullet's world are static rigid bodies, which its vehicle's rays
// see (plain collision objects they pass through). Each row reports the share of wheel-steps
// on the ground and the mean speed; a car that left the ground or stopped fails its row.
#include <benchmark/benchmark.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include "EngineScope.h"
#include "platform/physics/BulletWorld.h"
#include "shared/Scene.h"
#include "shared/physics/BoxCollider.h"
#include "shared/physics/MeshCollider.h"
#include "shared/physics/Physics.h"
#include "shared/physics/PhysicsComponents.h"
#include "shared/physics/Rigidbody.h"
#include "shared/physics/WheelCollider.h"

namespace {
using namespace tarla;

constexpr int kGrid = 129;
constexpr float kGroundSize = 256.0f;
constexpr float kStep = 1.0f / 50.0f;
constexpr float cruiseSpeed = 8.0f;  // m/s
constexpr float kTorque = 150.0f;    // N m per wheel below the cruise speed
// The course: a circle of courseRadius round the middle of the ground, well inside the ring of
// crates (20 m out and more); both cars start on it heading +z, the middle on their right
// (positive steering turns both right). The bumps push a car off a fixed steering angle's
// circle until it drifts into a crate after some 20,000 steps: each car steers back onto it.
constexpr vec3 courseCentre{0.0f, 0.0f, 0.0f};
constexpr float courseRadius = 9.0f;

// Degrees of front-wheel steering (positive: right) for a car at `p` heading `forward`: it
// aims at the point of the circle 6 m ahead of it (clockwise seen from above), as a driver
// follows a line.
float steerOnCourse(vec3 p, vec3 forward) {
    constexpr float lookAhead = 6.0f, wheelBase = 2.6f;
    const float angle = std::atan2(p.z - courseCentre.z, p.x - courseCentre.x) - lookAhead / courseRadius;
    const vec2 target = vec2(courseCentre.x, courseCentre.z) + courseRadius * vec2(std::cos(angle), std::sin(angle));
    const vec2 to = target - vec2(p.x, p.z), ahead = glm::normalize(vec2(forward.x, forward.z));
    const vec2 right(ahead.y, -ahead.x);
    const float alpha = std::atan2(glm::dot(to, right), glm::dot(to, ahead));
    const float steer = glm::degrees(std::atan(2.0f * wheelBase * std::sin(alpha) / glm::length(to)));
    return glm::clamp(steer, -35.0f, 35.0f);
}

// What a run of a car did: its wheel-steps on the ground, its speed, step by step.
struct Drive {
    long wheelSteps = 0, grounded = 0, steps = 0;
    double speedSum = 0.0;
    float farthest = 0.0f;  // m from the course's centre
    void add(int wheelsDown, float speed) {
        wheelSteps += 4;
        grounded += wheelsDown;
        steps += 1;
        speedSum += speed;
    }
    // Counters on the row; a car that did not drive the course fails it.
    void report(benchmark::State& state) const {
        const double down = wheelSteps ? double(grounded) / double(wheelSteps) : 0.0;
        const double speed = steps ? speedSum / double(steps) : 0.0;
        state.counters["wheels_on_ground"] = down;
        state.counters["mean_speed_m_s"] = speed;
        state.counters["farthest_m"] = farthest;
        if (down < 0.95 || speed < 0.5 * cruiseSpeed) state.SkipWithError("the car did not drive the course");
    }
};

// The ground, the crates and the car, built as the scene loader builds a scene.
class Track : public tarla::testing::EngineScope {
public:
    Track() {
        Physics::setSettings(PhysicsSettings{});
        registerPhysicsComponents(registry);
        installPhysicsServer(&world_);
        scene_ = std::make_unique<Scene>("bench", 0);
        world_.sceneChanged(scene_.get());

        for (int z = 0; z < kGrid; ++z)
            for (int x = 0; x < kGrid; ++x) {
                const float u = float(x) / float(kGrid - 1), v = float(z) / float(kGrid - 1);
                vertices_.push_back(vec3((u - 0.5f) * kGroundSize, 0.3f * std::sin(float(x) * 0.3f) * std::cos(float(z) * 0.2f),
                                         (v - 0.5f) * kGroundSize));
                uvs_.push_back(vec2(u, v));
            }
        for (int z = 0; z + 1 < kGrid; ++z)
            for (int x = 0; x + 1 < kGrid; ++x) {
                const uint32_t a = uint32_t(z * kGrid + x), b = a + 1, c = a + kGrid, d = c + 1;
                indices_.insert(indices_.end(), {a, c, b, b, c, d});
            }
        ground_ = &add<MeshCollider>(scene_->createObject("Ground", nullptr));
        ground_->setDeformBounds(vec3(-kGroundSize, -2.0f, -kGroundSize), vec3(kGroundSize, 2.0f, kGroundSize));
        ground_->setMesh(vertices_, indices_, uvs_);

        for (int i = 0; i < 50; ++i) {
            SceneObject& crate = scene_->createObject("Crate", nullptr);
            const float angle = float(i) * 0.7f, radius = 20.0f + float(i % 7) * 6.0f;
            crate.transform().localPosition = vec3(radius * std::cos(angle), 0.5f, radius * std::sin(angle));
            add<BoxCollider>(crate).size = vec3(1.0f + float(i % 3));
        }

        car_ = &scene_->createObject("Car", nullptr);
        car_->transform().localPosition = vec3(courseCentre.x - courseRadius, 1.2f, courseCentre.z);
        Rigidbody& body = add<Rigidbody>(*car_);
        body.mass = 1200.0f;
        body.centerOfMass = vec3(0.0f, -0.2f, 0.0f);
        add<BoxCollider>(*car_).size = vec3(1.8f, 0.5f, 4.0f);
        const vec3 mounts[4] = {{-0.8f, -0.25f, 1.3f}, {0.8f, -0.25f, 1.3f}, {-0.8f, -0.25f, -1.3f}, {0.8f, -0.25f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            SceneObject& mount = scene_->createObject("Wheel", car_);
            mount.transform().localPosition = mounts[i];
            WheelCollider& w = add<WheelCollider>(mount);
            w.radius = 0.34f;
            w.suspensionTravel = 0.25f;
            w.suspension = {40000.0f, 4000.0f, 0.3f};
            w.motorTorque = kTorque;
            w.steerAngle = i < 2 ? 20.0f : 0.0f;  // round and round, on the mesh
            wheels_[i] = &w;
        }
        body_ = &body;
        scene_->start();
        // Up to the cruise speed before any step is timed (about 6 s from standing).
        for (int i = 0; i < 500; ++i) step();
    }
    ~Track() {
        scene_->destroy();
        world_.sceneChanged(nullptr);
        scene_.reset();
        installPhysicsServer(nullptr);
    }

    void step() {
        const float speed = glm::length(body_->velocity);
        const float steer = steerOnCourse(car_->transform().position(), car_->transform().forward());
        for (int i = 0; i < 4; ++i) {
            wheels_[i]->motorTorque = speed < cruiseSpeed ? kTorque : 0.0f;
            if (i < 2) wheels_[i]->steerAngle = steer;
        }
        world_.step(*scene_, kStep);
        int down = 0;
        for (const WheelCollider* w : wheels_) down += w->onGround();
        drive.add(down, glm::length(body_->velocity));
        const vec3 p = car_->transform().position();
        drive.farthest = std::max(drive.farthest, glm::length(vec2(p.x - courseCentre.x, p.z - courseCentre.z)));
    }
    Drive drive;

    // Moves a 10 × 10-vertex patch of the ground up or down.
    void deformPatch(bool up) {
        const int x0 = 60, z0 = 60;
        for (int z = z0; z < z0 + 10; ++z) {
            for (int x = x0; x < x0 + 10; ++x) vertices_[size_t(z * kGrid + x)].y = up ? 0.8f : 0.0f;
            ground_->setVertices(size_t(z * kGrid + x0), std::span<const vec3>(&vertices_[size_t(z * kGrid + x0)], 10));
        }
    }

private:
    BulletWorld world_;
    std::unique_ptr<Scene> scene_;
    std::vector<vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<vec2> uvs_;
    MeshCollider* ground_ = nullptr;
    SceneObject* car_ = nullptr;
    Rigidbody* body_ = nullptr;
    WheelCollider* wheels_[4] = {};
};

void BM_VehicleStep(benchmark::State& state) {
    Track track;
    track.drive = {};
    for (auto _ : state) track.step();
    track.drive.report(state);
}
BENCHMARK(BM_VehicleStep)->Unit(benchmark::kMicrosecond);

// The same ground, crates and car in a plain Bullet world, the car on btRaycastVehicle with the
// same mounts, wheels, springs, drive and steering.
class BulletTrack {
public:
    BulletTrack() {
        for (int z = 0; z < kGrid; ++z)
            for (int x = 0; x < kGrid; ++x) {
                const float u = float(x) / float(kGrid - 1), v = float(z) / float(kGrid - 1);
                mesh_.findOrAddVertex(btVector3((u - 0.5f) * kGroundSize,
                                                0.3f * std::sin(float(x) * 0.3f) * std::cos(float(z) * 0.2f),
                                                (v - 0.5f) * kGroundSize),
                                      false);
            }
        for (int z = 0; z + 1 < kGrid; ++z)
            for (int x = 0; x + 1 < kGrid; ++x) {
                const int a = z * kGrid + x, b = a + 1, c = a + kGrid, d = c + 1;
                mesh_.addTriangleIndices(a, c, b);
                mesh_.addTriangleIndices(b, c, d);
            }
        groundShape_ = std::make_unique<btBvhTriangleMeshShape>(&mesh_, true);
        addStatic(*groundShape_, btVector3(0, 0, 0));
        for (int i = 0; i < 50; ++i) {
            const float angle = float(i) * 0.7f, radius = 20.0f + float(i % 7) * 6.0f, half = (1.0f + float(i % 3)) * 0.5f;
            crateShapes_.push_back(std::make_unique<btBoxShape>(btVector3(half, half, half)));
            addStatic(*crateShapes_.back(), btVector3(radius * std::cos(angle), 0.5f, radius * std::sin(angle)));
        }
        chassisShape_ = std::make_unique<btBoxShape>(btVector3(0.9f, 0.25f, 2.0f));
        compound_ = std::make_unique<btCompoundShape>();
        compound_->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.2f, 0)), chassisShape_.get());
        btVector3 inertia;
        compound_->calculateLocalInertia(1200.0f, inertia);
        motion_ = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(courseCentre.x - courseRadius, 1.0f, courseCentre.z)));
        chassis_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1200.0f, motion_.get(), compound_.get(), inertia));
        chassis_->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(chassis_.get());
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 40000.0f / 300.0f;  // per unit of the chassis' mass share
        tuning.m_suspensionDamping = 2.3f;
        tuning.m_suspensionCompression = 4.4f;
        tuning.m_maxSuspensionTravelCm = 25.0f;
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_.get(), raycaster_.get());
        vehicle_->setCoordinateSystem(0, 1, 2);
        const btVector3 mounts[4] = {{-0.8f, -0.05f, 1.3f}, {0.8f, -0.05f, 1.3f}, {-0.8f, -0.05f, -1.3f}, {0.8f, -0.05f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            btWheelInfo& w = vehicle_->addWheel(mounts[i], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.25f, 0.34f, tuning, i < 2);
            w.m_frictionSlip = 1.0f;
        }
        world_.addAction(vehicle_.get());
        for (int i = 0; i < 2; ++i) vehicle_->setSteeringValue(btScalar(20.0 * M_PI / 180.0), i);
        // Up to the cruise speed before any step is timed (about 6 s from standing).
        for (int i = 0; i < 500; ++i) step();
    }
    ~BulletTrack() {
        world_.removeAction(vehicle_.get());
        world_.removeRigidBody(chassis_.get());
        for (auto& o : statics_) world_.removeRigidBody(o.get());
    }
    void step() {
        const float speed = float(chassis_->getLinearVelocity().length());
        const btVector3& at = chassis_->getWorldTransform().getOrigin();
        const btVector3 ahead = chassis_->getWorldTransform().getBasis().getColumn(2);
        const btScalar steer =
            btScalar(glm::radians(steerOnCourse(vec3(at.x(), at.y(), at.z()), vec3(ahead.x(), ahead.y(), ahead.z()))));
        for (int i = 0; i < 4; ++i) {
            vehicle_->applyEngineForce(speed < cruiseSpeed ? kTorque / 0.34f : 0.0f, i);
            if (i < 2) vehicle_->setSteeringValue(steer, i);
        }
        world_.stepSimulation(kStep, 0, kStep);
        int down = 0;
        for (int i = 0; i < 4; ++i) down += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
        drive.add(down, float(chassis_->getLinearVelocity().length()));
        drive.farthest = std::max(drive.farthest, glm::length(vec2(at.x() - courseCentre.x, at.z() - courseCentre.z)));
    }
    Drive drive;

private:
    // A static rigid body (mass 0): the vehicle's rays take only rigid bodies for ground.
    void addStatic(btCollisionShape& shape, const btVector3& at) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        auto o = std::make_unique<btRigidBody>(info);
        world_.addRigidBody(o.get());
        statics_.push_back(std::move(o));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btTriangleMesh mesh_{true, false};
    std::unique_ptr<btBvhTriangleMeshShape> groundShape_;
    std::vector<std::unique_ptr<btBoxShape>> crateShapes_;
    std::vector<std::unique_ptr<btRigidBody>> statics_;
    std::unique_ptr<btBoxShape> chassisShape_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btRigidBody> chassis_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

void BM_BulletRaycastVehicleStep(benchmark::State& state) {
    BulletTrack track;
    track.drive = {};
    for (auto _ : state) track.step();
    track.drive.report(state);
}
BENCHMARK(BM_BulletRaycastVehicleStep)->Unit(benchmark::kMicrosecond);

void BM_GroundPatchRefit(benchmark::State& state) {
    Track track;
    bool up = true;
    for (auto _ : state) {
        track.deformPatch(up);
        up = !up;
    }
}
BENCHMARK(BM_GroundPatchRefit)->Unit(benchmark::kMicrosecond);

void BM_CastRayOnGround(benchmark::State& state) {
    Track track;
    RayHit hit;
    float x = -100.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::castRay(vec3(x, 10.0f, 13.0f), vec3(0.0f, -1.0f, 0.0f), hit));
        x = x > 100.0f ? -100.0f : x + 0.37f;
    }
}
BENCHMARK(BM_CastRayOnGround)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
