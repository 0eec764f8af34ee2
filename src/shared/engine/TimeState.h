#pragma once
// The runtime's side of Time: it writes these each frame and around each physics step.
namespace tarla {
struct TimeState {
    float deltaTime = 0.0f;
    float time = 0.0f;
    float fixedDeltaTime = 1.0f / 50.0f;
    float unscaledDeltaTime = 0.0f;
    int frameCount = 0;
};
TimeState& timeState();
}  // namespace tarla
