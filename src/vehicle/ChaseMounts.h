#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// The chase rig's own mount points on a vehicle: the hood view and the wheel view.
class HoodCamera : public Component {};
class WheelCamera : public Component {};

// A camera post in the scene for the fixed view: while it tracks a vehicle, the rig stands here
// and turns to follow it.
class FixedCamera : public Component {
public:
    Transform* tracking = nullptr;
    void StopTracking() { tracking = nullptr; }
};
}  // namespace tarla
