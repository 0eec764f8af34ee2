#pragma once

namespace tarla::Screen {
// Size of the window (or the headless frame) in pixels.
int pixelWidth();
int pixelHeight();
// Pixels at each edge that the UI keeps out of (a phone's notch and bars); 0 on the desktop.
struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};
SafeInsets safeInsets();
}  // namespace tarla::Screen
