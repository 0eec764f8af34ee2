#pragma once
namespace tarla {
struct ScreenState {
    int width = 1280;
    int height = 720;
    // Window pixels at each edge that the UI keeps its elements out of (a phone's notch,
    // rounded corners, the system bars): left, top, right, bottom.
    int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
};
ScreenState& screenState();
}  // namespace tarla
