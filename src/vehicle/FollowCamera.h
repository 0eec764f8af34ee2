#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// A plain chase view: keeps behind and above its target, looking at it, easing into place.
class FollowCamera : public Component {
public:
    Transform* target = nullptr;
    float distance = 7.0f;
    float height = 3.0f;
    float lookAhead = 2.0f;  // look at a point this far in front of the target
    float smoothing = 5.0f;  // per second; higher follows tighter

    void firstFrame();
    void afterUpdate();

    static void describe(Describe<FollowCamera>& d) {
        d.field("target", &FollowCamera::target).required();
        d.field("distance", &FollowCamera::distance);
        d.field("height", &FollowCamera::height);
        d.field("lookAhead", &FollowCamera::lookAhead);
        d.field("smoothing", &FollowCamera::smoothing);
    }

private:
    vec3 wanted() const;
    void lookAtTarget();
};
}  // namespace tarla
