#pragma once
#include "shared/DataError.h"

namespace tarla {
// The list the scene loader gathers every fault of one load in, before it hands them back in
// its result.
using LoadErrors = DataErrors;
}  // namespace tarla
