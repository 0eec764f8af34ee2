/*
 * Ends a drive from trigger contacts: the other object's tag selects the crash panel or a level's
 * finish, and both swap out the HUD and freeze the body. The yes and no handlers then load a
 * scene.
 */
#include "flow/kaza.h"
#include "flow/ProgressKeys.h"
#include "shared/Advertising.h"
#include "shared/Prefs.h"
#include "shared/Scenes.h"
#include "shared/SceneObject.h"
#include "shared/physics/Collider.h"

namespace tarla {
namespace {
constexpr int lastLevelWithAdvert = 16;
constexpr int lastLevelWithTarpaulinOff = 14;
}  // namespace

void kaza::created() { kazacanvas->enabled = false; }

void kaza::triggerEnter(Collider& other) {
    const std::string& tag = other.sceneObject().tag;
    if (tag == "kaza") {
        hudcanvas->enabled = false;
        kazacanvas->enabled = true;
        freeze();
    }
    for (int n = 1; n <= progress::levelCount; ++n)
        if (tag == progress::levelKey(n)) finish(n);
}

void kaza::finish(int level) {
    // Finishing level 25 writes "level26", which nothing reads.
    Prefs::writeInt(progress::levelKey(level + 1), 1);
    hudcanvas->enabled = false;
    finishcanvas->enabled = true;
    freeze();
    // The last level stops here. Otherwise level 14 both asks for an advert and hides branda, 15
    // and 16 only ask for the advert, and 17 does neither.
    if (level == progress::levelCount) return;
    if (level <= lastLevelWithAdvert) Advertising::showInterstitial();
    if (level <= lastLevelWithTarpaulinOff) branda->setActive(false);
}

void kaza::freeze() {
    rb->kinematic = true;
    rb->detectCollisions = false;
}

void kaza::yes() { Scenes::load(Scenes::currentIndex()); }
void kaza::no() { Scenes::load("menu"); }
}  // namespace tarla
