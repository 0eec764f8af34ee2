#include "shared/FrameTimings.h"
#include "shared/engine/FrameTimingsState.h"

namespace tarla {
FrameTimings& frameTimingsState() {
    static FrameTimings timings;
    return timings;
}
}  // namespace tarla

namespace tarla::Timings {
const FrameTimings& lastFrame() { return frameTimingsState(); }
}  // namespace tarla::Timings
