/*
 * Advances a clip clock on each update, finds the two keys around it and writes their blend to the
 * object's local transform.
 */
#include "shared/Animator.h"
#include <cmath>
#include "shared/Time.h"

namespace tarla {
void Animator::update() {
    if (times.empty()) return;
    const float length = times.back();
    time_ += Time::frameTime() * speed;
    if (loop && length > 0.0f) time_ = std::fmod(time_, length);
    else time_ = std::min(time_, length);
    size_t i = 0;
    while (i + 1 < times.size() && times[i + 1] <= time_) ++i;
    const size_t j = std::min(i + 1, times.size() - 1);
    const float span = times[j] - times[i];
    // With times 0, 1, 3 and the clock at 2, i is 1 and t is 0.5; on the last key i equals j, so t
    // is 0.
    const float t = span > 0.0f ? std::clamp((time_ - times[i]) / span, 0.0f, 1.0f) : 0.0f;
    if (positions.size() == times.size()) transform().localPosition = glm::mix(positions[i], positions[j], t);
    if (eulerAngles.size() == times.size())
        transform().localRotation =
            glm::slerp(quatFromEulerDegrees(eulerAngles[i]), quatFromEulerDegrees(eulerAngles[j]), t);
}
}  // namespace tarla
