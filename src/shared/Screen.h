#pragma once

namespace tarla::Screen {
// Size of the window (or the headless frame) in pixels.
int pixelWidth();
int pixelHeight();
}  // namespace tarla::Screen
