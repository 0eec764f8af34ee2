#include "shared/Time.h"
#include "shared/engine/TimeState.h"

namespace tarla {
TimeState& timeState() {
    static TimeState state;
    return state;
}
}  // namespace tarla

namespace tarla::Time {
float frameTime() { return timeState().frameTime; }
float gameTime() { return timeState().gameTime; }
float stepTime() { return timeState().stepTime; }
int frameNumber() { return timeState().frameNumber; }
float realFrameTime() { return timeState().realFrameTime; }
}  // namespace tarla::Time
