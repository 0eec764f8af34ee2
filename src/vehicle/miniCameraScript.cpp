/*
 * Copies position, heading and aspect onto the minimap camera in one pass per frame.
 */
#include "vehicle/miniCameraScript.h"
#include "shared/Camera.h"
#include "shared/SceneObject.h"
#include "vehicle/GUIManager.h"

namespace tarla {
void miniCameraScript::afterUpdate() {
    Transform& t = transform();
    const vec3 target = MiniMapTarget->position();
    t.setPosition(vec3(target.x, t.position().y, target.z));
    const vec3 own = t.eulerAngles();
    t.setEulerAngles(vec3(own.x, MiniMapTarget->eulerAngles().y, own.z));
    if (Camera* camera = sceneObject().findComponent<Camera>()) {
        const vec4 r = GUIManager::miniMapRectOnScreen();
        // A rectangle without width or height keeps the old aspect and avoids a division by zero;
        // 300 by 200 gives 1.5.
        if (r.z > 0.0f && r.w > 0.0f) camera->aspect = r.z / r.w;
    }
}
}  // namespace tarla
