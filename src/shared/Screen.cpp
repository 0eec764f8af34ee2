#include "shared/Screen.h"
#include "shared/engine/EngineContext.h"

namespace tarla {
ScreenState& screenState() { return EngineContext::running().screen; }
}  // namespace tarla

namespace tarla::Screen {
int pixelWidth() { return screenState().width; }
int pixelHeight() { return screenState().height; }
}  // namespace tarla::Screen
