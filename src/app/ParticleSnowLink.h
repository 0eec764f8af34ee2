#pragma once
namespace tarla {
// Lets the particle system reach the snow height camera (see particles/SnowCameraLink.h).
// Before registerParticleComponents.
void linkParticlesToSnow();
}  // namespace tarla
