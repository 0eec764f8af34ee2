#pragma once

namespace tarla {
class Scene;

// The audio step of the frame, once a frame after late update (docs/frame.md): the listener
// takes the pose of the scene's active AudioListener (else the main camera), every source moves its
// clock on by dt of game time and its voice follows its object and settings, then the server
// frees finished one-shots. Safe with no audio server installed.
void runAudioFrame(const Scene& scene, float dt);
}  // namespace tarla
