#pragma once
#include "shared/Math.h"
#include "shared/physics/MeshChange.h"
#include "shared/physics/Physics.h"
#include "shared/physics/RayQuery.h"

namespace tarla {
class Rigidbody;
class Collider;
class MeshCollider;
class WheelCollider;

// The physics world as the components see it. The platform installs one (on Bullet); with none
// installed the components are plain data and queries miss. Components register in their
// created() moment and leave in destroyed(); everything else (field changes, transforms moved by
// code, enabling and disabling) the world reads from the components at the start of each step.
class PhysicsServer {
public:
    virtual ~PhysicsServer() = default;

    virtual void addRigidbody(Rigidbody& body) = 0;
    virtual void removeRigidbody(Rigidbody& body) = 0;
    virtual void addCollider(Collider& collider) = 0;
    virtual void removeCollider(Collider& collider) = 0;
    virtual void addWheel(WheelCollider& wheel) = 0;
    virtual void removeWheel(WheelCollider& wheel) = 0;
    // Called by the mesh collider as soon as its mesh changes, so queries see the new mesh at once.
    virtual void meshChanged(MeshCollider& mesh, const MeshChange& change) = 0;

    virtual bool raycast(const RayQuery& query, RayHit& hit) = 0;
};

// The installed world, or null.
PhysicsServer* physicsServer();
void installPhysicsServer(PhysicsServer* server);
}  // namespace tarla
