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

void kaza::created() {
    kazacanvas->enabled = false;
    startHeight_ = rb->transform().position().y;
}

void kaza::update() {
    // Once the drive is over the vehicle is frozen where it was.
    if (!over_ && rb->transform().position().y < startHeight_ - fallDepth) crash();
}

void kaza::triggerEnter(Collider& other) {
    const std::string& tag = other.sceneObject().tag;
    if (tag == "kaza") crash();
    if (const int level = progress::levelOfKey(tag); level > 0) finish(level);
}

void kaza::crash() {
    hudcanvas->enabled = false;
    kazacanvas->enabled = true;
    freeze();
}

void kaza::finish(int level) {
    // Finishing level 25 writes "level26", which nothing reads.
    Prefs::writeInt(progress::levelKey(level + 1), 1);
    hudcanvas->enabled = false;
    finishcanvas->enabled = true;
    freeze();
    if (level == progress::levelCount) return;
    if (level <= lastLevelWithAdvert) Advertising::showInterstitial();
    if (level <= lastLevelWithTarpaulinOff) branda->setActive(false);
}

void kaza::freeze() {
    over_ = true;
    rb->kinematic = true;
    rb->detectCollisions = false;
}

void kaza::yes() { Scenes::load(Scenes::currentIndex()); }
void kaza::no() { Scenes::load("menu"); }
}  // namespace tarla
