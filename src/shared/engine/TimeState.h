#pragma once
// The runtime's side of Time: it writes these each frame and around each physics step.
namespace tarla {
struct TimeState {
    float frameTime = 0.0f;
    float gameTime = 0.0f;
    float stepTime = 1.0f / 50.0f;
    float realFrameTime = 0.0f;
    int frameNumber = 0;
};
TimeState& timeState();
}  // namespace tarla
