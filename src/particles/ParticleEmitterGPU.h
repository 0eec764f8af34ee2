#pragma once
#include "shared/Component.h"

namespace tarla {
// Marks an object as a place flakes come from, for whoever builds the scene. Nothing reads it:
// a particle system takes its emitter from its own `emitterTransform`.
class ParticleEmitterGPU : public Component {};
}  // namespace tarla
