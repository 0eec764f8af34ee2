/*
 * Answers window size and safe insets from the running engine context's ScreenState, read afresh
 * at each call and returned by value.
 */
#include "shared/Screen.h"
#include "shared/engine/EngineContext.h"

namespace tarla {
ScreenState& screenState() { return EngineContext::running().screen; }
}  // namespace tarla

namespace tarla::Screen {
int pixelWidth() { return screenState().width; }
int pixelHeight() { return screenState().height; }
SafeInsets safeInsets() {
    const ScreenState& s = screenState();
    return {s.safeLeft, s.safeTop, s.safeRight, s.safeBottom};
}
}  // namespace tarla::Screen
