#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// On the minimap camera: follows its target over the ground at its own height and turns with
// the target's heading only, after all updates. Its camera's aspect follows the minimap's
// rectangle on the screen, so that the map is not stretched on any screen shape.
class miniCameraScript : public Component {
public:
    Transform* MiniMapTarget = nullptr;

    void afterUpdate();

    static void describe(Describe<miniCameraScript>& d) {
        d.field("MiniMapTarget", &miniCameraScript::MiniMapTarget).required();
    }
};
}  // namespace tarla
