#include "shared/Screen.h"
#include "shared/engine/ScreenState.h"

namespace tarla {
ScreenState& screenState() {
    static ScreenState state;
    return state;
}
}  // namespace tarla

namespace tarla::Screen {
int pixelWidth() { return screenState().width; }
int pixelHeight() { return screenState().height; }
}  // namespace tarla::Screen
