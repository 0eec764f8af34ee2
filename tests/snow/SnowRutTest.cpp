// Tyres in fresh snow on the real renderer and Bullet: the snow gives under a tyre by a share of
// its thickness on each pass, the collider is fine enough for a tyre's rut to be felt where it is
// drawn, and a car's rear wheels, running in the front wheels' ruts, sit lower.
#include <algorithm>
#include "SnowScene.h"
#include "shared/physics/BoxCollider.h"
#include "shared/physics/Physics.h"
#include "shared/physics/Rigidbody.h"
#include "shared/physics/WheelCollider.h"

namespace tarla::test {
namespace {
constexpr float tyreRadius = 0.36f;
constexpr float tyreSink = 0.25f;  // of the snow's thickness, each pass (receive.frag)

class SnowRutTest : public SnowScene {
protected:
    // A level's snow on a 12 m floor: 30 cm thick, 19.5 cm of it fresh, 9.4 cm texels, collider
    // vertices 12.5 cm apart (under half a tyre's 28 cm).
    SnowSetup levelSnow() {
        SnowSetup s;
        s.plane = 12.0f;
        s.texels = 128;
        s.segments = 96;
        s.thickness = 0.3f;
        s.initial = 0.65f;
        s.smooth = 1.0f;
        s.collider = true;
        return s;
    }
    float fresh() const { return setup.initial * setup.thickness; }
    // What presses for a tyre: its cylinder widened by the sink and 2 cm, as the levels have it.
    SceneObject& tyre(const std::string& name, vec3 at, SceneObject* parent = nullptr) {
        SceneObject& o = object(name, at, parent);
        o.transform().localRotation = glm::angleAxis(glm::radians(90.0f), vec3(0, 0, 1));
        auto& r = add<MeshRenderer>(o);
        r.primitive = PrimitiveShape::Cylinder;
        r.radius = tyreRadius + tyreSink * setup.thickness + 0.02f;
        r.height = 0.28f;
        r.segments = 24;
        r.castShadows = false;
        r.materials = {&gameMaterial("materials/snow/tyre.json")};
        return o;
    }
    bool groundAt(float x, float z, float& y) {
        RayHit hit;
        if (!Physics::castRay(vec3(x, 3.0f, z), vec3(0, -1, 0), 10.0f, Physics::allLayers, hit)) return false;
        y = hit.point.y;
        return true;
    }
    // The drawn snow's height at a vertex: the state under its uv, bilinear, as the surface
    // shader and the collider's kernel sample it.
    float drawnAtVertex(const std::vector<vec4>& state, vec2 uv) const {
        const int n = setup.texels;
        const vec2 p = (vec2(1.0f) - uv) * float(n) - 0.5f;
        const ivec2 a(glm::floor(p));
        const vec2 f = p - vec2(a);
        auto at = [&](int x, int y) { return state[size_t(std::clamp(y, 0, n - 1) * n + std::clamp(x, 0, n - 1))].r; };
        const float share =
            glm::mix(glm::mix(at(a.x, a.y), at(a.x + 1, a.y), f.x), glm::mix(at(a.x, a.y + 1), at(a.x + 1, a.y + 1), f.x), f.y);
        return share * setup.thickness;
    }
    // Along a row of vertices the drawn surface runs straight from vertex to vertex.
    float drawnOnRow(const std::vector<vec4>& state, float x, float z) const {
        const float step = setup.plane / float(setup.segments);
        const float i = std::floor((x + setup.plane * 0.5f) / step);
        const float x0 = -setup.plane * 0.5f + i * step, t = (x - x0) / step;
        auto uv = [&](float vx) { return vec2(0.5f + vx / setup.plane, 0.5f - z / setup.plane); };
        return glm::mix(drawnAtVertex(state, uv(x0)), drawnAtVertex(state, uv(x0 + step)), t);
    }
};

TEST_F(SnowRutTest, RaysAcrossATyreRutHitTheDrawnSnow) {
    TerrainCamera& s = buildSnow(levelSnow());
    // A tyre resting on the fresh snow, rolled 4 m at 3 m/s, then lifted off.
    SceneObject& t = tyre("Tyre", vec3(0.0f, fresh() + tyreRadius, -2.0f));
    start();
    frames(PressedRegion::settleFrames);
    for (int i = 0; i < 66; ++i) {
        t.transform().localPosition.z += 0.06f;
        frame();
    }
    t.setActiveFlag(false);
    frames(3);
    const std::vector<vec4> state = pixels(*s.currentState());
    const float z = 0.0f;  // a row of vertices
    float bottom = 1.0f;
    for (float x = -0.4f; x <= 0.4f; x += 0.01f) {
        float y = 0.0f;
        ASSERT_TRUE(groundAt(x, z, y)) << x;
        const float drawn = drawnOnRow(state, x, z);
        ASSERT_NEAR(y, drawn, 0.01f) << "at x " << x;
        bottom = std::min(bottom, y);
    }
    // The rut the snow holds, a pass's sink deep (its rims already slumping in), is felt to
    // within a centimetre at its bottom, and it is no wider than the tyre.
    const float held = stateAt(vec3(0.0f, 0.0f, z)).r * setup.thickness;
    EXPECT_LT(held, fresh() - 0.6f * tyreSink * setup.thickness);
    EXPECT_NEAR(bottom, held, 0.01f);
    float y = 0.0f;
    ASSERT_TRUE(groundAt(0.0f, z, y));
    EXPECT_NEAR(y, bottom, 0.01f) << "the rut's bottom is under the tyre's middle";
    ASSERT_TRUE(groundAt(0.35f, z, y));
    EXPECT_NEAR(y, fresh(), 0.01f);
    ASSERT_TRUE(groundAt(-0.35f, z, y));
    EXPECT_NEAR(y, fresh(), 0.01f);
}

TEST_F(SnowRutTest, ATyreStandingStillSinksOnceAndASecondPassSinksAgain) {
    TerrainCamera& s = buildSnow(levelSnow());
    SceneObject& t = tyre("Tyre", vec3(1.0f, fresh() + tyreRadius, 1.0f));
    start();
    frames(PressedRegion::settleFrames + 60);
    const float once = stateAt(vec3(1.0f, 0.0f, 1.0f)).r;
    EXPECT_NEAR(once, setup.initial - tyreSink, 0.01f) << "sunk once, however long it stands";
    // Lifted off and put down again, lower, as a second tyre in the rut would be.
    t.setActiveFlag(false);
    frames(2);
    t.transform().localPosition.y -= tyreSink * setup.thickness;
    t.setActiveFlag(true);
    frames(30);
    EXPECT_NEAR(stateAt(vec3(1.0f, 0.0f, 1.0f)).r, setup.initial - 2.0f * tyreSink, 0.01f);
    (void)s;
}

// A car on four wheels, each with its tyre's press proxy where the wheel is, driven a few metres
// across fresh snow: the rear wheels, in the front wheels' ruts, sit lower.
TEST_F(SnowRutTest, RearWheelsInTheFrontRutsSitLowerThanTheFrontWheels) {
    buildSnow(levelSnow());
    SceneObject& car = object("Car", vec3(0.0f, fresh() + 0.6f, -3.5f));
    auto& body = add<Rigidbody>(car);
    body.mass = 1200.0f;
    SceneObject& shell = object("Shell", vec3(0.0f, 0.45f, 0.0f), &car);
    add<BoxCollider>(shell).size = vec3(1.6f, 0.4f, 3.8f);
    struct Wheel {
        WheelCollider* collider;
        SceneObject* press;
    };
    std::vector<Wheel> wheels;
    for (float z : {1.35f, -1.35f})
        for (float x : {-0.85f, 0.85f}) {
            SceneObject& w = object("Wheel", vec3(x, 0.0f, z), &car);
            auto& wc = add<WheelCollider>(w);
            wc.radius = tyreRadius;
            wc.suspensionTravel = 0.3f;
            wheels.push_back({&wc, &tyre("Press", vec3(x, -0.3f, z))});
        }
    auto follow = [&] {
        for (Wheel& w : wheels) {
            vec3 p;
            quat q;
            w.collider->worldPose(p, q);
            w.press->transform().localPosition = p;
        }
    };
    start();
    for (int i = 0; i < PressedRegion::settleFrames + 20; ++i) {
        frame();
        follow();
    }
    const float startZ = car.transform().position().z;
    for (int i = 0; i < 400 && car.transform().position().z < startZ + 4.0f; ++i) {
        for (int k = 2; k < 4; ++k) wheels[size_t(k)].collider->motorTorque = 500.0f;
        frame();
        follow();
    }
    ASSERT_GT(car.transform().position().z, startZ + 3.0f) << "the car drove on";
    WheelHit front, rear;
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(wheels[size_t(k)].collider->groundHit(front));
        ASSERT_TRUE(wheels[size_t(k + 2)].collider->groundHit(rear));
        EXPECT_NEAR(front.point.y, fresh() - tyreSink * setup.thickness, 0.015f) << "front wheel in one pass's rut";
        EXPECT_LT(rear.point.y, front.point.y - 0.5f * tyreSink * setup.thickness) << "rear wheel " << k;
    }
}
}  // namespace
}  // namespace tarla::test
