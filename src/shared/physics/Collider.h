#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/physics/PhysicsHandle.h"
#include "shared/physics/ColliderGeometry.h"
#include "shared/physics/PhysicsSettings.h"

namespace tarla {
class Rigidbody;

// Base of the shapes objects collide with. A collider on an object with a Rigidbody, or under one
// (on a child, a grandchild...), is part of that body's shape; a collider with no Rigidbody above
// it is static. Triggers do not collide: they report objects entering and leaving them through
// the triggerEnter / triggerLeave moments of both objects' components.
class Collider : public Component {
public:
    bool triggerVolume = false;
    // Index into the layer table; scene files write a layer name ("Ground") or its number.
    int layer = 0;
    float friction = 0.6f;
    float restitution = 0.0f;

    void created();
    void destroyed();

    // The nearest Rigidbody on this object or above it, or null.
    Rigidbody* ownerBody() const;
    LayerMask layerBit() const { return LayerMask(1) << layer; }
    virtual ColliderGeometry geometry() const = 0;

    // The installed physics world's record of this collider; none when it has none.
    PhysicsHandle physicsHandle() const { return physicsHandle_; }
    void setPhysicsHandle(PhysicsHandle handle) { physicsHandle_ = handle; }

protected:
    // The fields every collider has (the layer field is added at registration, see PhysicsComponents.h).
    template <class T> static void describeCollider(Describe<T>& d) {
        d.template field<bool>("triggerVolume", &T::triggerVolume);
        d.template field<float>("friction", &T::friction);
        d.template field<float>("restitution", &T::restitution);
    }

private:
    PhysicsHandle physicsHandle_ = noPhysicsHandle;
};
}  // namespace tarla
