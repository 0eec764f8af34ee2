#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
class Collider;
// A fruit pick-up: touching it hides it, puts the fruit on the vehicle and shows what is next.
class meyveal : public Component {
public:
    SceneObject* isaretvaredilcek = nullptr;
    SceneObject* geriCanvas = nullptr;
    SceneObject* aracmeyveler = nullptr;

    void triggerEnter(Collider& other);

    static void describe(Describe<meyveal>& d) {
        d.field("isaretvaredilcek", &meyveal::isaretvaredilcek).required();
        d.field("geriCanvas", &meyveal::geriCanvas).required();
        d.field("aracmeyveler", &meyveal::aracmeyveler).required();
    }
};
}  // namespace tarla
