#pragma once
#include <memory>
#include "platform/physics/PhysicsObjectState.h"
#include "shared/physics/ColliderGeometry.h"

class btCollisionShape;

namespace tarla {
class Collider;
class TriangleMeshShape;

// The world's record of one collider: its Bullet shape, and its own collision object when it is
// static or a trigger (a solid collider of a body is a child of the body's compound shape
// instead). Both the shape and the object point back here.
class PhysicsColliderState : public PhysicsObjectState {
public:
    explicit PhysicsColliderState(Collider& collider);
    ~PhysicsColliderState() override;

    Collider& collider;
    PhysicsBodyState* body = nullptr;  // the body it is part of; null: static
    size_t listIndex = 0;

    // Shape and fields as last given to Bullet.
    ColliderGeometry geometry;
    vec3 scale{1.0f};
    bool active = false;
    float friction = 0.0f;
    float restitution = 0.0f;
    // Own object's world placement (static and trigger colliders).
    mat4 placed{0.0f};
    bool inWorld = false;
    // Placement in the body's frame (solid colliders of a body).
    mat4 inBody{0.0f};

    // Rebuilds the shape for the collider's geometry at `scale`; null if it has none (an empty mesh).
    void buildShape(vec3 newScale);
    btCollisionShape* shape() const;
    TriangleMeshShape* mesh() const { return mesh_.get(); }
    bool isMesh() const { return geometry.shape == ColliderShape::Mesh; }
    bool needsOwnObject() const { return !body || trigger; }
    // The own object, made on first use; its shape follows buildShape().
    btCollisionObject& object();
    bool hasObject() const { return object_ != nullptr; }
    void dropObject() { object_.reset(); }

private:
    std::unique_ptr<btCollisionShape> convex_;
    std::unique_ptr<TriangleMeshShape> mesh_;
    std::unique_ptr<btCollisionObject> object_;
};
}  // namespace tarla
