#pragma once
#include "shared/Animator.h"
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
class Collider;

// The wheat loading task, on the vehicle: while it stands in a loading zone (tagged "yukleme")
// a timer runs; ten seconds in the zone, summed over visits, load the cargo and show the next
// part of the route.
class yuklemescript : public Component {
public:
    SceneObject* bugdayakan = nullptr;
    SceneObject* bugdaycube = nullptr;
    float sayi = 0.0f;
    SceneObject* bugday = nullptr;
    Animator* bugdaydoldur = nullptr;
    SceneObject* yuklemecanvas = nullptr;
    SceneObject* ilkdonus = nullptr;

    void triggerEnter(Collider& other);
    void triggerLeave(Collider& other);
    void update();
    void physicsStep();

    bool loading() const { return doldur; }
    // Time in the zone that loads the cargo, and what is left of it, for the HUD.
    static constexpr float loadingSeconds = 10.0f;
    float secondsLeft() const;

    static void describe(Describe<yuklemescript>& d) {
        d.field("bugdayakan", &yuklemescript::bugdayakan).required();
        d.field("bugdaycube", &yuklemescript::bugdaycube).required();
        d.field("sayi", &yuklemescript::sayi);
        d.field("bugday", &yuklemescript::bugday).required();
        d.field("bugdaydoldur", &yuklemescript::bugdaydoldur).required();
        d.field("yuklemecanvas", &yuklemescript::yuklemecanvas).required();
        d.field("ilkdonus", &yuklemescript::ilkdonus).required();
    }

private:
    bool doldur = false;
};
}  // namespace tarla
