#pragma once
#include "shared/Component.h"

namespace tarla {
// Does nothing; scenes carry it as a marker.
class levelden : public Component {};
}  // namespace tarla
