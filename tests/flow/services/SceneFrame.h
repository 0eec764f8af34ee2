#pragma once
// One frame of a scene built in code, for tests that have no engine: the moments such a scene
// has, in the order of the engine's frame (docs/frame.md) — the clock, input, first frames,
// `physicsSteps` fixed steps, update, the timed sequences whose wait is over, after update.
#include "shared/Scene.h"
#include "shared/engine/EngineContext.h"

namespace tarla::testing {
inline void runSceneFrame(Scene& scene, float dt, int physicsSteps = 0) {
    EngineContext& context = scene.context();
    TimeState& time = context.time;
    time.frameTime = dt;
    time.realFrameTime = dt;
    time.gameTime += dt;
    time.frameNumber += 1;
    context.input.beginFrame(dt);
    scene.runFirstFrames();
    time.frameTime = time.stepTime;
    for (int i = 0; i < physicsSteps; ++i) scene.runPhysicsStep();
    time.frameTime = dt;
    scene.runUpdate();
    scene.runRoutines(time.gameTime, time.frameNumber);
    scene.runAfterUpdate();
}
}  // namespace tarla::testing
