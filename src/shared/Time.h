#pragma once

namespace tarla::Time {
// Seconds of game time since the previous frame (the fixed step while inside a physics step).
float deltaTime();
// Seconds of game time since the game started.
float time();
// The physics step length in seconds.
float fixedDeltaTime();
// Frames since start.
int frameCount();
// Seconds of real time the last frame took (not scaled, not fixed by --dt).
float unscaledDeltaTime();
}  // namespace tarla::Time
