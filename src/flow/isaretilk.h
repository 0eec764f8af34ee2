#pragma once
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
class Collider;
// A route marker: touching it shows the next marker and hides this one.
class isaretilk : public Component {
public:
    SceneObject* isaretvaredilcek = nullptr;

    void triggerEnter(Collider& other);

    static void describe(Describe<isaretilk>& d) { d.field("isaretvaredilcek", &isaretilk::isaretvaredilcek).required(); }
};
}  // namespace tarla
