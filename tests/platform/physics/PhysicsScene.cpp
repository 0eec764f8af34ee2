/*
 * Sets up a Bullet world and a scene for one test and takes them down in reverse. The server and
 * component types are in place before a test can add components, and the scene is started
 * separately once its objects are made.
 */
#include "PhysicsScene.h"
#include <cmath>
#include "shared/physics/BoxCollider.h"
#include "shared/physics/PhysicsComponents.h"
#include "shared/physics/PhysicsServer.h"

namespace tarla::testing {
void TriggerProbe::triggerEnter(Collider& other) { events.push_back("enter " + other.sceneObject().name); }
void TriggerProbe::triggerLeave(Collider& other) { events.push_back("leave " + other.sceneObject().name); }

PhysicsScene::PhysicsScene(const PhysicsSettings& settings) {
    Physics::setSettings(settings);
    registerPhysicsComponents(registry);
    registry.add<TriggerProbe>("TriggerProbe");
    world = std::make_unique<BulletWorld>();
    installPhysicsServer(world.get());
    scene = std::make_unique<Scene>("physics test", 0);
    world->sceneChanged(scene.get());
}

PhysicsScene::~PhysicsScene() {
    // The scene is destroyed while the world is still installed and attached; only then is the
    // world detached, the scene freed and the server pointer cleared, so none of them is left
    // dangling.
    scene->destroy();
    world->sceneChanged(nullptr);
    scene.reset();
    installPhysicsServer(nullptr);
}

SceneObject& PhysicsScene::object(const std::string& name, vec3 position, SceneObject* parent, vec3 euler) {
    SceneObject& o = scene->createObject(name, parent);
    // Local values: with a parent, the position and angles are relative to it.
    o.transform().localPosition = position;
    o.transform().localRotation = quatFromEulerDegrees(euler);
    return o;
}

BoxCollider& PhysicsScene::box(SceneObject& o, vec3 size) {
    BoxCollider& b = add<BoxCollider>(o);
    b.size = size;
    return b;
}

SceneObject& PhysicsScene::staticBox(const std::string& name, vec3 position, vec3 size, vec3 euler) {
    SceneObject& o = object(name, position, nullptr, euler);
    box(o, size);
    return o;
}

void PhysicsScene::start() { scene->start(); }

void PhysicsScene::run(float seconds, float dt) {
    // Rounded, since float division can land just under a whole number and truncation would drop a
    // step: 0.5 s at 1/50 s is 25 steps.
    const int steps = int(std::lround(seconds / dt));
    for (int i = 0; i < steps; ++i) step(dt);
}
}  // namespace tarla::testing
