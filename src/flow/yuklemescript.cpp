/*
 * Runs the loading timer: zone entry and exit switch doldur, update adds frame time while it is
 * set, and physicsStep completes the task at the threshold.
 */
#include "flow/yuklemescript.h"
#include <algorithm>
#include "shared/SceneObject.h"
#include "shared/Time.h"
#include "shared/physics/Collider.h"

namespace tarla {
namespace {
bool isLoadingZone(const Collider& c) { return c.sceneObject().tag == "yukleme"; }
}  // namespace

void yuklemescript::triggerEnter(Collider& other) {
    if (!isLoadingZone(other)) return;
    bugdayakan->setActive(true);
    doldur = true;
    bugday->setActive(true);
    bugdaydoldur->enabled = true;
}

void yuklemescript::triggerLeave(Collider& other) {
    if (!isLoadingZone(other)) return;
    bugdayakan->setActive(false);
    // sayi is kept, so leaving after 4 s leaves 6 s for the next visit.
    doldur = false;
    bugdaydoldur->enabled = false;
}

float yuklemescript::secondsLeft() const { return std::max(0.0f, loadingSeconds - sayi); }

void yuklemescript::update() {
    if (doldur) sayi += Time::frameTime();
}

void yuklemescript::physicsStep() {
    if (sayi < loadingSeconds) return;
    bugdaycube->setActive(false);
    bugdayakan->setActive(false);
    doldur = false;
    yuklemecanvas->setActive(true);
    ilkdonus->setActive(true);
    // Without this reset the threshold would stay met and completion would repeat every physics
    // step.
    sayi = 0.0f;
}
}  // namespace tarla
