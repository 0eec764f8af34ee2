/*
 * Asks for an interstitial on each trigger entry, whatever the collider.
 */
#include "flow/reklamgofin.h"
#include "shared/Advertising.h"

namespace tarla {
void reklamgofin::triggerEnter(Collider&) { Advertising::showInterstitial(); }
}  // namespace tarla
