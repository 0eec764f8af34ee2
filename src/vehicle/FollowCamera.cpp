/*
 * Places the camera behind and above the target and turns it towards a point ahead. The first
 * frame jumps straight there; later ones ease the position in afterUpdate, then aim from the new
 * place.
 */
#include "vehicle/FollowCamera.h"
#include <cmath>
#include "shared/Time.h"

namespace tarla {
vec3 FollowCamera::wanted() const {
    // Behind along the target's heading on the ground plane, so a pitching vehicle does not
    // swing the camera.
    vec3 back = -target->forward();
    back.y = 0.0f;
    // A target pointing straight up or down has no ground heading to normalize, so a fixed
    // direction stands in.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : vec3(0, 0, -1);
    return target->position() + back * distance + vec3(0, height, 0);
}

void FollowCamera::lookAtTarget() {
    vec3 ahead = target->forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) > 1e-4f) ahead = glm::normalize(ahead);
    const vec3 focus = target->position() + ahead * lookAhead + vec3(0, 1.0f, 0);
    const vec3 dir = focus - transform().position();
    if (glm::length(dir) < 1e-4f) return;
    const vec3 f = glm::normalize(dir);
    const float yaw = std::atan2(f.x, f.z);
    const float pitch = -std::asin(glm::clamp(f.y, -1.0f, 1.0f));
    transform().setEulerAngles(glm::degrees(vec3(pitch, yaw, 0.0f)));
}

void FollowCamera::firstFrame() {
    transform().setPosition(wanted());
    lookAtTarget();
}

void FollowCamera::afterUpdate() {
    // The exponential keeps the easing independent of frame rate: smoothing 5 over 0.1 s covers
    // about 39% of the gap, however many frames that takes.
    const float t = 1.0f - std::exp(-smoothing * Time::frameTime());
    transform().setPosition(glm::mix(transform().position(), wanted(), t));
    lookAtTarget();
}
}  // namespace tarla
