#include "vehicle/miniCameraScript.h"

namespace tarla {
void miniCameraScript::afterUpdate() {
    Transform& t = transform();
    const vec3 target = MiniMapTarget->position();
    t.setPosition(vec3(target.x, t.position().y, target.z));
    const vec3 own = t.eulerAngles();
    t.setEulerAngles(vec3(own.x, MiniMapTarget->eulerAngles().y, own.z));
}
}  // namespace tarla
