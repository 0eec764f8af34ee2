#pragma once
#include "shared/Component.h"

namespace tarla {
class Collider;
// An advert point for obstacles: an object tagged "kaza" entering its trigger volume asks for an
// interstitial advert.
class reklamkaza : public Component {
public:
    void triggerEnter(Collider& other);
};
}  // namespace tarla
