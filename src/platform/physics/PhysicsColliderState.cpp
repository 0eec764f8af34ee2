/*
 * Builds a collider's Bullet shape and, on demand, its collision object, and recycles the memory
 * of deleted records. buildShape() fills either convex_ or mesh_, shape() hands out whichever is
 * set, and object() wraps that shape. Freed records go on a list shared by the whole program, from
 * which operator new takes first.
 */
#include "platform/physics/PhysicsColliderState.h"
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include "platform/physics/ConvexShapes.h"
#include "platform/physics/TriangleMeshShape.h"
#include "shared/physics/MeshCollider.h"

namespace tarla {
namespace {
struct FreeRecord {
    FreeRecord* next;
};
FreeRecord* freeRecords = nullptr;
std::size_t freeCount = 0;
}  // namespace

void* PhysicsColliderState::operator new(std::size_t size) {
    if (size != sizeof(PhysicsColliderState) || !freeRecords) return ::operator new(size);
    FreeRecord* r = freeRecords;
    freeRecords = r->next;
    --freeCount;
    return r;
}

namespace {
// The link is written into the dead record's own bytes, so the list needs no memory of its own;
// the assert checks that it fits.
void keepFree(void* record) {
    static_assert(sizeof(PhysicsColliderState) >= sizeof(FreeRecord));
    auto* r = static_cast<FreeRecord*>(record);
    r->next = freeRecords;
    freeRecords = r;
    ++freeCount;
}
}  // namespace

void PhysicsColliderState::operator delete(void* record) { keepFree(record); }

void PhysicsColliderState::reserve(std::size_t count) {
    while (freeCount < count) keepFree(::operator new(sizeof(PhysicsColliderState)));
}

PhysicsColliderState::PhysicsColliderState(Collider& c) : PhysicsObjectState(Kind::Collider), collider(c) {}

PhysicsColliderState::~PhysicsColliderState() = default;

void PhysicsColliderState::buildShape(vec3 newScale) {
    geometry = collider.geometry();
    scale = newScale;
    convex_.reset();
    mesh_.reset();
    if (geometry.shape == ColliderShape::Mesh) {
        const auto& m = static_cast<const MeshCollider&>(collider);
        if (m.triangleCount() > 0) mesh_ = std::make_unique<TriangleMeshShape>(m, scale);
    } else {
        convex_ = makeConvexShape(geometry, scale);
    }
    // Contacts on a body report a compound's child shape, and colliderOfPart() gets from this
    // pointer back to the collider.
    if (btCollisionShape* s = shape()) s->setUserPointer(this);
    // The old shape is already freed here, so an existing object must be pointed at the new one.
    if (object_) object_->setCollisionShape(shape());
}

btCollisionShape* PhysicsColliderState::shape() const {
    if (mesh_) return mesh_->shape();
    return convex_.get();
}

btCollisionObject& PhysicsColliderState::object() {
    if (!object_) {
        object_ = std::make_unique<btCollisionObject>();
        object_->setUserPointer(static_cast<PhysicsObjectState*>(this));
        object_->setCollisionShape(shape());
    }
    return *object_;
}
}  // namespace tarla
