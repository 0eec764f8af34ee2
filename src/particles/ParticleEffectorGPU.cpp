/*
 * Snapshots the transform's pose on each update; before the first, getters return zeros.
 */
#include "particles/ParticleEffectorGPU.h"

namespace tarla {
void ParticleEffectorGPU::update() {
    _effectorDirection = transform().forward();
    _effectorPosition = transform().position();
}
}  // namespace tarla
