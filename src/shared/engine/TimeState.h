#pragma once
// The runtime's side of Time: it writes these each frame and around each physics step.
namespace tarla {
struct TimeState {
    float frameTime = 0.0f;
    float gameTime = 0.0f;
    float stepTime = 1.0f / 50.0f;
    float realFrameTime = 0.0f;
    // Real seconds all frames so far took (their unscaled times added up): game time over this is
    // how fast the game runs against the wall clock.
    double realTime = 0.0;
    int frameNumber = 0;
};
TimeState& timeState();
}  // namespace tarla
