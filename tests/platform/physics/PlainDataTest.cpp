// The physics components without a physics world (logic-only tests) and as scene files write them.
#include "EngineScope.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "PhysicsScene.h"
#include "platform/runtime/AssetLibrary.h"
#include "platform/runtime/SceneLoader.h"
#include "shared/physics/MeshCollider.h"
#include "shared/physics/Physics.h"
#include "shared/physics/PhysicsComponents.h"
#include "shared/physics/PhysicsServer.h"
#include "shared/physics/Rigidbody.h"
#include "shared/physics/RigidbodySummary.h"
#include "shared/physics/WheelCollider.h"
#include "Collect.h"

namespace tarla::testing {
// With no server installed the components must still work as plain data: forces add up, a summary
// can be read, a wheel gives a pose, a mesh answers UV lookups, and a ray simply misses.
TEST(PhysicsWithoutWorld, ComponentsAreData) {
    tarla::testing::EngineScope scope;
    installPhysicsServer(nullptr);
    ComponentRegistry registry;
    registerPhysicsComponents(registry);
    Scene scene("logic", 0);
    SceneObject& car = scene.createObject("Car", nullptr);
    // Makes a component through the registry by its type name, and attaches it to its object
    // before handing over ownership. The returned reference stays usable because the object keeps
    // the component.
    auto make = [&](SceneObject& o, const char* type) -> Component& {
        const ComponentType* t = registry.find(type);
        std::unique_ptr<Component> c = t->create();
        c->attach(o, *t);
        return o.addComponent(std::move(c));
    };
    auto& body = static_cast<Rigidbody&>(make(car, "Rigidbody"));
    SceneObject& mount = scene.createObject("Wheel", &car);
    mount.transform().localPosition = vec3(1.0f, 0.0f, 2.0f);
    auto& wheel = static_cast<WheelCollider&>(make(mount, "WheelCollider"));
    auto& mesh = static_cast<MeshCollider&>(make(scene.createObject("Ground", nullptr), "MeshCollider"));
    scene.start();

    body.mass = 2.0f;
    body.applyForce(vec3(1.0f, 0.0f, 0.0f));
    // The acceleration is turned into a force by the mass and joins the same sum: 1 + 1 · 2 = 3.
    body.applyForce(vec3(1.0f, 0.0f, 0.0f), ForceKind::ContinuousAccel);
    EXPECT_EQ(body.pending().force, vec3(3.0f, 0.0f, 0.0f));
    body.velocity = vec3(0.0f, 0.0f, 4.0f);
    RigidbodySummary summary;
    ASSERT_TRUE(summarizeRigidbody(car, summary));
    EXPECT_EQ(summary.velocity, vec3(0.0f, 0.0f, 4.0f));
    // The wheel mount has no Rigidbody of its own; the one on its parent must not be reported for
    // it.
    EXPECT_FALSE(summarizeRigidbody(mount, summary));

    vec3 at;
    quat rotation;
    wheel.steerAngle = 30.0f;
    wheel.worldPose(at, rotation);
    // The car sits at the origin, so the mount's local position is also its world position, and
    // the wheel hangs below it by the whole travel.
    EXPECT_EQ(at, vec3(1.0f, -wheel.suspensionTravel, 2.0f)) << "hanging fully out";
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 30.0f, 1e-3f);
    EXPECT_FALSE(wheel.onGround());

    const vec3 v[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const uint32_t i[] = {0, 1, 2};
    const vec2 uv[] = {{0, 0}, {1, 0}, {0, 1}};
    mesh.setMesh(v, i, uv);
    // The weights blend the corner UVs: 0.25 · (0, 0) + 0.25 · (1, 0) + 0.5 · (0, 1) = (0.25,
    // 0.5). These fractions are exact in binary, so plain equality holds.
    EXPECT_EQ(mesh.textureCoordAt(0, vec3(0.25f, 0.25f, 0.5f)), vec2(0.25f, 0.5f));
    RayHit hit;
    // This ray passes straight through the triangle set above, so the miss comes from there being
    // no world, not from the aim.
    EXPECT_FALSE(Physics::castRay(vec3(0.2f, 1.0f, 0.2f), vec3(0.0f, -1.0f, 0.0f), hit));
    scene.destroy();
}

namespace {
// The position is pasted in as it stands and must already be JSON array text. Dotted keys such as
// suspension.spring reach fields inside a nested struct.
std::string wheelJson(const char* name, const char* position) {
    return std::string(R"({"name": ")") + name + R"(", "position": )" + position + R"(, "components": [{"type": "WheelCollider",
      "radius": 0.34, "suspensionTravel": 0.25, "suspension.spring": 40000, "suspension.damper": 4000,
      "suspension.restPoint": 0.3, "sideGrip.scale": 1.2, "layer": "Vehicle", "brakeTorque": 500}]})";
}

