#include "particles/ParticleRendererGPU.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include "shared/Transform.h"
#include "shared/Camera.h"
#include "shared/Log.h"
#include "shared/Random.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/ProgramTurns.h"
#include "shared/render/Shader.h"
#include "snow/TerrainCamera.h"

namespace tarla {
ParticleRendererGPU::ParticleRendererGPU() = default;
ParticleRendererGPU::~ParticleRendererGPU() { releaseBuffers(); }

// A run without rendering (--no-render) has no GPU: the system then keeps its records and
// values on the CPU side only, and nothing is uploaded, dispatched or drawn.
template <class Record> std::unique_ptr<GpuBuffer> ParticleRendererGPU::makeBuffer(int count) {
    if (!render::currentGpu()) return nullptr;
    return std::make_unique<GpuBuffer>(count, static_cast<int>(sizeof(Record)));
}

template <class F> void ParticleRendererGPU::forEachKind(F&& f) {
    f(spheres_, sphereRecordKind, sphereArray.size(), [this] { SetSphereColliderBuffer(sphereArray); });
    f(boxes_, boxRecordKind, boxArray.size(), [this] { SetBoxColliderBuffer(boxArray); });
    f(capsules_, capsuleRecordKind, capsuleArray.size(), [this] { SetCapsuleColliderBuffer(capsuleArray); });
    f(effectors_, effectorRecordKind, effectorArray.size(), [this] { SetEffectorBuffer(effectorArray); });
}

void ParticleRendererGPU::firstFrame() {
    if (particlesLoad <= 0) particlesLoad = 1;
    // Scenes keep to maxParticlesLoad when they load; a load set from code past it is refused
    // here, before the count overflows or a buffer the GPU cannot hold is asked for.
    const int64_t count = int64_t(particlesLoad) * warpSize;
    if (particlesLoad > maxParticlesLoad) {
        Log::error(sceneObject().name + ": ParticleRendererGPU particlesLoad " + std::to_string(particlesLoad) +
                   " is past the most a system may have (" + std::to_string(maxParticlesLoad) + "); it makes no flakes");
        enabled = false;
        return;
    }
    particleCount = static_cast<int>(count);
    // Also a load error; said here for a shape set from code.
    if (std::string why = missingKernel(); !why.empty()) Log::error(sceneObject().name + ": ParticleRendererGPU: " + why);
    oldShape = static_cast<int>(emitterShape);
    // The counts are for whoever looks into a fall: in the log and the dump, not on a normal
    // run's console.
    Log::debug("Particles count :" + std::to_string(particleCount));

    initialState.assign(static_cast<size_t>(particleCount), Particle{});
    for (Particle& p : initialState) {
        p.seed.x = Random::between(0.0f, 1.0f);
        p.seed.y = Random::between(0.0f, 1.0f);
        p.seed.z = Random::between(0.0f, 1.0f);
        p.seed.w = Random::between(0.0f, 1.0f);
    }
    particlesBuffer = makeBuffer<Particle>(particleCount);
    if (particlesBuffer) particlesBuffer->upload(initialState);

    forEachKind([&](auto& kind, const RecordKind& desc, size_t entries, auto build) {
        kind.entries = static_cast<int>(entries);
        Log::debug(desc.countLog + std::to_string(kind.entries));
        if (kind.entries < 1) return;
        kind.makeBuffers(desc.previousBlock != nullptr);
        build();
        kind.sendNow();
        kind.before = kind.now;
        kind.sendBefore();
    });
    forEachKind([&](auto& kind, const RecordKind& desc, size_t, auto) {
        warnPastLimit(kind.entries, desc.limit, desc.plural);
    });
    started_ = true;

    if (isBufferGlobalProperties) Shader::setGlobalBuffer(ParticleBufferName::particles, particlesBuffer.get());
    bindBuffers(static_cast<int>(emitterShape));
    particleMaterial->setBuffer(ParticleBufferName::particles, particlesBuffer.get());
    makeQuadBuffers();
    giveQuadBuffers(*particleMaterial);
    if (!emitterTransform) emitterTransform = &transform();
    emitterPreviousPos = emitterPos = emitterTransform->position();
    UpdateParticles(*updateParticles);
    if (particleDepthMat) {
        particleDepthMat->setBuffer(ParticleBufferName::particles, particlesBuffer.get());
        giveQuadBuffers(*particleDepthMat);
    }
    if (snowCam) impactCamera_ = snowCam->sceneObject().findComponent<Camera>();
    if (impactCamera_) {
        if (particleDepthMat)
            SetupCommandList(impactCamera_, particleDepthMat);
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
    bind(ParticleBufferName::particles, particlesBuffer.get());
    forEachKind([&](auto& kind, const RecordKind& desc, size_t, auto) {
        bind(desc.block, kind.nowBuffer.get());
        if (desc.previousBlock) bind(desc.previousBlock, kind.beforeBuffer.get());
    });
}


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
    if (!ProgramTurns::running().claim(&program, this)) {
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
    if (!updateValues) holdColliders();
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
    refreshColliders();
    if (effectors_.entries >= 1) {
        SetEffectorBuffer(effectorArray);
        effectors_.sendNow();
    }
    if (gravity == 0.0f) gravity = 0.001f;
    if (oldShape != static_cast<int>(emitterShape)) {
        bindBuffers(static_cast<int>(emitterShape));
        oldShape = static_cast<int>(emitterShape);
    }
    sendParameters(program);
    ProgramTurns::running().claim(&program, this);
}

namespace {
vec3 placeOf(const SphereColliderGPU& r) { return vec3(r.position_rad); }
vec3 placeOf(const BoxColliderGPU& r) { return vec3(r.position); }
vec3 placeOf(const CapsuleColliderGPU& r) { return vec3(r.position_rad); }

// A collider put somewhere new rather than moved there starts still from its new place.
template <class Block> void forgetJumps(Block& before, const Block& now) {
    for (int i = 0; i < now.count; ++i)
        if (glm::length(placeOf(now.records[i]) - placeOf(before.records[i])) > maxColliderSweep)
            before.records[i] = now.records[i];
}

// The last records become the records before, the scene gives the new ones, and both go up.
// True when any of them moved.
template <class Block, class Build> bool sweepRecords(KindRecords<Block>& kind, Build build) {
    kind.before = kind.now;
    build();
    forgetJumps(kind.before, kind.now);
    kind.sendNow();
    kind.sendBefore();
    const size_t bytes = static_cast<size_t>(kind.now.count) * sizeof(kind.now.records[0]);
    return kind.before.count != kind.now.count || std::memcmp(kind.before.records, kind.now.records, bytes) != 0;
}
}  // namespace

void ParticleRendererGPU::refreshColliders() {
    collidersMove_ = 0;
    forEachKind([&](auto& kind, const RecordKind& desc, size_t, auto build) {
        // Effectors are not swept: they have no records before.
        if constexpr (!std::is_same_v<std::decay_t<decltype(kind)>, KindRecords<EffectorBlock>>)
            if (kind.entries >= 1 && sweepRecords(kind, build)) collidersMove_ |= desc.moveBit;
    });
    collidersSwept_ = true;
}

// Without refreshes the colliders stand where the last one found them: the records before
// catch up once, so the kernel does not sweep the last motion again every step.
void ParticleRendererGPU::holdColliders() {
    if (!collidersSwept_) return;
    collidersSwept_ = false;
    collidersMove_ = 0;
    updateParticles->setInt("collidersMove", 0);
    forEachKind([&](auto& kind, const RecordKind& desc, size_t, auto) {
        if (!desc.previousBlock) return;
        kind.before = kind.now;
        kind.sendBefore();
    });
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
    program.setFloat("emitterLead", emitterLead);
    program.setInt("collidersMove", collidersMove_);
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
    // Where each collider was and is: it sweeps the space between over a step.
    for (const auto* records : {&spheres_.now, &spheres_.before})
        for (const SphereColliderGPU& c : records->filled()) grow(vec3(c.position_rad), std::fabs(c.position_rad.w));
    for (const auto* records : {&boxes_.now, &boxes_.before})
        for (const BoxColliderGPU& c : records->filled()) {
            const mat3 m(c.objectToWorld);
            grow(vec3(c.position),
                 0.5f * std::sqrt(glm::dot(m[0], m[0]) + glm::dot(m[1], m[1]) + glm::dot(m[2], m[2])));
        }
    for (const auto* records : {&capsules_.now, &capsules_.before})
        for (const CapsuleColliderGPU& c : records->filled())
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
    ProgramTurns::running().forget(this);
    if (isBufferGlobalProperties && particlesBuffer) {
        const PropertyValue* g = Shader::global(ParticleBufferName::particles);
        if (g && g->buffer.get() == particlesBuffer.get()) Shader::setGlobalBuffer(ParticleBufferName::particles, nullptr);
    }
    if (particlesBuffer) particlesBuffer->release();
    forEachKind([](auto& kind, const RecordKind&, size_t, auto) { kind.release(); });
    if (quadCorners_) quadCorners_->release();
    if (quadArgs_) quadArgs_->release();
    quadCorners_.reset();
    quadArgs_.reset();
    particlesBuffer.reset();
    started_ = false;
}

void ParticleRendererGPU::destroyed() { releaseBuffers(); }
}  // namespace tarla

namespace tarla {
void ParticleRendererGPU::describe(Describe<ParticleRendererGPU>& d) {
    using P = ParticleRendererGPU;
    d.field("particlesLoad", &P::particlesLoad).range(1, maxParticlesLoad);
    d.field("updateParticles", &P::updateParticles).required();
    d.field("particleMaterial", &P::particleMaterial).required();
    d.field("randomTex", &P::randomTex);
    d.field("particleTex", &P::particleTex);
    d.field("isBufferGlobalProperties", &P::isBufferGlobalProperties);
    d.field("emitterTransform", &P::emitterTransform);
    d.field("emitterShape", &P::emitterShape, {"Spot", "Sphere", "Box"});
    d.field("fillShape", &P::fillShape).range(0, 1);
    d.field("emitterSize", &P::emitterSize).range(0, 1000);
    d.field("randomizeInitDir", &P::randomizeInitDir).range(0, 1);
    d.field("minLifeTime", &P::minLifeTime).above(0, 300);
    d.field("maxLifeTime", &P::maxLifeTime).above(0, 300);
    d.field("fadeIn", &P::fadeIn).range(0.01, 2);
    d.field("fadeOut", &P::fadeOut).range(-1, 0.99);
    d.field("gravity", &P::gravity).range(-100, 100);
    d.field("color1", &P::color1).range(0, 10);
    d.field("color2", &P::color2).range(0, 10);
    d.field("minDrag", &P::minDrag).range(0, 50);
    d.field("maxDrag", &P::maxDrag).range(0, 50);
    d.field("minFloorDrag", &P::minFloorDrag).range(0, 0.99);
    d.field("maxFloorDrag", &P::maxFloorDrag).range(0, 0.99);
    d.field("minFloorSpread", &P::minFloorSpread).range(0, 10);
    d.field("maxFloorSpread", &P::maxFloorSpread).range(0, 10);
    d.field("minBounciness", &P::minBounciness).range(0, 1);
    d.field("maxBounciness", &P::maxBounciness).range(0, 1);
    d.field("bounceSlideThreshold", &P::bounceSlideThreshold).range(0, 1000);
    d.field("minInheritSpeedMultiplier", &P::minInheritSpeedMultiplier).range(0, 10);
    d.field("maxInheritSpeedMultiplier", &P::maxInheritSpeedMultiplier).range(0, 10);
    d.field("minInitSpeed", &P::minInitSpeed).range(0, 100);
    d.field("maxInitSpeed", &P::maxInitSpeed).range(0, 100);
    d.field("useRandomAngle", &P::useRandomAngle).range(0, 1);
    d.field("angularSpeed", &P::angularSpeed).range(-100, 100);
    d.field("minScale", &P::minScale).range(0, maxFlakeScale);
    d.field("maxScale", &P::maxScale).range(0, maxFlakeScale);
    d.field("velocityStretch", &P::velocityStretch).range(0, 10);
    d.field("radius", &P::radius).range(0, 10);
    d.field("groundThreshold", &P::groundThreshold).range(0, 10);
    d.field("groundLevel", &P::groundLevel).range(-10000, 10000);
    d.field("sphereArray", &P::sphereArray).atMostEntries(maxSphereColliders);
    d.field("boxArray", &P::boxArray).atMostEntries(maxBoxColliders);
    d.field("capsuleArray", &P::capsuleArray).atMostEntries(maxCapsuleColliders);
    d.field("effectorArray", &P::effectorArray).atMostEntries(maxEffectors);
    d.field("particleDepthMat", &P::particleDepthMat);
    d.field("snowCam", &P::snowCam);
    d.field("minImpactScale", &P::minImpactScale).range(0, maxFlakeScale);
    d.field("maxImpactScale", &P::maxImpactScale).range(0, maxFlakeScale);
    d.field("updateValues", &P::updateValues);
    d.field("emitterLead", &P::emitterLead).range(0, 1);
    d.field("flakeQuads", &P::flakeQuads);
    d.check("emitterShape", [](const P& p) { return p.missingKernel(); });
}

std::string ParticleRendererGPU::missingKernel() const {
    const int kernel = static_cast<int>(emitterShape);
    if (!updateParticles) return {};
    static const char* const shapes[] = {"Spot", "Sphere", "Box"};
    const char* shape = kernel >= 0 && kernel < 3 ? shapes[kernel] : "?";
    if (kernel < 0 || kernel >= updateParticles->kernelCount())
        return std::string("the ") + shape + " emitter runs kernel " + std::to_string(kernel) + " of " +
               updateParticles->path + ", which has " + std::to_string(updateParticles->kernelCount()) +
               (updateParticles->kernelCount() == 1 ? " kernel" : " kernels");
    // Known once the kernel is compiled (a run that renders, check-scenes on the GPU).
    const ComputeProgram::Kernel& k = updateParticles->kernel(kernel);
    if (k.program && !k.reads(ParticleBufferName::particles))
        return std::string("the ") + shape + " emitter runs kernel " + std::to_string(kernel) + " (\"" + k.name + "\") of " +
               updateParticles->path + ", which reads no \"" + ParticleBufferName::particles + "\": no flake would move";
    return {};
}
}  // namespace tarla
