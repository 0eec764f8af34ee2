/*
 * Passes on the running engine context's clock values; nothing is computed or kept here, so each
 * call reads the current TimeState.
 */
#include "shared/Time.h"
#include "shared/engine/EngineContext.h"

namespace tarla {
TimeState& timeState() { return EngineContext::running().time; }
}  // namespace tarla

namespace tarla::Time {
float frameTime() { return timeState().frameTime; }
float gameTime() { return timeState().gameTime; }
float stepTime() { return timeState().stepTime; }
int frameNumber() { return timeState().frameNumber; }
float realFrameTime() { return timeState().realFrameTime; }
}  // namespace tarla::Time
