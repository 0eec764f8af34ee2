#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// Publishes the way towards the sun (this object's backward axis, since the light shines along
// its forward axis) as the global shader vector "_WorldDirectionalLightPos".
class PassSunDir : public Component {
public:
    static void describe(Describe<PassSunDir>&) {}
    void firstFrame() { publish(); }
    void update() { publish(); }

    // The published value for a light whose forward axis is `forward`.
    static vec4 towardsSun(vec3 forward);

private:
    void publish();
};
}  // namespace tarla
