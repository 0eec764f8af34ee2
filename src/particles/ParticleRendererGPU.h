#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>
#include "particles/KindRecords.h"
#include "particles/LandingReach.h"
#include "particles/ParticleEffectorGPU.h"
#include "particles/ParticleRecords.h"
#include "particles/SnowfallSettings.h"
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/physics/BoxCollider.h"
#include "shared/physics/CapsuleCollider.h"
#include "shared/physics/SphereCollider.h"
#include "shared/render/CommandList.h"
#include "shared/render/ComputeProgram.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/Material.h"
#include "shared/render/Texture.h"

namespace tarla {
class Camera;
class TerrainCamera;

// One snow-flake system that lives in GPU buffers only. On its first frame it sizes itself,
// uploads the flakes' seeds and the collider and effector records and binds them; every frame
// it sends the emitter and time values and dispatches the kernel of its emitter shape, then
// (with `updateValues`) rebuilds the records and resends the parameters for the next frame.
// Ordinary cameras draw the flakes after they render; the snow height camera draws their
// depth through the floor impact pass, so settled flakes press into the snow.
class ParticleRendererGPU : public Component, public SnowfallSettings {
public:
    ParticleRendererGPU();
    ~ParticleRendererGPU() override;

    void firstFrame();
    void update();
    void renderObject();
    void destroyed();

    int GetCount() const { return particleCount; }
    // Resends every simulation parameter and, for each kind that has a buffer, rebuilds and
    // uploads its records.
    void UpdateParticles(ComputeProgram& program);
    void UpdateParticlesMaterial(Material* material);
    void SetupCommandList(Camera* camera, Material* material);
    // Draws every flake at once with `material` into the current target.
    void DrawPart(Material* material);
    // Names under which the quads' buffers are bound to the drawing materials.
    static constexpr const char* quadCornersName = "quadCorners";
    static constexpr const char* quadArgsName = "quadDrawArgs";

    // Each rebuilds its kept record block from the scene, one record per entry in order, up to
    // the block's room.
    void SetSphereColliderBuffer(const std::vector<SphereCollider*>& colliders);
    void SetBoxColliderBuffer(const std::vector<BoxCollider*>& colliders);
    void SetCapsuleColliderBuffer(const std::vector<CapsuleCollider*>& colliders);
    void SetEffectorBuffer(const std::vector<ParticleEffectorGPU*>& effectorList);

    // What the component holds, for tests.
    const GpuBuffer* particleBuffer() const { return particlesBuffer.get(); }
    const GpuBuffer* sphereBuffer() const { return spheres_.nowBuffer.get(); }
    const GpuBuffer* boxBuffer() const { return boxes_.nowBuffer.get(); }
    const GpuBuffer* capsuleBuffer() const { return capsules_.nowBuffer.get(); }
    const GpuBuffer* effectorRecordBuffer() const { return effectors_.nowBuffer.get(); }
    const GpuBuffer* sphereBufferBefore() const { return spheres_.beforeBuffer.get(); }
    std::span<const SphereColliderGPU> sphereRecords() const { return spheres_.now.filled(); }
    std::span<const BoxColliderGPU> boxRecords() const { return boxes_.now.filled(); }
    std::span<const CapsuleColliderGPU> capsuleRecords() const { return capsules_.now.filled(); }
    std::span<const EffectorGPU> effectorRecords() const { return effectors_.now.filled(); }
    std::span<const SphereColliderGPU> sphereRecordsBefore() const { return spheres_.before.filled(); }
    std::span<const BoxColliderGPU> boxRecordsBefore() const { return boxes_.before.filled(); }
    std::span<const CapsuleColliderGPU> capsuleRecordsBefore() const { return capsules_.before.filled(); }
    const std::vector<Particle>& initialRecords() const { return initialState; }
    vec3 measuredEmitterSpeed() const { return emitterSpeed; }
    Camera* impactCamera() const { return impactCamera_; }
    const CommandList* floorImpactPass() const { return impactPass_.get(); }
    const GpuBuffer* quadCornerBuffer() const { return quadCorners_.get(); }
    const GpuBuffer* quadArgsBuffer() const { return quadArgs_.get(); }

    static void describe(Describe<ParticleRendererGPU>& d);
    // The most thread groups a system may have: 131,072 flakes in an 8 MiB buffer, three times
    // the heaviest level's fall, which is what a phone can still draw in its frame.
    static constexpr int maxParticlesLoad = 4096;
    // The largest flake, drawn or pressed into the snow (1 is 10 cm): a flake of 2 m already
    // covers much of the screen close up, and every flake's quad is paid in fill.
    static constexpr float maxFlakeScale = 20.0f;
    // What is wrong when the compute program has no kernel for the emitter shape, or (compiled)
    // one that reads no flakes; empty when the shape's kernel is there.
    std::string missingKernel() const;

private:
    int particleCount = 0;
    std::vector<Particle> initialState;
    std::unique_ptr<GpuBuffer> particlesBuffer;
    // The collider and effector kinds, each gone over through forEachKind.
    KindRecords<SphereBlock> spheres_;
    KindRecords<BoxBlock> boxes_;
    KindRecords<CapsuleBlock> capsules_;
    KindRecords<EffectorBlock> effectors_;
    bool collidersSwept_ = false;  // the records before may differ from the records
    int collidersMove_ = 0;        // bits 1, 2, 4: a sphere, box, capsule record differs from before
    vec3 emitterPos{0.0f};
    vec3 emitterPreviousPos{0.0f};
    vec3 emitterSpeed{0.0f};
    int oldShape = 0;

    // Where this frame's landing flakes can be: the floor impact pass draws only there.
    LandingReach::Fall fall() const;
    LandingReach landing_;
    // The floor impact pass. Kept, unlike a list recorded and forgotten, so that it can leave
    // the snow height camera when this system and its buffers go away.
    std::unique_ptr<CommandList> impactPass_;
    // The snow height camera: it draws the flakes only through the impact pass.
    Camera* impactCamera_ = nullptr;
    bool started_ = false;

    // The quads of the flakes in view, rewritten for every draw (the cameras, the impact pass),
    // and the indexed draw's arguments that the pass counts them in.
    std::unique_ptr<GpuBuffer> quadCorners_;
    std::unique_ptr<GpuBuffer> quadArgs_;
    int restartKernel_ = -1;

    void bindBuffers(int kernel);
    void warnPastLimit(int count, int limit, const char* what) const;
    void sendParameters(ComputeProgram& program);
    void sendColliderZone(ComputeProgram& program) const;
    void refreshColliders();
    void holdColliders();
    void releaseBuffers();
    void makeQuadBuffers();
    void giveQuadBuffers(Material& material) const;
    // The quad kernel a material draws with: its shader's "FlakeQuads" tag, else "Flakes".
    int quadKernelFor(const Material& material) const;
    // The flakes in the current view made into quads and drawn, with pass 0 of `material`.
    void drawFlakes(const Material& material) const;
    template <class Record> static std::unique_ptr<GpuBuffer> makeBuffer(int count);
    // Calls f(kind, its description, the scene's entries of it, a rebuild of its block) for
    // each collider and effector kind.
    template <class F> void forEachKind(F&& f);
    template <class Values> void giveDrawingValues(Values& values) const;
};
}  // namespace tarla
