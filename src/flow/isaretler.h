#pragma once
#include "shared/Component.h"

namespace tarla {
// Does nothing; scenes carry it on marker objects.
class isaretler : public Component {};
}  // namespace tarla
