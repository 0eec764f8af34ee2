#pragma once
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// Plays a clip of transform keyframes on its object while enabled: local positions and Euler
// angles at given times, blended linearly, looping if asked. Disabling it holds the pose.
class Animator : public Component {
public:
    std::vector<float> times;          // seconds, rising
    std::vector<vec3> positions;       // one per time (or none: position untouched)
    std::vector<vec3> eulerAngles;     // one per time (or none: rotation untouched)
    bool loop = true;
    float speed = 1.0f;

    void update();
    float clipTime() const { return time_; }

    static void describe(Describe<Animator>& d) {
        d.field("times", &Animator::times);
        d.field("positions", &Animator::positions);
        d.field("eulerAngles", &Animator::eulerAngles);
        d.field("loop", &Animator::loop);
        d.field("speed", &Animator::speed);
    }

private:
    float time_ = 0.0f;
};
}  // namespace tarla
