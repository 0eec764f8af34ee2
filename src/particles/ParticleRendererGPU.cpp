#include "particles/ParticleRendererGPU.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>
#include "particles/SnowCameraLink.h"
#include "shared/Transform.h"
#include "shared/Camera.h"
#include "shared/Log.h"
#include "shared/Random.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Shader.h"

namespace tarla {
ParticleRendererGPU::ParticleRendererGPU() = default;
ParticleRendererGPU::~ParticleRendererGPU() { releaseBuffers(); }

// A run without rendering (--no-render) has no GPU: the system then keeps its records and
// values on the CPU side only, and nothing is uploaded, dispatched or drawn.
template <class Record> std::unique_ptr<GpuBuffer> ParticleRendererGPU::makeBuffer(int count) {
    if (!render::currentGpu()) return nullptr;
    return std::make_unique<GpuBuffer>(count, static_cast<int>(sizeof(Record)));
}

void ParticleRendererGPU::firstFrame() {
    if (particlesLoad <= 0) particlesLoad = 1;
    particleCount = particlesLoad * warpSize;
    oldShape = static_cast<int>(emitterShape);
    Log::info("Particles count :" + std::to_string(particleCount));

    initialState.assign(static_cast<size_t>(particleCount), Particle{});
    for (Particle& p : initialState) {
        p.seed.x = Random::between(0.0f, 1.0f);
        p.seed.y = Random::between(0.0f, 1.0f);
        p.seed.z = Random::between(0.0f, 1.0f);
        p.seed.w = Random::between(0.0f, 1.0f);
    }
    particlesBuffer = makeBuffer<Particle>(particleCount);
    if (particlesBuffer) particlesBuffer->upload(initialState);

    sphereColliderCount = static_cast<int>(sphereArray.size());
    Log::info("SphereCollider count : " + std::to_string(sphereColliderCount));
    if (sphereColliderCount >= 1) {
        sphereColliderBuffer = makeBuffer<SphereColliderGPU>(sphereColliderCount);
        SetSphereColliderBuffer(sphereArray);
        if (sphereColliderBuffer) sphereColliderBuffer->upload(sphereCol);
    }
    boxColliderCount = static_cast<int>(boxArray.size());
    Log::info("BoxCollider count : " + std::to_string(boxColliderCount));
    if (boxColliderCount >= 1) {
        boxColliderBuffer = makeBuffer<BoxColliderGPU>(boxColliderCount);
        SetBoxColliderBuffer(boxArray);
        if (boxColliderBuffer) boxColliderBuffer->upload(boxCol);
    }
    capsuleColliderCount = static_cast<int>(capsuleArray.size());
    Log::info("CapsuleCollider count : " + std::to_string(capsuleColliderCount));
    if (capsuleColliderCount >= 1) {
        capsuleColliderBuffer = makeBuffer<CapsuleColliderGPU>(capsuleColliderCount);
        SetCapsuleColliderBuffer(capsuleArray);
        if (capsuleColliderBuffer) capsuleColliderBuffer->upload(capsuleCol);
    }
    effectorCount = static_cast<int>(effectorArray.size());
    Log::info("Effector count : " + std::to_string(effectorCount));
    if (effectorCount >= 1) {
        effectorBuffer = makeBuffer<EffectorGPU>(effectorCount);
        SetEffectorBuffer(effectorArray);
        if (effectorBuffer) effectorBuffer->upload(effectors);
    }
    warnPastLimit(sphereColliderCount, maxSphereColliders, "sphere colliders");
    warnPastLimit(boxColliderCount, maxBoxColliders, "box colliders");
    warnPastLimit(capsuleColliderCount, maxCapsuleColliders, "capsule colliders");
    warnPastLimit(effectorCount, maxEffectors, "effectors");
    started_ = true;

    if (isBufferGlobalProperties) Shader::setGlobalBuffer(ParticleBufferName::particles, particlesBuffer.get());
    bindBuffers(static_cast<int>(emitterShape));
    particleMaterial->setBuffer(ParticleBufferName::particles, particlesBuffer.get());
    if (!emitterTransform) emitterTransform = &transform();
    emitterPreviousPos = emitterPos = emitterTransform->position();
    UpdateParticles(*updateParticles);
    if (particleDepthMat) particleDepthMat->setBuffer(ParticleBufferName::particles, particlesBuffer.get());
    if (snowCam) cameraTerrainDepth = snowCameraOf(*snowCam);
    if (cameraTerrainDepth) {
        if (particleDepthMat)
            SetupCommandList(cameraTerrainDepth, particleDepthMat);
        else
            Log::error(sceneObject().name + ": ParticleRendererGPU has a snow camera but no particleDepthMat; "
                       "flakes do not press into the snow");
    }
}

void ParticleRendererGPU::warnPastLimit(int count, int limit, const char* what) const {
    if (count > limit)
        Log::error(sceneObject().name + ": ParticleRendererGPU has " + std::to_string(count) + " " + what +
                   "; the flakes feel the first " + std::to_string(limit));
}

void ParticleRendererGPU::bindBuffers(int kernel) {
    ComputeProgram& program = *updateParticles;
    if (kernel < 0 || kernel >= program.kernelCount()) return;
    // A name whose kind has no buffer here is cleared if something else left a buffer under it
    // (another system on the same program, or the last scene's): the kernel must see no
    // records of that kind rather than a stranger's, or a released buffer.
    auto bind = [&](const char* name, const GpuBuffer* buffer) {
        if (buffer || program.kernel(kernel).bindings.has(propertyId(name))) program.setBuffer(kernel, name, buffer);
    };
    bind(ParticleBufferName::spheres, sphereColliderBuffer.get());
    bind(ParticleBufferName::boxes, boxColliderBuffer.get());
    bind(ParticleBufferName::capsules, capsuleColliderBuffer.get());
    bind(ParticleBufferName::particles, particlesBuffer.get());
    bind(ParticleBufferName::effectors, effectorBuffer.get());
}

namespace {
// Which system sent its values and buffers to a program last. Values are program-wide, so two
// systems on one program take turns: each puts its own back before its dispatch.
std::vector<std::pair<const ComputeProgram*, const ParticleRendererGPU*>>& programUsers() {
    static std::vector<std::pair<const ComputeProgram*, const ParticleRendererGPU*>> users;
    return users;
}
bool claimProgram(const ComputeProgram* program, const ParticleRendererGPU* system) {
    for (auto& [p, s] : programUsers())
        if (p == program) {
            const bool same = s == system;
            s = system;
            return same;
        }
    programUsers().emplace_back(program, system);
    return true;
}
void forgetSystem(const ParticleRendererGPU* system) {
    std::erase_if(programUsers(), [&](const auto& u) { return u.second == system; });
}
}  // namespace

void ParticleRendererGPU::update() {
    if (!started_) return;
    ComputeProgram& program = *updateParticles;
    const float dt = Time::frameTime();
    emitterPos = emitterTransform->position();
    // A frame with no time (the game paused) has no measurable speed: the emitter counts as still.
    emitterSpeed = dt > 0.0f ? (emitterPos - emitterPreviousPos) / dt : vec3(0.0f);
    emitterPreviousPos = emitterTransform->position();
    program.setFloat("deltaTime", dt);
    program.setFloat("time", Time::gameTime());
    program.setVector("emitterPos", vec4(emitterPos, 0.0f));
    program.setVector("emitterSpeed", vec4(emitterSpeed, 0.0f));
    program.setVector("emitterDir", vec4(emitterTransform->forward(), 0.0f));
    const int kernel = static_cast<int>(emitterShape);
    if (!claimProgram(&program, this)) {
        // Another system has used the program since our last frame.
        bindBuffers(kernel);
        sendParameters(program);
    }
    // The kernel of a new shape gets the buffers before its first run, not a frame later:
    // a kernel never runs on whatever its bindings held before.
    if (kernel != oldShape) {
        bindBuffers(kernel);
        oldShape = kernel;
    }
    if (particlesBuffer && kernel >= 0 && kernel < program.kernelCount()) program.dispatch(kernel, particlesLoad, 1, 1);
    landing_.track(Time::gameTime(), emitterPos);
    if (impactPass_) impactPass_->reach = landing_.reach(Time::gameTime(), fall());
    if (updateValues) {
        UpdateParticles(program);
        UpdateParticlesMaterial(particleMaterial);
        if (particleDepthMat) UpdateParticlesMaterial(particleDepthMat);
    }
}

LandingReach::Fall ParticleRendererGPU::fall() const {
    LandingReach::Fall f;
    const float half = emitterShape == EmitterShape::Spot ? emitterSize.y * 0.5f : 0.0f;
    f.footprint = emitterShape == EmitterShape::Spot ? vec2(half) : vec2(emitterSize.x, emitterSize.z) * 0.5f;
    const float rise = emitterShape == EmitterShape::Spot ? half : emitterSize.y * 0.5f;
    f.floorY = groundLevel;
    f.top = emitterPos.y + rise - groundLevel;
    f.bottom = emitterPos.y - rise - groundLevel;
    // Drag takes a flake to gravity over drag; what it was thrown with is gone within a second.
    const float drag = std::max(minDrag, 1e-3f);
    f.slowest = gravity / std::max(maxDrag, 1e-3f);
    f.fastest = gravity / drag + maxInitSpeed + maxInheritSpeedMultiplier * std::fabs(emitterSpeed.y);
    f.longest = maxLifeTime;
    // The strongest push of an effector whose reach meets the sky the flakes fall from carries
    // them sideways at force over drag; the throw and the emitter's speed at birth add theirs.
    const vec2 centre(emitterPos.x, emitterPos.z);
    float push = 0.0f;
    for (const ParticleEffectorGPU* e : effectorArray) {
        if (!e || !e->isLive()) continue;
        const vec3 at = e->transform().position();
        const vec2 gap = glm::max(glm::abs(vec2(at.x, at.z) - centre) - f.footprint, vec2(0.0f));
        if (glm::length(gap) <= e->GetRadius()) push = std::max(push, std::fabs(e->GetForce()));
    }
    const float horizontal = glm::length(vec2(emitterSpeed.x, emitterSpeed.z));
    f.drift = push / drag;
    f.gravity = gravity;
    f.thrown = maxInitSpeed + maxInheritSpeedMultiplier * horizontal;
    f.drag = drag;
    return f;
}

void ParticleRendererGPU::UpdateParticles(ComputeProgram& program) {
    if (sphereColliderCount >= 1) {
        SetSphereColliderBuffer(sphereArray);
        if (sphereColliderBuffer) sphereColliderBuffer->upload(sphereCol);
    }
    if (boxColliderCount >= 1) {
        SetBoxColliderBuffer(boxArray);
        if (boxColliderBuffer) boxColliderBuffer->upload(boxCol);
    }
    if (capsuleColliderCount >= 1) {
        SetCapsuleColliderBuffer(capsuleArray);
        if (capsuleColliderBuffer) capsuleColliderBuffer->upload(capsuleCol);
    }
    if (effectorCount >= 1) {
        SetEffectorBuffer(effectorArray);
        if (effectorBuffer) effectorBuffer->upload(effectors);
    }
    if (gravity == 0.0f) gravity = 0.001f;
    if (oldShape != static_cast<int>(emitterShape)) {
        bindBuffers(static_cast<int>(emitterShape));
        oldShape = static_cast<int>(emitterShape);
    }
    sendParameters(program);
    claimProgram(&program, this);
}

void ParticleRendererGPU::sendParameters(ComputeProgram& program) {
    program.setFloat("gravity", gravity);
    program.setFloat("groundLevel", groundLevel);
    program.setFloat("groundThreshold", groundThreshold);
    program.setFloat("minDrag", minDrag);
    program.setFloat("maxDrag", maxDrag);
    program.setFloat("minFloorDrag", minFloorDrag);
    program.setFloat("maxFloorDrag", maxFloorDrag);
    program.setFloat("minBounciness", minBounciness);
    program.setFloat("maxBounciness", maxBounciness);
    program.setFloat("radius", radius);
    program.setFloat("minLifeTime", minLifeTime);
    program.setFloat("maxLifeTime", maxLifeTime);
    program.setFloat("minInitSpeed", minInitSpeed);
    program.setFloat("maxInitSpeed", maxInitSpeed);
    program.setFloat("randomizeInitDir", randomizeInitDir);
    program.setFloat("bounceSlideThreshold", bounceSlideThreshold);
    program.setFloat("minInheritSpeedMultiplier", minInheritSpeedMultiplier);
    program.setFloat("maxInheritSpeedMultiplier", maxInheritSpeedMultiplier);
    program.setFloat("minFloorSpread", minFloorSpread);
    program.setFloat("maxFloorSpread", maxFloorSpread);
    program.setFloat("fillShape", fillShape);
    program.setVector("emitterSize", vec4(emitterSize, 0.0f));
    program.setInt("shape", static_cast<int>(emitterShape));
    program.setTexture(0, "randomTex", randomTex);
    sendColliderZone(program);
}

// Our own addition to the kernels' values: a box round all the colliders as the records last
// sent describe them, so the many flakes far from every collider skip them without reading
// a record (w = 1 says the box is given; with no colliders it is empty).
void ParticleRendererGPU::sendColliderZone(ComputeProgram& program) const {
    vec3 lo(1e30f), hi(-1e30f);
    auto grow = [&](vec3 centre, float reach) {
        lo = glm::min(lo, centre - vec3(reach));
        hi = glm::max(hi, centre + vec3(reach));
    };
    for (const SphereColliderGPU& c : sphereCol) grow(vec3(c.position_rad), std::fabs(c.position_rad.w));
    for (const BoxColliderGPU& c : boxCol) {
        const mat3 m(c.objectToWorld);
        grow(vec3(c.position), 0.5f * std::sqrt(glm::dot(m[0], m[0]) + glm::dot(m[1], m[1]) + glm::dot(m[2], m[2])));
    }
    for (const CapsuleColliderGPU& c : capsuleCol)
        grow(vec3(c.position_rad), std::max(std::fabs(c.rotation_height.w) * 0.5f, std::fabs(c.position_rad.w)));
    program.setVector("colliderZoneMin", vec4(lo, 1.0f));
    program.setVector("colliderZoneMax", vec4(hi, 1.0f));
}

void ParticleRendererGPU::releaseBuffers() {
    // Off the snow height camera first: its impact pass must not draw from released buffers.
    // The camera may have gone before us at the end of a scene.
    if (impactPass_ && impactCamera_) {
        for (Camera* c : Camera::all())
            if (c == impactCamera_) c->detachCommandList(CameraStage::BeforeEffects, impactPass_.get());
    }
    impactPass_.reset();
    impactCamera_ = nullptr;
    cameraTerrainDepth = nullptr;
    forgetSystem(this);
    if (isBufferGlobalProperties && particlesBuffer) {
        const PropertyValue* g = Shader::global(ParticleBufferName::particles);
        if (g && g->buffer.get() == particlesBuffer.get()) Shader::setGlobalBuffer(ParticleBufferName::particles, nullptr);
    }
    if (particlesBuffer) particlesBuffer->release();
    if (boxColliderBuffer) boxColliderBuffer->release();
    if (sphereColliderBuffer) sphereColliderBuffer->release();
    if (capsuleColliderBuffer) capsuleColliderBuffer->release();
    if (effectorBuffer) effectorBuffer->release();
    particlesBuffer.reset();
    boxColliderBuffer.reset();
    sphereColliderBuffer.reset();
    capsuleColliderBuffer.reset();
    effectorBuffer.reset();
    started_ = false;
}

void ParticleRendererGPU::destroyed() { releaseBuffers(); }
}  // namespace tarla

