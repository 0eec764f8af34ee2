#pragma once
// A snowy scene built in code on the real renderer and the real Bullet world, run frame by
// frame in the engine's order: first frames, physics, updates, late updates, cameras (each
// followed by its object's after-render moment), GUI.
#include <memory>
#include <string>
#include <vector>
#include "EngineScope.h"
#include "GlesTest.h"
#include "platform/gles/SceneRenderer.h"
#include "platform/physics/BulletWorld.h"
#include "shared/Describe.h"
#include "shared/Scene.h"
#include "shared/render/MeshRenderer.h"
#include "snow/TerrainCamera.h"
#include "snow/TerrainDeformCollider.h"

namespace tarla::test {
class SnowScene : public GlesTest, protected testing::EngineScope {
protected:
    void SetUp() override;
    void TearDown() override;

    SceneObject& object(const std::string& name, vec3 position = vec3(0.0f), SceneObject* parent = nullptr);

    struct SnowSetup {
        float plane = 8.0f;        // side of the snow floor, m
        int texels = 64;           // renderTextureSize
        int segments = 32;         // floor mesh quads along a side
        float thickness = 0.5f;    // snowThickness, m
        float initial = 0.6f;      // initMin = initMax: the state everywhere at start
        float smooth = 0.0f;       // snowSmoothMultiplier
        bool collider = false;     // a TerrainDeformCollider on the floor
        bool cameraOnObject = true;
        bool useParticle = false;
        bool cameraFirst = false;
        vec3 at{0.0f};             // where the floor stands (a second snow beside the first)  // the snow camera's object before the floor's in the scene
    };
    // The floor ("Floor", at `at`, a MeshCollider on "Ground" with its mesh) and the snow
    // height camera ("SnowCamera"). Call start() when the rest of the scene is built.
    TerrainCamera& buildSnow(const SnowSetup& setup);
    // A box that presses into the snow: its bottom at `bottom` m above the floor.
    SceneObject& pressBox(const std::string& name, vec3 centreXZ, float bottom, vec3 size);
    void start();
    void frame();
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // The state texel under a world point of the floor (the camera's image is the floor's uv
    // turned by half a turn).
    ivec2 stateTexelUnder(vec3 world) const;
    vec4 stateAt(vec3 world);

    Material& gameMaterial(const std::string& path);
    Shader& gameShader(const std::string& path);

    std::unique_ptr<BulletWorld> world;
    std::unique_ptr<gles::SceneRenderer> hook;
    std::unique_ptr<Scene> scene;
    TerrainCamera* snow = nullptr;
    SceneObject* floor = nullptr;
    SnowSetup setup;
    float time = 0.0f;
    int frameCount = 0;
};
}  // namespace tarla::test
