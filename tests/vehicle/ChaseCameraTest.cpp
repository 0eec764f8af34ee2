#include "VehicleFixture.h"
#include "platform/physics/BulletWorld.h"
#include "shared/physics/BoxCollider.h"
#include "shared/physics/PhysicsServer.h"
#include "vehicle/ChaseCamera.h"

namespace tarla {
namespace {
using testing::VehicleFixture;

// A vehicle with some of the six mounts and the rig following it; the scene's camera cycle is
// checked frame by frame.
class ChaseCameraTest : public VehicleFixture {
protected:
    ChaseCameraTest() { registry.add<Camera>("Camera"); }

    struct Mounts {
        bool hood, wheel, on, yan, diger, fixed;
    };
    void build(Mounts m, bool onInactive = false) {
        SceneObject& v = scene->createObject("Vehicle", nullptr);
        add<Rigidbody>(v, "Rigidbody");
        auto mount = [&](bool present, const char* name, const char* type, vec3 at, bool active = true) {
            if (!present) return;
            SceneObject& o = scene->createObject(name, &v);
            o.transform().localPosition = at;
            o.setActiveFlag(active);
            const ComponentType* t = registry.find(type);
            auto c = t->create();
            c->attach(o, *t);
            o.addComponent(std::move(c));
        };
        mount(m.hood, "Hood", "HoodCamera", {0, 1.2f, 1.0f});
        mount(m.wheel, "WheelMount", "WheelCamera", {1.0f, 0.4f, 1.3f});
        mount(m.on, "Front", "OnCamera", {0, 1.0f, 2.2f}, !onInactive);
        mount(m.yan, "Side", "YanCamera", {3.0f, 1.0f, 0});
        mount(m.diger, "Other", "DigerCamera", {0, 5.0f, -8.0f});
        if (m.fixed) {
            SceneObject& post = scene->createObject("Post", nullptr);
            post.transform().localPosition = {10, 3, 10};
            add<FixedCamera>(post, "FixedCamera");
        }
        SceneObject& rigObject = scene->createObject("Rig", nullptr);
        rig = &add<ChaseCamera>(rigObject, "ChaseCamera");
        rig->playerVehicle = &v.transform();
        camera = &add<Camera>(scene->createObject("Camera", &rigObject), "Camera");
        camera->fieldOfView = 30.0f;
        vehicle = &v;
        scene->start();
    }
    void lateFrame() {
        timeState().frameTime = 1.0f / 60.0f;
        scene->runFirstFrames();
        scene->runAfterUpdate();
    }

