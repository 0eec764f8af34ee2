#pragma once
#include <vector>
#include "particles/ParticleRecords.h"
#include "shared/Math.h"

namespace tarla {
class BoxCollider;
class CapsuleCollider;
class ComputeProgram;
class Material;
class ParticleEffectorGPU;
class SphereCollider;
class TerrainCamera;
class Texture;
class Transform;

// What a scene sets on a snowfall (ParticleRendererGPU's fields, under these names), with the
// unit of each; the component's description gives the range a scene may use. Pairs of min and
// max give each flake a value between, drawn from its seeds.
struct SnowfallSettings {
    int particlesLoad = 200;                  // thread groups of 32 flakes
    ComputeProgram* updateParticles = nullptr;  // the kernels, one per emitter shape
    Material* particleMaterial = nullptr;       // draws the flakes for the ordinary cameras
    Texture* randomTex = nullptr;  // deprecated: the kernels draw their randomness from the seeds
    Texture* particleTex = nullptr;             // the flake's sprite, "_MainTex"
    bool isBufferGlobalProperties = false;      // the flakes and drawing values as global values
    Transform* emitterTransform = nullptr;      // where flakes are born; null: the system's own
    EmitterShape emitterShape = EmitterShape::Spot;
    float fillShape = 0.0f;                     // share of births inside the shape, not on it
    vec3 emitterSize{10.0f, 10.0f, 10.0f};      // m
    float randomizeInitDir = 0.0f;              // 0 along the emitter's forward, 1 any direction
    float minLifeTime = 2.0f;                   // s
    float maxLifeTime = 6.0f;                   // s
    float fadeIn = 0.2f;                        // s from birth to full colour
    float fadeOut = 0.8f;                       // share of the life after which it fades; < 0 never
    float gravity = 9.81f;                      // m/s², downwards
    Color color1{1.0f, 1.0f, 1.0f, 1.0f};       // linear colour, each flake between the two
    Color color2{1.0f, 1.0f, 1.0f, 1.0f};
    float minDrag = 0.1f;                       // 1/s in the air
    float maxDrag = 0.2f;
    float minFloorDrag = 0.5f;                  // share of the speed lost on the ground per 0.1 s
    float maxFloorDrag = 0.5f;
    float minFloorSpread = 1.0f;                // times the level speed a flake keeps as it lands
    float maxFloorSpread = 1.0f;
    float minBounciness = 0.1f;                 // share of the speed into a collider given back
    float maxBounciness = 0.1f;
    float bounceSlideThreshold = 100.0f;        // m/s into a surface above which a flake bounces
    float minInheritSpeedMultiplier = 1.0f;     // times the emitter's speed, given at birth
    float maxInheritSpeedMultiplier = 1.0f;
    float minInitSpeed = 1.0f;                  // m/s at birth
    float maxInitSpeed = 1.0f;
    float useRandomAngle = 1.0f;                // 0 to 1: share of a random turn of the sprite
    float angularSpeed = 1.0f;                  // rad/s at most, either way
    float minScale = 1.0f;                      // 1 is 10 cm
    float maxScale = 1.0f;
    float velocityStretch = 0.0f;               // sprite stretch per m/s of speed
    float radius = 0.1f;                        // m: a flake's size against the colliders
    float groundThreshold = 0.1f;               // m above groundLevel that counts as the ground
    float groundLevel = 0.0f;                   // m, world height of the floor
    std::vector<SphereCollider*> sphereArray;
    std::vector<BoxCollider*> boxArray;
    std::vector<CapsuleCollider*> capsuleArray;
    std::vector<ParticleEffectorGPU*> effectorArray;
    Material* particleDepthMat = nullptr;       // the floor impact pass on the snow height camera
    TerrainCamera* snowCam = nullptr;           // the snow the flakes press into
    float minImpactScale = 1.0f;                // 1 is 10 cm: the mark a landed flake leaves
    float maxImpactScale = 1.0f;
    bool updateValues = true;                   // rebuild the records and resend the values every frame
    // 0 to 1: how far ahead along a moving emitter's path flakes are born, as a share of where
    // the emitter will be when they come down (1 for a sky that follows the camera).
    float emitterLead = 0.0f;
    // The pass that turns the flakes a camera sees into quads for one ordinary draw
    // (compute/flake_quads.json); without it nothing draws the flakes.
    ComputeProgram* flakeQuads = nullptr;
};
}  // namespace tarla
