#include "shared/Time.h"
#include "shared/engine/TimeState.h"

namespace tarla {
TimeState& timeState() {
    static TimeState state;
    return state;
}
}  // namespace tarla

namespace tarla::Time {
float frameTime() { return timeState().deltaTime; }
float gameTime() { return timeState().time; }
float stepTime() { return timeState().fixedDeltaTime; }
int frameNumber() { return timeState().frameCount; }
float realFrameTime() { return timeState().unscaledDeltaTime; }
}  // namespace tarla::Time
