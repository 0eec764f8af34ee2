#pragma once
#include <memory>
#include <vector>
#include "particles/LandingReach.h"
#include "particles/ParticleEffectorGPU.h"
#include "particles/ParticleRecords.h"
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
class ParticleRendererGPU : public Component {
public:
    ParticleRendererGPU();
    ~ParticleRendererGPU() override;

    int particlesLoad = 200;
    ComputeProgram* updateParticles = nullptr;
    Material* particleMaterial = nullptr;
    Texture* randomTex = nullptr;  // deprecated: the kernels draw their randomness from the seeds
    Texture* particleTex = nullptr;
    bool isBufferGlobalProperties = false;
    Transform* emitterTransform = nullptr;
    EmitterShape emitterShape = EmitterShape::Spot;
    float fillShape = 0.0f;
    vec3 emitterSize{10.0f, 10.0f, 10.0f};
    float randomizeInitDir = 0.0f;
    float minLifeTime = 2.0f;
    float maxLifeTime = 6.0f;
    float fadeIn = 0.2f;
    float fadeOut = 0.8f;
    float gravity = 9.81f;
    Color color1{1.0f, 1.0f, 1.0f, 1.0f};
    Color color2{1.0f, 1.0f, 1.0f, 1.0f};
    float minDrag = 0.1f;
    float maxDrag = 0.2f;
    float minFloorDrag = 0.5f;
    float maxFloorDrag = 0.5f;
    float minFloorSpread = 1.0f;
    float maxFloorSpread = 1.0f;
    float minBounciness = 0.1f;
    float maxBounciness = 0.1f;
    float bounceSlideThreshold = 100.0f;
    float minInheritSpeedMultiplier = 1.0f;
    float maxInheritSpeedMultiplier = 1.0f;
    float minInitSpeed = 1.0f;
    float maxInitSpeed = 1.0f;
    float useRandomAngle = 1.0f;
    float angularSpeed = 1.0f;
    float minScale = 1.0f;
    float maxScale = 1.0f;
    float velocityStretch = 0.0f;
    float radius = 0.1f;
    float groundThreshold = 0.1f;
    float groundLevel = 0.0f;
    std::vector<SphereCollider*> sphereArray;
    std::vector<BoxCollider*> boxArray;
    std::vector<CapsuleCollider*> capsuleArray;
    std::vector<ParticleEffectorGPU*> effectorArray;
    Material* particleDepthMat = nullptr;
    TerrainCamera* snowCam = nullptr;
    float minImpactScale = 1.0f;
    float maxImpactScale = 1.0f;
    bool updateValues = true;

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

    // Each rebuilds its kept record array from the scene, one record per entry in order.
    void SetSphereColliderBuffer(const std::vector<SphereCollider*>& colliders);
    void SetBoxColliderBuffer(const std::vector<BoxCollider*>& colliders);
    void SetCapsuleColliderBuffer(const std::vector<CapsuleCollider*>& colliders);
    void SetEffectorBuffer(const std::vector<ParticleEffectorGPU*>& effectorList);

    // What the component holds, for tests.
    const GpuBuffer* particleBuffer() const { return particlesBuffer.get(); }
    const GpuBuffer* sphereBuffer() const { return sphereColliderBuffer.get(); }
    const GpuBuffer* boxBuffer() const { return boxColliderBuffer.get(); }
    const GpuBuffer* capsuleBuffer() const { return capsuleColliderBuffer.get(); }
    const GpuBuffer* effectorRecordBuffer() const { return effectorBuffer.get(); }
    const std::vector<SphereColliderGPU>& sphereRecords() const { return sphereCol; }
    const std::vector<BoxColliderGPU>& boxRecords() const { return boxCol; }
    const std::vector<CapsuleColliderGPU>& capsuleRecords() const { return capsuleCol; }
    const std::vector<EffectorGPU>& effectorRecords() const { return effectors; }
    const std::vector<Particle>& initialRecords() const { return initialState; }
    vec3 measuredEmitterSpeed() const { return emitterSpeed; }
    Camera* impactCamera() const { return cameraTerrainDepth; }
    const CommandList* floorImpactPass() const { return impactPass_.get(); }

    static void describe(Describe<ParticleRendererGPU>& d);

private:
    int particleCount = 0;
    std::vector<Particle> initialState;
    std::unique_ptr<GpuBuffer> particlesBuffer;
    std::vector<SphereColliderGPU> sphereCol;
    std::vector<BoxColliderGPU> boxCol;
    std::vector<CapsuleColliderGPU> capsuleCol;
    std::vector<EffectorGPU> effectors;
    int sphereColliderCount = 0;
    int boxColliderCount = 0;
    int capsuleColliderCount = 0;
    int effectorCount = 0;
    std::unique_ptr<GpuBuffer> sphereColliderBuffer;
    std::unique_ptr<GpuBuffer> boxColliderBuffer;
    std::unique_ptr<GpuBuffer> capsuleColliderBuffer;
    std::unique_ptr<GpuBuffer> effectorBuffer;
    vec3 emitterPos{0.0f};
    vec3 emitterPreviousPos{0.0f};
    vec3 emitterSpeed{0.0f};
    int oldShape = 0;
    Camera* cameraTerrainDepth = nullptr;

    // The floor impact pass. Kept, unlike a list recorded and forgotten, so that it can leave
    // the snow height camera when this system and its buffers go away.
    // Where this frame's landing flakes can be: the floor impact pass draws only there.
    LandingReach::Fall fall() const;
    LandingReach landing_;
    std::unique_ptr<CommandList> impactPass_;
    Camera* impactCamera_ = nullptr;
    bool started_ = false;

    void bindBuffers(int kernel);
    void warnPastLimit(int count, int limit, const char* what) const;
    void sendParameters(ComputeProgram& program);
    void sendColliderZone(ComputeProgram& program) const;
    void releaseBuffers();
    template <class Record> static std::unique_ptr<GpuBuffer> makeBuffer(int count);
};
}  // namespace tarla
