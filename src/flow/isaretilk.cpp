#include "flow/isaretilk.h"
#include "shared/SceneObject.h"

namespace tarla {
void isaretilk::triggerEnter(Collider&) {
    isaretvaredilcek->SetActive(true);
    sceneObject().SetActive(false);
}
}  // namespace tarla
