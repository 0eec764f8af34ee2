#pragma once
#include "flow/yuklemescript.h"
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/Math.h"

namespace tarla {
// The wheat in the vehicle's bed: the load rises with the time loaded so far and stands full once
// the heap in the yard is gone, so the bed shows what the task line counts. The load keeps its
// bottom on the bed while it grows.
class WheatLoadFill : public Component {
public:
    yuklemescript* loading = nullptr;
    SceneObject* load = nullptr;  // the wheat in the bed, shown by the loading task
    float height = 0.5f;          // the full load's height, metres
    float emptyShare = 0.08f;     // how much of the load shows the moment loading starts

    void firstFrame();
    void update();
    // 0 to 1: how full the bed looks now.
    float fullness() const;

    static void describe(Describe<WheatLoadFill>& d) {
        d.field("loading", &WheatLoadFill::loading).required();
        d.field("load", &WheatLoadFill::load).required();
        d.field("height", &WheatLoadFill::height);
        d.field("emptyShare", &WheatLoadFill::emptyShare);
    }

private:
    vec3 fullPosition_{0.0f};
    vec3 fullScale_{1.0f};
};
}  // namespace tarla