    ChaseCamera* rig = nullptr;
    Camera* camera = nullptr;
    SceneObject* vehicle = nullptr;
};

struct CycleCase {
    const char* name;
    bool hood, wheel, on, yan, diger, fixed;
    std::vector<int> counterAfterEachFrame;  // after one change request from TPS
};

TEST_F(ChaseCameraTest, ViewCycleSkipsMissingMountsTwoAtATime) {
    const CycleCase cases[] = {
        {"every mount", true, true, true, true, true, true, {1, 1, 1}},
        {"no hood, a front mount", false, true, true, false, false, false, {3, 3, 3}},
        {"only the side mount", false, true, false, true, false, false, {3, 5, 0, 0}},
        {"nothing at all", false, false, false, false, false, false, {3, 5, 0, 0}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        newScene();
        build({c.hood, c.wheel, c.on, c.yan, c.diger, c.fixed});
        lateFrame();
        ASSERT_EQ(rig->cameraMode, CameraMode::TPS);
        rig->ChangeCamera();
        std::vector<int> seen;
        for (size_t i = 0; i < c.counterAfterEachFrame.size(); ++i) {
            lateFrame();
            seen.push_back(rig->cameraSwitchCount);
        }
        EXPECT_EQ(seen, c.counterAfterEachFrame);
    }
}

TEST_F(ChaseCameraTest, SevenRequestsGoThroughEveryViewAndBack) {
    build({true, true, true, true, true, true});
    lateFrame();
    std::vector<CameraMode> modes;
    for (int i = 0; i < 7; ++i) {
        rig->ChangeCamera();
        lateFrame();
        modes.push_back(rig->cameraMode);
    }
    EXPECT_EQ(modes, (std::vector<CameraMode>{CameraMode::FPS, CameraMode::WHEEL, CameraMode::ONCAMERA,
                                              CameraMode::YANCAMERA, CameraMode::DIGERCAMERA, CameraMode::FIXED,
                                              CameraMode::TPS}));
    EXPECT_EQ(rig->sceneObject().parent(), nullptr);  // the chase view leaves the mount
}

TEST_F(ChaseCameraTest, MountViewSitsOnItsMarkerWithSixtyDegrees) {
    build({false, false, true, false, false, false});
    lateFrame();
    EXPECT_EQ(camera->fieldOfView, rig->chaseFieldOfView);
    rig->ChangeCamera();
    lateFrame();  // the hood view is missing: passed over with the wheel view
    EXPECT_NE(camera->fieldOfView, 60.0f);
    lateFrame();
    ASSERT_EQ(rig->cameraMode, CameraMode::ONCAMERA);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_EQ(rig->sceneObject().parent(), &rig->onCam->sceneObject());
    // It moves rigidly with the vehicle.
    vehicle->transform().localPosition += vec3(5, 0, 7);
    EXPECT_NEAR(glm::distance(rig->transform().position(), rig->onCam->transform().position()), 0.0f, 1e-4f);
}

TEST_F(ChaseCameraTest, AMarkerOnAnInactiveChildIsNotFound) {
    build({false, false, true, false, false, false}, true);
    EXPECT_EQ(rig->onCam, nullptr);
}

TEST_F(ChaseCameraTest, ButtonRequestsCountWhileTheVehicleIsInactive) {
    build({true, true, true, true, true, true});
    lateFrame();
    vehicle->setActive(false);
    inputState().keyEvent(Key::C, true);
    lateFrame();  // the key is not read while the vehicle is away
    EXPECT_EQ(rig->cameraSwitchCount, 0);
    rig->ChangeCamera();
    lateFrame();
    EXPECT_EQ(rig->cameraSwitchCount, 1);
    EXPECT_EQ(rig->cameraMode, CameraMode::TPS);
    vehicle->setActive(true);
    lateFrame();
    EXPECT_EQ(rig->cameraMode, CameraMode::FPS);
}
}  // namespace
}  // namespace tarla

namespace tarla {
namespace {
using testing::VehicleFixture;

// On real Bullet: the chase view keeps out of a wall behind the vehicle and out of the ground.
class ChaseCameraWorldTest : public VehicleFixture {
protected:
    ChaseCameraWorldTest() {
        registry.add<Camera>("Camera");
        installPhysicsServer(&world);
    }
    ~ChaseCameraWorldTest() override {
        scene->destroy();
        world.sceneChanged(nullptr);
        installPhysicsServer(nullptr);
    }
    SceneObject& solid(const char* name, vec3 at, vec3 size, const char* layer) {
        SceneObject& o = scene->createObject(name, nullptr);
        o.transform().localPosition = at;
        auto& box = add<BoxCollider>(o, "BoxCollider");
        box.size = size;
        box.layer = Physics::layerIndex(layer);
        return o;
    }
    BulletWorld world;
};

TEST_F(ChaseCameraWorldTest, StopsShortOfAWallAndStaysAboveTheGround) {
    solid("Ground", {0, -0.5f, 0}, {100, 1, 100}, "Ground");
    solid("Wall", {0, 2, -3.0f}, {20, 6, 0.4f}, "Default");  // 3 m behind the vehicle
    SceneObject& v = scene->createObject("Vehicle", nullptr);
    v.transform().localPosition = {0, 0.5f, 0};
    auto& body = add<Rigidbody>(v, "Rigidbody");
    body.kinematic = true;
    SceneObject& rigObject = scene->createObject("Rig", nullptr);
    auto& rig = add<ChaseCamera>(rigObject, "ChaseCamera");
    rig.playerVehicle = &v.transform();
    add<Camera>(scene->createObject("Camera", &rigObject), "Camera");
    world.sceneChanged(scene.get());
    scene->start();
    world.step(*scene, 0.02f);
    for (int i = 0; i < 240; ++i) {
        timeState().frameTime = 1.0f / 60.0f;
        scene->runAfterUpdate();
    }
    const vec3 p = rig.transform().position();
    EXPECT_GT(p.z, -3.0f + 0.2f) << "in front of the wall, not behind it";
    EXPECT_GT(p.y, 0.3f) << "above the ground";
    // Asked to keep closer than the wall, it settles at its full distance behind.
    rig.distance = 2.0f;
    for (int i = 0; i < 240; ++i) scene->runAfterUpdate();
    EXPECT_NEAR(rig.transform().position().z, -2.0f, 0.2f);
}

// After a crash the vehicle stands among the obstacles: the chase view keeps clear of them (and
// of the fences' camera walls) as it does of walls, and looks through other trigger volumes.
TEST_F(ChaseCameraWorldTest, KeepsClearOfObstaclesAndFencesButNotOfOtherTriggers) {
    struct Case {
        const char* name;
        bool trigger;
        const char* tag;
        const char* layer;
        bool blocks;
    };
    const Case cases[] = {
        {"a hay bale (trigger tagged kaza)", true, "kaza", "Default", true},
        {"a fence's camera wall", false, "", "CameraWall", true},
        {"a finish volume", true, "level1", "Default", false},
        {"a marker", true, "", "Trigger", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newScene();
        solid("Ground", {0, -0.5f, 0}, {100, 1, 100}, "Ground");
        SceneObject& blocker = solid("Blocker", {0, 1.5f, -3.0f}, {20, 5, 1.0f}, c.layer);
        blocker.findComponent<BoxCollider>()->triggerVolume = c.trigger;
        blocker.tag = c.tag;
        SceneObject& v = scene->createObject("Vehicle", nullptr);
        v.transform().localPosition = {0, 0.5f, 0};
        add<Rigidbody>(v, "Rigidbody").kinematic = true;
        SceneObject& rigObject = scene->createObject("Rig", nullptr);
        auto& rig = add<ChaseCamera>(rigObject, "ChaseCamera");
        rig.playerVehicle = &v.transform();
        add<Camera>(scene->createObject("Camera", &rigObject), "Camera");
        world.sceneChanged(scene.get());
        scene->start();
        world.step(*scene, 0.02f);
        for (int i = 0; i < 240; ++i) {
            timeState().frameTime = 1.0f / 60.0f;
            scene->runAfterUpdate();
        }
        const vec3 p = rig.transform().position();
        if (c.blocks) {
            EXPECT_GT(p.z, -2.5f) << "on the vehicle's side of it";
        } else {
            EXPECT_NEAR(p.z, -rig.distance, 0.3f) << "at its full distance, through it";
        }
        EXPECT_GT(p.y, 0.3f);
        world.sceneChanged(nullptr);
    }
}
}  // namespace
}  // namespace tarla
