#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/ui/Panel.h"

namespace tarla {
// Owns the finish panel: hidden when the level starts; its button goes back to the menu.
class LevelFinish : public Component {
public:
    Panel* finishcanvas = nullptr;

    void created();
    void okey();

    static void describe(Describe<LevelFinish>& d) {
        d.field("finishcanvas", &LevelFinish::finishcanvas).required();
        d.op("okey", &LevelFinish::okey);
    }
};
}  // namespace tarla
