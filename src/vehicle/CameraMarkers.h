#pragma once
#include "shared/Component.h"

namespace tarla {
// Mount points of the driving camera's extra views, placed on children of the vehicle: the
// front view, the side view and the other view. Only their presence counts.
class OnCamera : public Component {};
class YanCamera : public Component {};
class DigerCamera : public Component {};
}  // namespace tarla
