#include "flow/meyveal.h"
#include "shared/SceneObject.h"

namespace tarla {
void meyveal::triggerEnter(Collider&) {
    isaretvaredilcek->SetActive(true);
    sceneObject().SetActive(false);
    geriCanvas->SetActive(true);
    aracmeyveler->SetActive(true);
}
}  // namespace tarla
