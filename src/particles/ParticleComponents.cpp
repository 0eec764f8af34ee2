/*
 * Adds the three particle component types to the given registry, each under a string equal to its
 * class name.
 */
#include "particles/ParticleComponents.h"
#include "particles/ParticleEffectorGPU.h"
#include "particles/ParticleEmitterGPU.h"
#include "particles/ParticleRendererGPU.h"
#include "shared/Describe.h"

namespace tarla {
void registerParticleComponents(ComponentRegistry& registry) {
    registry.add<ParticleRendererGPU>("ParticleRendererGPU");
    registry.add<ParticleEffectorGPU>("ParticleEffectorGPU");
    registry.add<ParticleEmitterGPU>("ParticleEmitterGPU");
}
}  // namespace tarla
