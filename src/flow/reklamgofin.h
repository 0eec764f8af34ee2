#pragma once
#include "shared/Component.h"

namespace tarla {
class Collider;
// An advert point: anything entering its trigger volume asks for an interstitial advert.
class reklamgofin : public Component {
public:
    void triggerEnter(Collider& other);
};
}  // namespace tarla