// A car as a scene file writes it, on a slab.
std::string garageScene() {
    return R"({"objects": [
 {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40], "layer": "Ground"}]},
 {"name": "Car", "position": [0, 1, 0], "components": [
   {"type": "Rigidbody", "mass": 1200, "centerOfMass": [0, -0.2, 0]},
   {"type": "BoxCollider", "size": [1.8, 0.5, 4], "layer": "Vehicle"}],
  "children": [)" +
           wheelJson("WheelFL", "[-0.8, -0.25, 1.3]") + "," + wheelJson("WheelFR", "[0.8, -0.25, 1.3]") + "," +
           wheelJson("WheelRL", "[-0.8, -0.25, -1.3]") + "," + wheelJson("WheelRR", "[0.8, -0.25, -1.3]") + "]}]}";
}

// A scene file in a fresh assets folder, removed when the test ends.
struct SceneFolder {
    // The process id keeps test processes running side by side out of each other's folder. Within
    // one process the path is the same each time, so only one SceneFolder may exist at once.
    explicit SceneFolder(const std::string& text)
        : root(std::filesystem::temp_directory_path() / ("tarla-physics-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root / "scenes");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a loader opens it.
        std::ofstream(root / "scenes" / "garage.json") << text;
    }
    ~SceneFolder() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

// Layer names in a scene file are resolved against these settings, so they must be given to
// PhysicsScene before the file is loaded.
PhysicsSettings gameLayers() {
    PhysicsSettings s;
    s.layerNames[1] = "Ground";
    s.layerNames[2] = "Vehicle";
    return s;
}
}  // namespace

TEST(PhysicsSceneFile, BuildsACarThatStands) {
    SceneFolder folder(garageScene());
    PhysicsScene p(gameLayers());
    AssetLibrary assets(folder.root.string());
    SceneLoader loader(p.registry, assets);
    DataErrors errors;
    std::unique_ptr<Scene> loaded = collect(loader.loadFile("scenes/garage.json", "garage", 0), errors);
    ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors[0].where + ": " + errors[0].message);
    auto* w = loaded->find("Car/WheelRR")->findComponent<WheelCollider>();
    EXPECT_EQ(w->layer, 2);
    EXPECT_FLOAT_EQ(w->suspension.spring, 40000.0f);
    EXPECT_FLOAT_EQ(w->sideGrip.scale, 1.2f);
    EXPECT_EQ(loaded->find("Ground")->findComponent<BoxCollider>()->layer, 1);

    // The world is switched from the fixture's own scene to the loaded one. From here the test
    // steps the world directly, because PhysicsScene::step would pass its own scene.
    p.world->sceneChanged(loaded.get());
    loaded->start();
    for (int i = 0; i < 150; ++i) p.world->step(*loaded, 1.0f / 50.0f);
    for (const char* name : {"Car/WheelFL", "Car/WheelFR", "Car/WheelRL", "Car/WheelRR"})
        EXPECT_TRUE(loaded->find(name)->findComponent<WheelCollider>()->onGround()) << name;
    const Rigidbody* body = loaded->find("Car")->findComponent<Rigidbody>();
    EXPECT_LT(glm::length(body->velocity), 0.01f);
    // Wheel radius 0.34 plus mount drop 0.25 is 0.59, so at 0.69 the wheels hang 0.10 of their
    // 0.25 m travel. The 0.15 m squeeze is the rest point, 0.3 · 0.25 = 0.075, plus a quarter of
    // the weight on its spring, 2943 / 40000 = 0.074.
    EXPECT_NEAR(loaded->find("Car")->transform().position().y, 0.69f, 0.03f);
    // The same order as in PhysicsScene's destructor: destroy while the world is attached, then
    // detach, so the world keeps no pointer when the loaded scene is freed.
    loaded->destroy();
    p.world->sceneChanged(nullptr);
}

TEST(PhysicsSceneFile, UnknownLayerNameIsALoadError) {
    SceneFolder folder(R"({"objects": [{"name": "Rock", "components": [{"type": "SphereCollider", "layer": "Lava"}]}]})");
    PhysicsScene p(gameLayers());
    AssetLibrary assets(folder.root.string());
    SceneLoader loader(p.registry, assets);
    DataErrors errors;
    // An unknown name fails the whole load, with one error pointing at the layer value itself,
    // instead of falling back to a default layer.
    EXPECT_FALSE(collect(loader.loadFile("scenes/garage.json", "garage", 0), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].where, "/objects/0/components/0/layer");
}
}  // namespace tarla::testing
