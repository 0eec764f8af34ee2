// Cost of the physics world on Bullet: one fixed step of a car on four wheels driving in circles
// on a 129 × 129-vertex ground mesh among 50 static crates, a patch of the ground refitted, and
// a ray query. For comparison, the same car on Bullet's own raycast vehicle in a plain Bullet
// world with the same ground and crates: under callgrind, compare the instructions of
// `tarla::WheelSolver::solve` with those of `btRaycastVehicle::updateVehicle` per step.
#include <benchmark/benchmark.h>

#include <cmath>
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

// The ground, the crates and the car, built as the scene loader builds a scene.
class Track {
public:
    Track() {
        Physics::setSettings(PhysicsSettings{});
        registerPhysicsComponents(registry_);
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
        car_->transform().localPosition = vec3(0.0f, 1.2f, 0.0f);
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
            w.motorTorque = 150.0f;
            w.steerAngle = i < 2 ? 20.0f : 0.0f;  // round and round, on the mesh
        }
        scene_->start();
        for (int i = 0; i < 100; ++i) step();
    }
    ~Track() {
        scene_->destroy();
        world_.sceneChanged(nullptr);
        scene_.reset();
        installPhysicsServer(nullptr);
    }

    void step() { world_.step(*scene_, kStep); }

    // Moves a 10 × 10-vertex patch of the ground up or down.
    void deformPatch(bool up) {
        const int x0 = 60, z0 = 60;
        for (int z = z0; z < z0 + 10; ++z) {
            for (int x = x0; x < x0 + 10; ++x) vertices_[size_t(z * kGrid + x)].y = up ? 0.8f : 0.0f;
            ground_->setVertices(size_t(z * kGrid + x0), std::span<const vec3>(&vertices_[size_t(z * kGrid + x0)], 10));
        }
    }

private:
    template <class T> T& add(SceneObject& object) {
        const ComponentType* type = registry_.find(typeid(T));
        std::unique_ptr<Component> c = type->create();
        c->attach(object, *type);
        return static_cast<T&>(object.addComponent(std::move(c)));
    }

    ComponentRegistry registry_;
    BulletWorld world_;
    std::unique_ptr<Scene> scene_;
    std::vector<vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<vec2> uvs_;
    MeshCollider* ground_ = nullptr;
    SceneObject* car_ = nullptr;
};

void BM_VehicleStep(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    Track track;
    for (auto _ : state) track.step();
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
        motion_ = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.0f, 0)));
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
        for (int i = 0; i < 4; ++i) {
            vehicle_->applyEngineForce(150.0f / 0.34f, i);
            if (i < 2) vehicle_->setSteeringValue(btScalar(20.0 * M_PI / 180.0), i);
        }
        for (int i = 0; i < 100; ++i) step();
    }
    ~BulletTrack() {
        world_.removeAction(vehicle_.get());
        world_.removeRigidBody(chassis_.get());
        for (auto& o : statics_) world_.removeCollisionObject(o.get());
    }
    void step() { world_.stepSimulation(kStep, 0, kStep); }

private:
    void addStatic(btCollisionShape& shape, const btVector3& at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world_.addCollisionObject(o.get());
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
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::unique_ptr<btBoxShape> chassisShape_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btRigidBody> chassis_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

void BM_BulletRaycastVehicleStep(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    BulletTrack track;
    for (auto _ : state) track.step();
}
BENCHMARK(BM_BulletRaycastVehicleStep)->Unit(benchmark::kMicrosecond);

void BM_GroundPatchRefit(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    Track track;
    bool up = true;
    for (auto _ : state) {
        track.deformPatch(up);
        up = !up;
    }
}
BENCHMARK(BM_GroundPatchRefit)->Unit(benchmark::kMicrosecond);

void BM_CastRayOnGround(benchmark::State& state) {
    tarla::testing::EngineScope scope;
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
