#include "VehicleFixture.h"
#include "shared/ui/PointerHooks.h"
#include "shared/ui/UiRect.h"
#include "vehicle/steeringwhellon.h"
#include "vehicle/tekerdonus.h"

namespace tarla {
namespace {
using testing::VehicleFixture;

// The wheel image centred at (500, 300) in window pixels; events go through the trigger the
// wheel registers on its first frame, as the UI delivers them.
class SteeringWheelTest : public VehicleFixture {
protected:
    SteeringWheelTest() {
        registry.add<Image>("Image");
        registry.add<UiRect>("UiRect");
        registry.add<PointerHooks>("PointerHooks");
        SceneObject& image = scene->createObject("Wheel", nullptr);
        rect = &add<UiRect>(image, "UiRect");
        rect->screenRect = ScreenBox{{400, 200}, {600, 400}};
        auto& img = add<Image>(image, "Image");
        wheel = &add<steeringwhellon>(scene->createObject("Controls", nullptr), "steeringwhellon");
        wheel->UI_Element = &img;
    }

    void begin() {
        if (!scene->started()) scene->start();
        frame();
    }
    void send(PointerEvent::Kind kind, vec2 at) {
        PointerEvent e;
        e.kind = kind;
        e.position = at;
        auto* trigger = rect->sceneObject().findComponent<PointerHooks>();
        ASSERT_NE(trigger, nullptr);
        if (kind == PointerEvent::Kind::Down) trigger->pointerDown(e);
        if (kind == PointerEvent::Kind::Move) trigger->pointerDrag(e);
        if (kind == PointerEvent::Kind::Up) trigger->pointerUp(e);
    }
    // A point at `degrees` clockwise from straight up, `r` pixels from the centre.
    static vec2 around(float degrees, float r = 80.0f) {
        const float a = glm::radians(degrees);
        return vec2(500.0f + r * std::sin(a), 300.0f + r * std::cos(a));
    }

    UiRect* rect = nullptr;
    steeringwhellon* wheel = nullptr;
};

TEST(SteeringWheelAngle, PointerAngleIsUnsignedFromUp) {
    const vec2 c{0, 0};
    EXPECT_FLOAT_EQ(steeringwhellon::pointerAngle({0, 10}, c), 0.0f);
    EXPECT_NEAR(steeringwhellon::pointerAngle({10, 0}, c), 90.0f, 1e-4f);
    EXPECT_NEAR(steeringwhellon::pointerAngle({-10, 0}, c), 90.0f, 1e-4f);
    EXPECT_NEAR(steeringwhellon::pointerAngle({0, -10}, c), 180.0f, 1e-3f);
    EXPECT_EQ(steeringwhellon::pointerAngle(c, c), 0.0f);
}

TEST_F(SteeringWheelTest, ClockwiseDragTurnsRightAndClampsAtTheLimit) {
    begin();
    send(PointerEvent::Kind::Down, around(10));
    send(PointerEvent::Kind::Move, around(60));
    EXPECT_NEAR(wheel->GetAngle(), 50.0f, 1e-3f);
    // Round the right side and on down the left: keeps turning clockwise until the limit.
    for (float a = 60; a <= 180; a += 10) send(PointerEvent::Kind::Move, around(a));
    for (float a = 170; a >= 0; a -= 10) send(PointerEvent::Kind::Move, around(-a));
    for (float a = 10; a <= 90; a += 10) send(PointerEvent::Kind::Move, around(a));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 200.0f);
    EXPECT_FLOAT_EQ(wheel->GetClampedValue(), 1.0f);
    // Turning back starts at once from the limit.
    send(PointerEvent::Kind::Move, around(80));
    EXPECT_NEAR(wheel->GetAngle(), 190.0f, 1e-3f);
}

TEST_F(SteeringWheelTest, CrossingTheTopUsesTheNewSidesSign) {
    begin();
    send(PointerEvent::Kind::Down, around(8));
    send(PointerEvent::Kind::Move, around(-2));  // 10 degrees anticlockwise across the top
    EXPECT_NEAR(wheel->GetAngle(), 6.0f, 1e-3f);
}

TEST_F(SteeringWheelTest, DeadZoneKeepsTheAngleButMovesTheReference) {
    begin();
    send(PointerEvent::Kind::Down, around(0));
    send(PointerEvent::Kind::Move, around(90, 10));  // inside 20 px
    EXPECT_EQ(wheel->GetAngle(), 0.0f);
    send(PointerEvent::Kind::Move, around(100));  // measured from 90, not from 0
    EXPECT_NEAR(wheel->GetAngle(), 10.0f, 1e-3f);
}

TEST_F(SteeringWheelTest, ReleasedWheelSpringsBackAndTheImageFollows) {
    begin();
    send(PointerEvent::Kind::Down, around(0));
    send(PointerEvent::Kind::Up, around(30));  // the release counts as a last drag
    EXPECT_NEAR(wheel->GetAngle(), 30.0f, 1e-3f);
    frame(0.02f);
    EXPECT_NEAR(wheel->GetAngle(), 26.0f, 1e-3f);  // 200 deg/s for 0.02 s
    EXPECT_NEAR(rect->transform().localEulerAngles().z, 360.0f - 26.0f, 1e-2f);
    for (int i = 0; i < 6; ++i) frame(0.02f);
    EXPECT_NEAR(wheel->GetAngle(), 2.0f, 1e-3f);
    frame(0.02f);  // less than a step left: snaps to centre
    EXPECT_EQ(wheel->GetAngle(), 0.0f);
}

TEST_F(SteeringWheelTest, PressAndReleaseWithoutMovingLeavesTheAngle) {
    begin();
    send(PointerEvent::Kind::Down, around(0));
    send(PointerEvent::Kind::Move, around(40));
    send(PointerEvent::Kind::Up, around(40));
    send(PointerEvent::Kind::Down, around(70));
    send(PointerEvent::Kind::Up, around(70));
    EXPECT_NEAR(wheel->GetAngle(), 40.0f, 1e-3f);
}

TEST_F(SteeringWheelTest, RelayFollowsTheWheelOneFrameLateAndElseTheAxis) {
    buildVehicle();
    auto& relay = add<tekerdonus>(scene->createObject("Relay", nullptr), "tekerdonus");
    relay.solOnTeker = wheels[0];
    relay.sagOnTeker = wheels[1];
    relay.maksimumTekerAcisi = 25.0f;
    relay.direksiyon = wheel;
    scene->activate(relay.sceneObject());
    frame();
    // Centred wheel: the keyboard axis steers.
    inputState().keyEvent(Key::Right, true);
    frame(0.1f);
    EXPECT_NEAR(wheels[0]->steerAngle, 0.3f * 25.0f, 1e-3f);
    inputState().keyEvent(Key::Right, false);
    // Full lock on screen: the wheels get there one frame later.
    send(PointerEvent::Kind::Down, around(0));
    for (float a = 10; a <= 180; a += 10) send(PointerEvent::Kind::Move, around(a));
    for (float a = 170; a >= 0; a -= 10) send(PointerEvent::Kind::Move, around(-a));
    send(PointerEvent::Kind::Move, around(30));
    ASSERT_FLOAT_EQ(wheel->GetClampedValue(), 1.0f);
    frame();
    EXPECT_LT(wheels[0]->steerAngle, 25.0f);
    frame();
    EXPECT_FLOAT_EQ(wheels[0]->steerAngle, 25.0f);
    EXPECT_FLOAT_EQ(wheels[1]->steerAngle, 25.0f);
}
}  // namespace
}  // namespace tarla
