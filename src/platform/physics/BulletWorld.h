#pragma once
#include <memory>
#include <vector>
#include "platform/physics/BodyInertia.h"
#include "platform/physics/HandleTable.h"
#include "platform/seam/FrameHooks.h"
#include "shared/Math.h"
#include "shared/physics/PhysicsServer.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace tarla {
class CollisionFilter;
class PhysicsBodyState;
class PhysicsColliderState;
class PhysicsWheelState;
class TriggerTracker;
class WheelSolver;
struct WorldBox;

// The game's physics world on Bullet: what the physics components register with (as the
// installed PhysicsServer) and what the frame steps (as the PhysicsHook).
//
// One step(dt) is exactly one Bullet step of dt, no sub-steps:
//   1. the components are read: enabled / active, changed fields, transforms moved by code
//      (a dynamic body is teleported there; a kinematic body moves there over the step),
//      velocities set, forces added;
//   2. the wheels push their bodies (WheelSolver);
//   3. Bullet steps;
//   4. dynamic bodies write their object's transform (the step's end pose, not interpolated)
//      and velocities back;
//   5. trigger overlaps that began or ended are delivered to the scene.
class BulletWorld final : public PhysicsHook, public PhysicsServer {
public:
    BulletWorld();
    ~BulletWorld() override;
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void step(Scene& scene, float stepTime) override;
    void sceneChanged(Scene* scene) override;

    void addRigidbody(Rigidbody& body) override;
    void removeRigidbody(Rigidbody& body) override;
    void addCollider(Collider& collider) override;
    void removeCollider(Collider& collider) override;
    void addWheel(WheelCollider& wheel) override;
    void removeWheel(WheelCollider& wheel) override;
    void meshChanged(MeshCollider& mesh, const MeshChange& change) override;
    bool raycast(const RayQuery& query, RayHit& hit) override;

    // Contact points between solid objects after the last step (tests, diagnostics).
    int contactPointCount() const;
    size_t triggerOverlapCount() const;
    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }

private:
    void applySettingsTable();
    void syncCollider(PhysicsColliderState& s);
    void syncBody(PhysicsBodyState& b);
    void syncAttachedTriggers(PhysicsBodyState& b);
    void rebuildBody(PhysicsBodyState& b);
    void applyBodySettings(PhysicsBodyState& b);
    void applyColliderFields(PhysicsColliderState& s);
    void writeBack(PhysicsBodyState& b);
    void placeOwnObject(PhysicsColliderState& s, const mat4& world);
    void setInWorld(PhysicsColliderState& s, bool in);
    void setInWorld(PhysicsBodyState& b, bool in);
    void adoptBelow(PhysicsBodyState& b);
    void detach(PhysicsColliderState& s);
    void wakeBodiesNear(const WorldBox& box);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<CollisionFilter> filter_;
    std::unique_ptr<TriggerTracker> triggers_;
    std::unique_ptr<WheelSolver> wheelSolver_;
    std::vector<std::unique_ptr<PhysicsBodyState>> bodies_;
    std::vector<std::unique_ptr<PhysicsColliderState>> colliders_;
    std::vector<std::unique_ptr<PhysicsWheelState>> wheels_;
    // What the components' handles stand for.
    HandleTable<PhysicsBodyState> bodyHandles_;
    HandleTable<PhysicsColliderState> colliderHandles_;
    HandleTable<PhysicsWheelState> wheelHandles_;
    std::vector<Collider*> scratchColliders_;
    std::vector<WheelCollider*> scratchWheels_;
    unsigned settingsVersion_ = 0;
    bool warnedMeshOnDynamicBody_ = false;
    // Reused by every body rebuild, so that a load put on a vehicle mid-drive takes no new list.
    BodyInertia inertia_;
};
}  // namespace tarla