namespace tarla {
void ParticleRendererGPU::describe(Describe<ParticleRendererGPU>& d) {
    using P = ParticleRendererGPU;
    d.field("particlesLoad", &P::particlesLoad);
    d.field("updateParticles", &P::updateParticles).required();
    d.field("particleMaterial", &P::particleMaterial).required();
    d.field("randomTex", &P::randomTex);
    d.field("particleTex", &P::particleTex);
    d.field("isBufferGlobalProperties", &P::isBufferGlobalProperties);
    d.field("emitterTransform", &P::emitterTransform);
    d.field("emitterShape", &P::emitterShape, {"Spot", "Sphere", "Box"});
    d.field("fillShape", &P::fillShape);
    d.field("emitterSize", &P::emitterSize);
    d.field("randomizeInitDir", &P::randomizeInitDir);
    d.field("minLifeTime", &P::minLifeTime);
    d.field("maxLifeTime", &P::maxLifeTime);
    d.field("fadeIn", &P::fadeIn);
    d.field("fadeOut", &P::fadeOut);
    d.field("gravity", &P::gravity);
    d.field("color1", &P::color1);
    d.field("color2", &P::color2);
    d.field("minDrag", &P::minDrag);
    d.field("maxDrag", &P::maxDrag);
    d.field("minFloorDrag", &P::minFloorDrag);
    d.field("maxFloorDrag", &P::maxFloorDrag);
    d.field("minFloorSpread", &P::minFloorSpread);
    d.field("maxFloorSpread", &P::maxFloorSpread);
    d.field("minBounciness", &P::minBounciness);
    d.field("maxBounciness", &P::maxBounciness);
    d.field("bounceSlideThreshold", &P::bounceSlideThreshold);
    d.field("minInheritSpeedMultiplier", &P::minInheritSpeedMultiplier);
    d.field("maxInheritSpeedMultiplier", &P::maxInheritSpeedMultiplier);
    d.field("minInitSpeed", &P::minInitSpeed);
    d.field("maxInitSpeed", &P::maxInitSpeed);
    d.field("useRandomAngle", &P::useRandomAngle);
    d.field("angularSpeed", &P::angularSpeed);
    d.field("minScale", &P::minScale);
    d.field("maxScale", &P::maxScale);
    d.field("velocityStretch", &P::velocityStretch);
    d.field("radius", &P::radius);
    d.field("groundThreshold", &P::groundThreshold);
    d.field("groundLevel", &P::groundLevel);
    d.field("sphereArray", &P::sphereArray);
    d.field("boxArray", &P::boxArray);
    d.field("capsuleArray", &P::capsuleArray);
    d.field("effectorArray", &P::effectorArray);
    d.field("particleDepthMat", &P::particleDepthMat);
    describeSnowCamField(d);
    d.field("minImpactScale", &P::minImpactScale);
    d.field("maxImpactScale", &P::maxImpactScale);
    d.field("updateValues", &P::updateValues);
}
}  // namespace tarla
