#include "flow/TaskReadout.h"
#include <cmath>
#include <string>
#include "flow/isaretler.h"
#include "flow/meyveal.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"

namespace tarla {
namespace {
bool groupShown(const SceneObject& o) { return !o.parent() || o.parent()->activeWithParents(); }
}  // namespace

void TaskReadout::firstFrame() {
    for (auto& o : sceneObject().scene().objects()) {
        if (o->findComponent<isaretler>()) markers_.push_back({o.get(), false});
        if (o->findComponent<meyveal>()) fruit_.push_back(o.get());
    }
}

void TaskReadout::update() {
    int loadingLeft = -1;  // whole seconds, -1: no loading task under way
    if (yukleme && yukleme->bugdaycube && yukleme->bugdaycube->activeWithParents())
        loadingLeft = int(std::ceil(yukleme->secondsLeft()));
    int fruitLeft = 0;
    for (SceneObject* f : fruit_) fruitLeft += groupShown(*f) && f->activeFlag();
    int markersLeft = 0;
    for (Marker& m : markers_) {
        if (!groupShown(*m.object)) continue;
        if (m.object->activeFlag()) m.shown = true;
        markersLeft += !(m.shown && !m.object->activeFlag());
    }
    const bool loadingNow = yukleme && yukleme->loading();
    const int key = ((loadingLeft + 1) * 2 + int(loadingNow)) * 10000 + fruitLeft * 100 + markersLeft;
    if (key == shownKey_) return;
    shownKey_ = key;
    std::string text;
    if (loadingLeft >= 0) {
        const char* what = loadingNow                                             ? "Buğday yükleniyor: "
                           : yukleme->secondsLeft() >= yuklemescript::loadingSeconds ? "Yükleme alanına git: "
                                                                                      : "Yükleme alanına dön: ";
        text = what + std::to_string(loadingLeft) + " sn";
    }
    if (fruitLeft > 0) text += (text.empty() ? "" : "\n") + std::string("Toplanacak meyve: ") + std::to_string(fruitLeft);
    if (markersLeft > 0) text += (text.empty() ? "" : "\n") + std::string("Kalan işaret: ") + std::to_string(markersLeft);
    label->text = text;
    label->sceneObject().setActive(!text.empty());
}
}  // namespace tarla
