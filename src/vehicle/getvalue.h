#pragma once
#include "shared/Component.h"

namespace tarla {
class steeringwhellon;
// Holds a steering wheel reference that nothing assigns; no behaviour.
class getvalue : public Component {
private:
    steeringwhellon* direksiyon = nullptr;
};
}  // namespace tarla
