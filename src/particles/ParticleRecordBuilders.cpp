// The collider and effector records, rebuilt from the scene as it stands now.
#include <cmath>
#include "particles/ParticleRendererGPU.h"

namespace tarla {
void ParticleRendererGPU::SetSphereColliderBuffer(const std::vector<SphereCollider*>& colliders) {
    sphereCol.resize(colliders.size());
    for (size_t i = 0; i < colliders.size(); ++i) {
        const Transform& t = colliders[i]->transform();
        sphereCol[i].position_rad = vec4(t.position(), colliders[i]->radius * std::fabs(t.worldScale().x));
    }
}

void ParticleRendererGPU::SetBoxColliderBuffer(const std::vector<BoxCollider*>& colliders) {
    boxCol.resize(colliders.size());
    for (size_t i = 0; i < colliders.size(); ++i) {
        const Transform& t = colliders[i]->transform();
        boxCol[i].position = vec4(t.position(), 1.0f);
        boxCol[i].worldToObject = t.toLocalMatrix();
        boxCol[i].objectToWorld = t.toWorldMatrix();
    }
}

void ParticleRendererGPU::SetCapsuleColliderBuffer(const std::vector<CapsuleCollider*>& colliders) {
    capsuleCol.resize(colliders.size());
    for (size_t i = 0; i < colliders.size(); ++i) {
        const Transform& t = colliders[i]->transform();
        const vec3 scale = t.worldScale();
        // q and -q are the same turn; the kernel rebuilds w as the positive root, so send
        // the half with w >= 0 (a turn past 180 degrees would otherwise come out mirrored).
        quat r = t.rotation();
        if (r.w < 0.0f) r = -r;
        capsuleCol[i].position_rad = vec4(t.position(), colliders[i]->radius * scale.x);
        capsuleCol[i].rotation_height = vec4(r.x, r.y, r.z, colliders[i]->height * scale.y);
    }
}

void ParticleRendererGPU::SetEffectorBuffer(const std::vector<ParticleEffectorGPU*>& effectorList) {
    effectors.resize(effectorList.size());
    for (size_t i = 0; i < effectorList.size(); ++i) {
        const ParticleEffectorGPU& e = *effectorList[i];
        effectors[i].position_rad = vec4(e.GetPosition(), e.GetRadius());
        effectors[i].direction_force = vec4(e.GetDirection(), e.GetForce());
        effectors[i].attraction = e.GetAttraction();
        effectors[i].effectorType = static_cast<int32_t>(e.GetEffectorType());
    }
}
}  // namespace tarla
