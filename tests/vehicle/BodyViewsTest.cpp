// The seven views of the driving camera on each of the five shipped bodies (the farm pickup of
// the levels and the four free-drive cars), placed by their real prefabs: the camera is never
// inside a part of the body, the road ahead is in the picture, and so is the car wherever the
// view stands outside it.
#include "EngineRig.h"
#include "app/GameComponents.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "TempDir.h"
#include "TestData.h"
#include "flow/FreeVehicles.h"
#include "platform/runtime/Engine.h"
#include "shared/Log.h"
#include "shared/engine/LogBuffer.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/render/MeshRenderer.h"
#include "vehicle/ChaseCamera.h"
#include "Collect.h"

namespace tarla {
namespace {
// The pickup of the levels (level1) and the body of every free vehicle.
std::vector<std::string> bodyScenes() {
    std::vector<std::string> scenes{"level1"};
    for (const FreeVehicle& vehicle : freeVehicles) scenes.emplace_back(vehicle.scene);
    return scenes;
}

// A part of the body: its mesh's box in its own space and where that space is.
struct Part {
    std::string path;
    Bounds local;
    mat4 worldToLocal;
};

class BodyViewsTest : public ::testing::TestWithParam<std::string>, protected tarla::testing::EngineRig {
protected:
    void SetUp() override {
        Log::setEcho(false);
        EngineConfig config;
        config.assetsRoot = testing::shippedAssets();
        config.prefsPath = dir_.file("prefs.db");
        make(config, [](Engine& e) { registerGameComponents(e); });
        load(GetParam());
        frame();
        vehicle_ = engine_->scene()->find("Vehicle");
        ASSERT_NE(vehicle_, nullptr);
        rig_ = engine_->scene()->find("CameraRig")->findComponent<ChaseCamera>();
        ASSERT_NE(rig_, nullptr);
        camera_ = rig_->rigCamera();
        ASSERT_NE(camera_, nullptr);
        collectParts(*vehicle_, "Vehicle");
        ASSERT_GT(parts_.size(), 10u);
    }
    // Before the store's folder goes.
    void TearDown() override { stop(); }

    void collectParts(SceneObject& o, const std::string& path) {
        if (!o.activeFlag()) return;
        if (auto* r = o.findComponent<MeshRenderer>(); r && r->mesh())
            parts_.push_back({path, r->mesh()->bounds(), o.transform().toLocalMatrix()});
        for (SceneObject* c : o.children()) collectParts(*c, path + "/" + c->name);
    }

    // The part the point lies in (grown by `margin` on every side), or "".
    std::string partAround(vec3 world, float margin) const {
        for (const Part& p : parts_) {
            const vec3 l = vec3(p.worldToLocal * vec4(world, 1.0f));
            if (glm::all(glm::greaterThan(l, p.local.min - vec3(margin))) &&
                glm::all(glm::lessThan(l, p.local.max + vec3(margin))))
                return p.path;
        }
        return "";
    }

    // Whether the line of sight through that point of the picture (0..1 across, 0..1 up) meets a
    // part of the body.
    bool bodySeenAt(vec2 viewport) const {
        const mat4 inverse = glm::inverse(camera_->projectionMatrix() * camera_->worldToCameraMatrix());
        const vec2 ndc = viewport * 2.0f - 1.0f;
        auto unproject = [&](float z) {
            const vec4 p = inverse * vec4(ndc, z, 1.0f);
            return vec3(p) / p.w;
        };
        const vec3 from = unproject(-1.0f), to = unproject(1.0f);
        for (const Part& p : parts_) {
            const vec3 a = vec3(p.worldToLocal * vec4(from, 1.0f)), d = vec3(p.worldToLocal * vec4(to, 1.0f)) - a;
            float t0 = 0.0f, t1 = 1.0f;
            for (int i = 0; i < 3 && t0 <= t1; ++i) {
                if (std::abs(d[i]) < 1e-9f) {
                    if (a[i] < p.local.min[i] || a[i] > p.local.max[i]) t0 = 2.0f;
                    continue;
                }
                float ta = (p.local.min[i] - a[i]) / d[i], tb = (p.local.max[i] - a[i]) / d[i];
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
            }
            if (t0 <= t1) return true;
        }
        return false;
    }

