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
    bugdayakan->SetActive(true);
    doldur = true;
    bugday->SetActive(true);
    bugdaydoldur->enabled = true;
}

void yuklemescript::triggerLeave(Collider& other) {
    if (!isLoadingZone(other)) return;
    bugdayakan->SetActive(false);
    doldur = false;
    bugdaydoldur->enabled = false;
}

float yuklemescript::secondsLeft() const { return std::max(0.0f, loadingSeconds - sayi); }

void yuklemescript::update() {
    if (doldur) sayi += Time::deltaTime();
}

void yuklemescript::physicsStep() {
    if (sayi < loadingSeconds) return;
    bugdaycube->SetActive(false);
    bugdayakan->SetActive(false);
    doldur = false;
    yuklemecanvas->SetActive(true);
    ilkdonus->SetActive(true);
    sayi = 0.0f;
}
}  // namespace tarla
