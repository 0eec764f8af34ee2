#pragma once
#include "particles/ParticleRecords.h"
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// A place where the snow flakes are pushed: along its forward direction, away from (or
// towards) its position, or round its forward axis as a whirl. It only keeps its pose; the
// particle systems that list it copy these values into their effector records.
class ParticleEffectorGPU : public Component {
public:
    ParticleEffectorType effectorType = ParticleEffectorType::Directional;
    float radius = 0.0f;
    float force = 0.0f;
    float attraction = 0.0f;

    void update();

    vec3 GetPosition() const { return _effectorPosition; }
    vec3 GetDirection() const { return _effectorDirection; }
    float GetRadius() const { return radius; }
    float GetForce() const { return force; }
    float GetAttraction() const { return attraction; }
    ParticleEffectorType GetEffectorType() const { return effectorType; }

    static void describe(Describe<ParticleEffectorGPU>& d) {
        d.field("effectorType", &ParticleEffectorGPU::effectorType, {"Directional", "Spherical", "Tornado"});
        d.field("radius", &ParticleEffectorGPU::radius).range(0, 1000);
        d.field("force", &ParticleEffectorGPU::force).range(-1000, 1000);
        d.field("attraction", &ParticleEffectorGPU::attraction).range(-1000, 1000);
    }

private:
    vec3 _effectorPosition{0.0f};
    vec3 _effectorDirection{0.0f};
};
}  // namespace tarla