    bool inPicture(vec3 world) const {
        const vec3 s = camera_->worldToScreen(world);
        const ivec2 size = camera_->pixelSize();
        return s.z > camera_->nearPlane && s.x >= 0.0f && s.y >= 0.0f && s.x <= float(size.x) &&
               s.y <= float(size.y);
    }
    vec3 local(vec3 p) const { return vec3(vehicle_->transform().toWorldMatrix() * vec4(p, 1.0f)); }

    testing::TempDir dir_;
    SceneObject* vehicle_ = nullptr;
    ChaseCamera* rig_ = nullptr;
    Camera* camera_ = nullptr;
    std::vector<Part> parts_;
};

TEST_P(BodyViewsTest, EveryViewSeesTheRoadAheadAndTheCarFromOutsideIt) {
    struct View {
        CameraMode mode;
        const char* name;
        vec3 carPoint;    // vehicle space: a point of the car that is in the picture
        bool seenBelow;   // the bonnet or the roof fills the bottom middle of the picture
        float roadAhead;  // metres ahead of the vehicle that the picture reaches
        bool alongRoad;   // looks down the road from the car: the road, not the car, is in the middle
    };
    const vec3 centre(0, 0.3f, 0);
    const View views[] = {
        {CameraMode::TPS, "chase", centre, false, 25, false},
        {CameraMode::FPS, "hood", centre, true, 25, true},
        {CameraMode::WHEEL, "wheel", {0.85f, -0.28f, 1.35f}, false, 25, true},  // the front right wheel
        {CameraMode::ONCAMERA, "front", centre, true, 25, true},
        {CameraMode::YANCAMERA, "side", centre, false, 25, false},
        {CameraMode::DIGERCAMERA, "other", centre, false, 25, false},
        {CameraMode::FIXED, "fixed", centre, false, 10, false},  // a roadside post ahead, turned to the car
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        frame();
        frame();
        ASSERT_EQ(rig_->cameraMode, v.mode) << "every body has every mount and the scene a fixed post";
        const vec3 at = camera_->transform().position();
        EXPECT_EQ(partAround(at, camera_->nearPlane), "") << "the camera is inside (or clips) that part";
        const vec3 ahead = local(vec3(0, 0, 0)) + glm::normalize(vec3(vehicle_->transform().forward().x, 0,
                                                                      vehicle_->transform().forward().z)) * v.roadAhead;
        EXPECT_TRUE(inPicture(vec3(ahead.x, 0.0f, ahead.z))) << "the road " << v.roadAhead << " m ahead";
        if (v.seenBelow) {
            EXPECT_TRUE(bodySeenAt({0.5f, 0.06f})) << "the car under the view";
        } else {
            EXPECT_TRUE(inPicture(local(v.carPoint))) << "the car";
        }
        if (v.alongRoad) {
            EXPECT_FALSE(bodySeenAt({0.5f, 0.5f})) << "the middle of the picture is the road, not the car";
        }
        rig_->ChangeCamera();
    }
    frame();
    EXPECT_EQ(rig_->cameraMode, CameraMode::TPS) << "and round to the chase view";
}

TEST_P(BodyViewsTest, AFrozenVehicleIsShownFromTheChaseView) {
    for (int i = 0; i < 4; ++i) {
        rig_->ChangeCamera();
        frame();
    }
    ASSERT_EQ(rig_->cameraMode, CameraMode::YANCAMERA);
    vehicle_->findComponent<Rigidbody>()->kinematic = true;  // what a finish or a crash does
    frame();
    EXPECT_EQ(rig_->cameraMode, CameraMode::TPS);
    EXPECT_EQ(rig_->sceneObject().parent(), nullptr);
    EXPECT_TRUE(inPicture(local(vec3(0, 0.3f, 0))));
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyViewsTest, ::testing::ValuesIn(bodyScenes()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
}  // namespace
}  // namespace tarla
