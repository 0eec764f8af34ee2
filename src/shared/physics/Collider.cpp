/*
 * Enters a collider into the installed physics server on creation and takes it out on destruction,
 * and finds its body by climbing the parents.
 */
#include "shared/physics/Collider.h"
#include "shared/SceneObject.h"
#include "shared/physics/PhysicsServer.h"
#include "shared/physics/Rigidbody.h"

namespace tarla {
void Collider::created() {
    if (PhysicsServer* server = physicsServer()) server->addCollider(*this);
}

void Collider::destroyed() {
    // Without a handle there is no record to remove, so the server is not called.
    if (PhysicsServer* server = physicsServer(); server && physicsHandle_ != noPhysicsHandle) server->removeCollider(*this);
}

Rigidbody* Collider::ownerBody() const {
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (Rigidbody* body = o->findComponent<Rigidbody>()) return body;
    return nullptr;
}
}  // namespace tarla
