/*
 * Hides its own object on trigger entry, whichever collider it was.
 */
#include "flow/gerison.h"
#include "shared/SceneObject.h"

namespace tarla {
void gerison::triggerEnter(Collider&) { sceneObject().setActive(false); }
}  // namespace tarla
