#pragma once
#include "shared/Component.h"

namespace tarla {
class Collider;
// The last marker of a chain: touching it only hides it.
class gerison : public Component {
public:
    void triggerEnter(Collider& other);
};
}  // namespace tarla
