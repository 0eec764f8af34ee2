#include "VehicleFixture.h"

namespace tarla {
namespace {
using testing::VehicleFixture;

class ArabaScriptTest : public VehicleFixture {};

TEST_F(ArabaScriptTest, CentreOfMassIsTheMarkerInTheBodysFrameWhereverTheVehicleStands) {
    buildVehicle(vec3(250.0f, 3.0f, -800.0f));
    EXPECT_NEAR(rb->centerOfMass.x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass.y, -0.3f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass.z, 0.2f, 1e-4f);
    EXPECT_EQ(wheels[0]->spinDamping, 10.0f);
    EXPECT_EQ(wheels[1]->spinDamping, 10.0f);
    EXPECT_NE(wheels[2]->spinDamping, 10.0f);
}

struct TorqueCase {
    const char* name;
    float gazFren;     // on-screen throttle input (0 lets the keys through)
    vec3 velocity;     // the vehicle faces +z
    float motor, brake;
};

TEST_F(ArabaScriptTest, TorquesFollowTheSignOfTheThrottleAndTheDirectionOfTravel) {
    buildVehicle();
    startEngine();
    const TorqueCase cases[] = {
        {"no input at rest: full motor, 1% brake", 0.0f, {0, 0, 0}, 400.0f, 10.0f},
        {"no input rolling", 0.0f, {0, 0, 5}, 400.0f, 10.0f},
        {"throttle forwards", 1.0f, {0, 0, 5}, 400.0f, 0.0f},
        {"throttle while rolling back brakes", 0.3f, {0, 0, -5}, 400.0f, 1000.0f},
        {"throttle rolling back at exactly 0.1", 1.0f, {0, 0, -0.1f}, 400.0f, 0.0f},
        {"reverse while rolling forwards brakes", -1.0f, {0, 0, 5}, -400.0f, 1000.0f},
        {"reverse at exactly 0.1 forwards", -0.2f, {0, 0, 0.1f}, -400.0f, 0.0f},
        {"reverse rolling back drives back", -1.0f, {0, 0, -3}, -400.0f, 0.0f},
        {"a tiny widget value hides the axis", 1e-6f, {0, 0, 0}, 400.0f, 0.0f},
    };
    for (const TorqueCase& c : cases) {
        SCOPED_TRACE(c.name);
        car->GazFrenInput = c.gazFren;
        rb->velocity = c.velocity;
        frame();
        physicsStep();
        for (WheelCollider* w : {wheels[0], wheels[1]}) {
            EXPECT_FLOAT_EQ(w->motorTorque, c.motor);
            EXPECT_FLOAT_EQ(w->brakeTorque, c.brake);
        }
        EXPECT_EQ(wheels[2]->motorTorque, 0.0f);
        EXPECT_EQ(wheels[3]->brakeTorque, 0.0f);
    }
}

struct SpeedCase {
    float speedFraction;  // of the top speed
    float pitch;
    float steerFraction;  // of the full angle at full input
};

TEST_F(ArabaScriptTest, PitchAndSteeringFollowTheSpeed) {
    buildVehicle();
    startEngine();
    const SpeedCase cases[] = {{0.0f, 0.1f, 1.0f}, {0.4f, 0.5f, 0.6f}, {0.5f, 0.6f, 0.5f},
                               {0.8f, 0.9f, 0.2f}, {1.0f, 0.9f, 0.2f}, {1.5f, 0.9f, 0.2f}};
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.speedFraction);
        car->DireksiyonInput = 1.0f;
        rb->velocity = vec3(0, 0, c.speedFraction * car->maksimumHiz);
        frame();
        EXPECT_NEAR(ses->pitch, c.pitch, 1e-5f);
        physicsStep();
        EXPECT_NEAR(wheels[0]->steerAngle, c.steerFraction * 30.0f, 1e-4f);
        EXPECT_NEAR(wheels[1]->steerAngle, c.steerFraction * 30.0f, 1e-4f);
        // The speed limit keeps the direction.
        EXPECT_LE(glm::length(rb->velocity), car->maksimumHiz + 1e-4f);
    }
}

TEST_F(ArabaScriptTest, TailLightsAtRestCreepingAndOnReverse) {
    buildVehicle();
    startEngine();
    const struct {
        float speed, gazFren;
        bool lit;
    } cases[] = {{0.0f, 0.0f, true}, {0.5f, 0.0f, true}, {0.51f, 0.0f, false}, {8.0f, -1.0f, true}, {8.0f, 1.0f, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.speed);
        rb->velocity = vec3(0, 0, c.speed);
        car->GazFrenInput = c.gazFren;
        frame();
        EXPECT_EQ(lights->activeFlag(), c.lit);
    }
}

TEST_F(ArabaScriptTest, StartSequenceStartsOnceAfterTwoSeconds) {
    buildVehicle();
    car->FarlariAc(true);
    EXPECT_FALSE(headlights->activeFlag());  // engine off: the wish is kept for later
    car->startRoutine(car->ArabayiCalistir());
    frame();
    car->startRoutine(car->ArabayiCalistir());  // a second press during the wait does nothing
    EXPECT_EQ(scene->routineCount(), 1u);
    for (int i = 0; i < 100; ++i) frame();  // 1.7 s
    EXPECT_FALSE(car->ArabaCalisiyorMu());
    physicsStep();
    EXPECT_EQ(wheels[0]->motorTorque, 0.0f);  // nothing moves before the engine runs
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(car->ArabaCalisiyorMu());
    EXPECT_TRUE(headlights->activeFlag());
    // The engine sound fades in over a second.
    for (int i = 0; i < 70; ++i) frame();
    EXPECT_FLOAT_EQ(ses->volume, 1.0f);
}

TEST_F(ArabaScriptTest, StopsOnlyBelowAQuarterUnitPerSecond) {
    buildVehicle();
    car->FarlariAc(true);
    startEngine();
    rb->velocity = vec3(0, 0, 0.25f);
    car->ArabayiDurdur();
    EXPECT_TRUE(car->ArabaCalisiyorMu());
    rb->velocity = vec3(0, 0, 0.2499f);
    car->ArabayiDurdur();
    EXPECT_FALSE(car->ArabaCalisiyorMu());
    EXPECT_FALSE(lights->activeFlag());
    EXPECT_FALSE(headlights->activeFlag());
    // The headlights come back with the next start.
    startEngine();
    EXPECT_TRUE(headlights->activeFlag());
}

TEST_F(ArabaScriptTest, ResetKeepsZAndStandsTheVehicleUpright) {
    buildVehicle(vec3(4.0f, 2.0f, 37.0f));
    body->transform().setEulerAngles(vec3(20.0f, 70.0f, 160.0f));
    rb->velocity = vec3(3, 1, 2);
    rb->angularVelocity = vec3(1, 2, 3);
    car->ResetPosition();
    const vec3 p = body->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    EXPECT_NEAR(p.z, 37.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body->transform().up() - vec3(0, 1, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(rb->velocity, vec3(0.0f));
    EXPECT_EQ(rb->angularVelocity, vec3(0.0f));
}

TEST_F(ArabaScriptTest, WheelMeshesArePosedOnlyWhileTheEngineRuns) {
    buildVehicle();
    Transform& mesh = *car->tekerMeshler[0];
    physicsStep();
    EXPECT_EQ(mesh.position(), vec3(0.0f));
    startEngine();
    physicsStep();
    vec3 pos;
    quat rot;
    wheels[0]->worldPose(pos, rot);
    EXPECT_NEAR(glm::distance(mesh.position(), pos), 0.0f, 1e-4f);
}
}  // namespace
}  // namespace tarla
