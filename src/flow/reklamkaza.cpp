/*
 * Asks for an interstitial on trigger entry, but only when the entering object's tag matches.
 */
#include "flow/reklamkaza.h"
#include "shared/Advertising.h"
#include "shared/SceneObject.h"
#include "shared/physics/Collider.h"

namespace tarla {
void reklamkaza::triggerEnter(Collider& other) {
    if (other.sceneObject().tag == "kaza") Advertising::showInterstitial();
}
}  // namespace tarla
