#pragma once
#include "shared/FrameTimings.h"
// The runtime's side of Timings::lastFrame: the engine writes the figures of each frame here.
namespace tarla {
FrameTimings& frameTimingsState();
}  // namespace tarla
