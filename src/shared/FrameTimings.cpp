/*
 * Keeps the frame timings in the running EngineContext; lastFrame() gives read-only access to that
 * same object.
 */
#include "shared/FrameTimings.h"
#include "shared/engine/EngineContext.h"
#include "shared/engine/FrameTimingsState.h"

namespace tarla {
FrameTimings& frameTimingsState() { return EngineContext::running().timings; }
}  // namespace tarla

namespace tarla::Timings {
const FrameTimings& lastFrame() { return frameTimingsState(); }
}  // namespace tarla::Timings
