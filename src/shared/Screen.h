#pragma once

namespace tarla::Screen {
// Size of the window (or the headless frame) in pixels.
int width();
int height();
}  // namespace tarla::Screen
