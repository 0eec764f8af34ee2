#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/physics/Rigidbody.h"
#include "shared/ui/Panel.h"

namespace tarla {
class Collider;

// How a drive ends. On the vehicle: touching an obstacle tagged "kaza" shows the crash panel;
// touching the finish tagged with a level's scene name unlocks the next level and shows the
// finish panel. Either way the HUD goes and the vehicle is frozen. A vehicle that has fallen
// off the world (`fallDepth` metres below where it started) has crashed too.
class kaza : public Component {
public:
    Panel* hudcanvas = nullptr;
    Panel* kazacanvas = nullptr;
    Panel* finishcanvas = nullptr;
    Rigidbody* rb = nullptr;
    SceneObject* branda = nullptr;
    float fallDepth = 50.0f;

    void created();
    void update();
    void triggerEnter(Collider& other);

    // Crash panel: retry the scene, or back to the menu.
    void yes();
    void no();

    static void describe(Describe<kaza>& d) {
        d.field("hudcanvas", &kaza::hudcanvas).required();
        d.field("kazacanvas", &kaza::kazacanvas).required();
        d.field("finishcanvas", &kaza::finishcanvas).required();
        d.field("rb", &kaza::rb).required();
        d.field("branda", &kaza::branda).required();
        d.field("fallDepth", &kaza::fallDepth);
        d.op("yes", &kaza::yes);
        d.op("no", &kaza::no);
    }

private:
    void crash();
    void freeze();
    void finish(int level);

    float startHeight_ = 0.0f;
    bool over_ = false;
};
}  // namespace tarla
