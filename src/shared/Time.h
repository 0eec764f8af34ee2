#pragma once

namespace tarla::Time {
// Seconds of game time since the previous frame (the fixed step while inside a physics step).
float frameTime();
// Seconds of game time since the game started.
float gameTime();
// The physics step length in seconds.
float stepTime();
// Frames since start.
int frameNumber();
// Seconds of real time the last frame took (not scaled, not fixed by --dt).
float realFrameTime();
}  // namespace tarla::Time
