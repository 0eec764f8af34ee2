#pragma once
#include "shared/Describe.h"

namespace tarla {
// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider and
// WheelCollider under their class names. The `layer` fields take the layer names of
// Physics::settings() as they are now, so set the settings first. The wheel's struct fields are
// written flattened in scene files: "suspension.spring", "forwardGrip.peakSlip", ...
void registerPhysicsComponents(ComponentRegistry& registry);
}  // namespace tarla
