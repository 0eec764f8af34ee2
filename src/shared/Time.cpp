#include "shared/Time.h"
#include "shared/engine/TimeState.h"

namespace tarla {
TimeState& timeState() {
    static TimeState state;
    return state;
}
}  // namespace tarla

namespace tarla::Time {
float deltaTime() { return timeState().deltaTime; }
float time() { return timeState().time; }
float fixedDeltaTime() { return timeState().fixedDeltaTime; }
int frameCount() { return timeState().frameCount; }
float unscaledDeltaTime() { return timeState().unscaledDeltaTime; }
}  // namespace tarla::Time
