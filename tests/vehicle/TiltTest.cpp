// Tilt steering fed the way the platform feeds it: SDL sensor events through feedSdlEvent.
#include <SDL.h>
#include "VehicleFixture.h"
#include "app/SdlInput.h"
#include "vehicle/SteerButton.h"
#include "vehicle/TiltSteering.h"

namespace tarla {
namespace {
using testing::VehicleFixture;

constexpr int accelerometerId = 7;

void tiltTo(float degrees) {
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    e.sensor.which = accelerometerId;
    const float a = glm::radians(degrees);
    e.sensor.data[0] = -9.81f * std::cos(a);
    e.sensor.data[1] = 9.81f * std::sin(a);
    e.sensor.data[2] = 0.0f;
    feedSdlEvent(e, 1280, 720);
}

class TiltTest : public VehicleFixture {
protected:
    TiltTest() { useAccelerometer(accelerometerId); }
    ~TiltTest() override { useAccelerometer(-1); }
    TiltSteering& build() {
        buildVehicle();
        auto& tilt = add<TiltSteering>(scene->createObject("Tilt", nullptr), "TiltSteering");
        tilt.araba = car;
        scene->activate(tilt.sceneObject());
        return tilt;
    }
    void settle(int frames = 90) {
        for (int i = 0; i < frames; ++i) frame();
    }
};

TEST_F(TiltTest, SteersFromTheNeutralTakenAtTheStart) {
    tiltTo(12.0f);  // the player holds the phone a little turned when the level starts
    TiltSteering& tilt = build();
    settle();
    EXPECT_EQ(car->DireksiyonInput, 0.0f);
    tiltTo(12.0f + 2.0f);  // inside the dead zone
    settle();
    EXPECT_EQ(car->DireksiyonInput, 0.0f);
    tiltTo(12.0f + 14.0f);  // half-way: (14 - 3) / (25 - 3)
    settle();
    EXPECT_NEAR(car->DireksiyonInput, 0.5f, 0.01f);
    tiltTo(12.0f - 60.0f);
    settle();
    EXPECT_NEAR(car->DireksiyonInput, -1.0f, 0.01f);
    // Calibrating again makes the present pose straight ahead.
    tilt.Calibrate();
    settle();
    EXPECT_EQ(car->DireksiyonInput, 0.0f);
}

TEST_F(TiltTest, AFingerOnAControlTakesOver) {
    build();
    tiltTo(0.0f);
    settle(2);
    auto& left = add<SteerButton>(scene->createObject("SteerLeft", nullptr), "SteerButton");
    left.araba = car;
    left.value = -1.0f;
    scene->activate(left.sceneObject());
    inputState().pointerEvent(PointerEvent::Kind::Down, {100, 600});
    left.pointerDown(PointerEvent{});
    tiltTo(30.0f);  // tilted right, but the finger says left
    settle();
    EXPECT_EQ(car->DireksiyonInput, -1.0f);
    inputState().pointerEvent(PointerEvent::Kind::Up, {100, 600});
    left.pointerUp(PointerEvent{});
    settle();
    EXPECT_NEAR(car->DireksiyonInput, 1.0f, 0.01f);
}

TEST_F(TiltTest, AGamepadInUseIsNotOverridden) {
    build();
    tiltTo(0.0f);
    settle(2);
    inputState().gamepadAxis(0, -0.8f);
    tiltTo(30.0f);
    settle();
    EXPECT_EQ(car->DireksiyonInput, 0.0f);  // the axis (the gamepad) steers the vehicle
    EXPECT_LT(Input::rawAxis("Horizontal"), -0.5f);
}

TEST_F(TiltTest, WithoutAnAccelerometerNothingHappens) {
    useAccelerometer(-1);
    build();
    tiltTo(40.0f);  // events of a sensor that is not ours
    settle();
    EXPECT_FALSE(Input::accelerometerAvailable());
    EXPECT_EQ(car->DireksiyonInput, 0.0f);
}
}  // namespace
}  // namespace tarla
