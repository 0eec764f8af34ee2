/*
 * Any collider entering activates the linked object, then hides this one.
 */
#include "flow/isaretilk.h"
#include "shared/SceneObject.h"

namespace tarla {
void isaretilk::triggerEnter(Collider&) {
    isaretvaredilcek->setActive(true);
    sceneObject().setActive(false);
}
}  // namespace tarla
