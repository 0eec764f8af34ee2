/*
 * Builds the HUD task text from the state of the scene. The first frame collects marker and fruit
 * objects once; each update counts what is left, packs the counts into one key and rewrites the
 * label only when that key changes.
 */
#include "flow/TaskReadout.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "flow/isaretler.h"
#include "flow/meyveal.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"

namespace tarla {
namespace {
// Tests the parent, not the object, so a picked-up item differs from one whose whole group is
// hidden.
bool groupShown(const SceneObject& o) { return !o.parent() || o.parent()->activeWithParents(); }
}  // namespace

void TaskReadout::firstFrame() {
    for (auto& o : sceneObject().scene().objects()) {
        if (o->findComponent<isaretler>()) markers_.push_back({o.get(), false});
        if (o->findComponent<meyveal>()) fruit_.push_back(o.get());
    }
    label->text.reserve(lines_.size());
}

void TaskReadout::update() {
    int loadingLeft = -1;  // whole seconds, -1: no loading task under way
    if (yukleme && yukleme->bugdaycube && yukleme->bugdaycube->activeWithParents())
        loadingLeft = int(std::ceil(yukleme->secondsLeft()));
    int fruitLeft = 0;
    for (SceneObject* f : fruit_) fruitLeft += groupShown(*f) && f->activeFlag();
    int markersLeft = 0;
    // A marker not yet shown still counts as left; only one seen active earlier and inactive now
    // has been passed.
    for (Marker& m : markers_) {
        if (!groupShown(*m.object)) continue;
        if (m.object->activeFlag()) m.shown = true;
        markersLeft += !(m.shown && !m.object->activeFlag());
    }
    const bool loadingNow = yukleme && yukleme->loading();
    // Loading with 7 s, 3 fruit and 2 markers left gives (8 * 2 + 1) * 10000 + 302 = 170302. Fruit
    // and marker counts must stay below 100 to keep their digits apart.
    const int key = ((loadingLeft + 1) * 2 + int(loadingNow)) * 10000 + fruitLeft * 100 + markersLeft;
    if (key == shownKey_) return;
    shownKey_ = key;
    size_t used = 0;
    auto line = [&](const char* format, const char* what, int count) {
        if (used >= lines_.size()) return;
        const char* gap = used ? "\n" : "";
        const int n = std::snprintf(lines_.data() + used, lines_.size() - used, format, gap, what, count);
        // snprintf returns the untruncated length, so the cap keeps used inside the buffer.
        if (n > 0) used = std::min(lines_.size() - 1, used + size_t(n));
    };
    if (loadingLeft >= 0) {
        const char* what = loadingNow                                             ? "Buğday yükleniyor: "
                           : yukleme->secondsLeft() >= yuklemescript::loadingSeconds ? "Yükleme alanına git: "
                                                                                      : "Yükleme alanına dön: ";
        line("%s%s%d sn", what, loadingLeft);
    }
    if (fruitLeft > 0) line("%s%s%d", "Toplanacak meyve: ", fruitLeft);
    if (markersLeft > 0) line("%s%s%d", "Kalan işaret: ", markersLeft);
    label->text.assign(lines_.data(), used);
    label->sceneObject().setActive(used > 0);
}
}  // namespace tarla
