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
    const size_t n = fill(spheres_.now, colliders);
    for (size_t i = 0; i < n; ++i) {
        const Transform& t = colliders[i]->transform();
        spheres_.now.records[i].position_rad = vec4(t.position(), colliders[i]->radius * std::fabs(t.worldScale().x));
    }
}

void ParticleRendererGPU::SetBoxColliderBuffer(const std::vector<BoxCollider*>& colliders) {
    const size_t n = fill(boxes_.now, colliders);
    for (size_t i = 0; i < n; ++i) {
        const Transform& t = colliders[i]->transform();
        boxes_.now.records[i].position = vec4(t.position(), 1.0f);
        boxes_.now.records[i].worldToObject = t.toLocalMatrix();
        boxes_.now.records[i].objectToWorld = t.toWorldMatrix();
    }
}

void ParticleRendererGPU::SetCapsuleColliderBuffer(const std::vector<CapsuleCollider*>& colliders) {
    const size_t n = fill(capsules_.now, colliders);
    for (size_t i = 0; i < n; ++i) {
        const Transform& t = colliders[i]->transform();
        const vec3 scale = t.worldScale();
        // q and -q are the same turn; the kernel rebuilds w as the positive root, so send
        // the half with w >= 0 (a turn past 180 degrees would otherwise come out mirrored).
        quat r = t.rotation();
        if (r.w < 0.0f) r = -r;
        capsules_.now.records[i].position_rad = vec4(t.position(), colliders[i]->radius * scale.x);
        capsules_.now.records[i].rotation_height = vec4(r.x, r.y, r.z, colliders[i]->height * scale.y);
    }
}

void ParticleRendererGPU::SetEffectorBuffer(const std::vector<ParticleEffectorGPU*>& effectorList) {
    const size_t n = fill(effectors_.now, effectorList);
    for (size_t i = 0; i < n; ++i) {
        const ParticleEffectorGPU& e = *effectorList[i];
        effectors_.now.records[i].position_rad = vec4(e.GetPosition(), e.GetRadius());
        effectors_.now.records[i].direction_force = vec4(e.GetDirection(), e.GetForce());
        effectors_.now.records[i].attraction = e.GetAttraction();
        effectors_.now.records[i].effectorType = static_cast<int32_t>(e.GetEffectorType());
    }
}
}  // namespace tarla
