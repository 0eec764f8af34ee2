#pragma once
// A scene built in code on the real Bullet world, as the scene loader builds one: objects, then
// components made through the registry, then start().
#include <memory>
#include <string>
#include <vector>
#include "EngineScope.h"
#include "platform/physics/BulletWorld.h"
#include "shared/Describe.h"
#include "shared/Scene.h"
#include "shared/physics/BoxCollider.h"

namespace tarla::testing {
// Writes down the trigger moments its object gets: "enter Crate", "leave Crate".
class TriggerProbe : public Component {
public:
    void triggerEnter(Collider& other);
    void triggerLeave(Collider& other);
    std::vector<std::string> events;
};

class PhysicsScene : public EngineScope {
public:
    explicit PhysicsScene(const PhysicsSettings& settings = PhysicsSettings{});
    ~PhysicsScene();

    SceneObject& object(const std::string& name, vec3 position, SceneObject* parent = nullptr,
                        vec3 eulerDegrees = vec3(0.0f));
    // Shorthands for the usual parts.
    BoxCollider& box(SceneObject& object, vec3 size);
    SceneObject& staticBox(const std::string& name, vec3 position, vec3 size, vec3 eulerDegrees = vec3(0.0f));

    void start();
    void step(float dt = 1.0f / 50.0f) { world->step(*scene, dt); }
    void run(float seconds, float dt = 1.0f / 50.0f);

    std::unique_ptr<BulletWorld> world;
    std::unique_ptr<Scene> scene;
};
}  // namespace tarla::testing
