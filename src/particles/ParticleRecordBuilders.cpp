// The collider and effector records, rebuilt from the scene as it stands now.
#include <algorithm>
#include <cmath>
#include "particles/ParticleRendererGPU.h"

namespace tarla {
namespace {
// How many of `entries` the block has room for; becomes its count.
template <class Block, class Entries> size_t fill(Block& block, const Entries& entries) {
    const size_t n = std::min(entries.size(), std::size(block.records));
    block.count = static_cast<int32_t>(n);
    return n;
}
}  // namespace

void ParticleRendererGPU::SetSphereColliderBuffer(const std::vector<SphereCollider*>& colliders) {
    const size_t n = fill(sphereCol, colliders);
    for (size_t i = 0; i < n; ++i) {
        const Transform& t = colliders[i]->transform();
        sphereCol.records[i].position_rad = vec4(t.position(), colliders[i]->radius * std::fabs(t.worldScale().x));
    }
}

void ParticleRendererGPU::SetBoxColliderBuffer(const std::vector<BoxCollider*>& colliders) {
    const size_t n = fill(boxCol, colliders);
    for (size_t i = 0; i < n; ++i) {
        const Transform& t = colliders[i]->transform();
        boxCol.records[i].position = vec4(t.position(), 1.0f);
        boxCol.records[i].worldToObject = t.toLocalMatrix();
        boxCol.records[i].objectToWorld = t.toWorldMatrix();
    }
}

void ParticleRendererGPU::SetCapsuleColliderBuffer(const std::vector<CapsuleCollider*>& colliders) {
    const size_t n = fill(capsuleCol, colliders);
    for (size_t i = 0; i < n; ++i) {
        const Transform& t = colliders[i]->transform();
        const vec3 scale = t.worldScale();
        // q and -q are the same turn; the kernel rebuilds w as the positive root, so send
        // the half with w >= 0 (a turn past 180 degrees would otherwise come out mirrored).
        quat r = t.rotation();
        if (r.w < 0.0f) r = -r;
        capsuleCol.records[i].position_rad = vec4(t.position(), colliders[i]->radius * scale.x);
        capsuleCol.records[i].rotation_height = vec4(r.x, r.y, r.z, colliders[i]->height * scale.y);
    }
}

void ParticleRendererGPU::SetEffectorBuffer(const std::vector<ParticleEffectorGPU*>& effectorList) {
    const size_t n = fill(effectors, effectorList);
    for (size_t i = 0; i < n; ++i) {
        const ParticleEffectorGPU& e = *effectorList[i];
        effectors.records[i].position_rad = vec4(e.GetPosition(), e.GetRadius());
        effectors.records[i].direction_force = vec4(e.GetDirection(), e.GetForce());
        effectors.records[i].attraction = e.GetAttraction();
        effectors.records[i].effectorType = static_cast<int32_t>(e.GetEffectorType());
    }
}
}  // namespace tarla
