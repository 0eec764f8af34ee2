/*
 * Any collider entering hides this object and activates the three linked ones.
 */
#include "flow/meyveal.h"
#include "shared/SceneObject.h"

namespace tarla {
void meyveal::triggerEnter(Collider&) {
    isaretvaredilcek->setActive(true);
    sceneObject().setActive(false);
    geriCanvas->setActive(true);
    aracmeyveler->setActive(true);
}
}  // namespace tarla
