#pragma once

namespace tarla {
// How long the moments of the last frame took, in milliseconds of real time.
struct FrameTimings {
    float frameMs = 0.0f;  // start of one frame to the start of the next
    float fps = 0.0f;
    float updateMs = 0.0f;
    float physicsMs = 0.0f;
    float afterUpdateMs = 0.0f;
    float renderMs = 0.0f;
    float guiMs = 0.0f;
};
}  // namespace tarla

namespace tarla::Timings {
const FrameTimings& lastFrame();
}  // namespace tarla::Timings
