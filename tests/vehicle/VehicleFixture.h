/*
 * Builds one four-wheeled vehicle in a test scene and gives tests raw pointers to its parts. The
 * constructor registers the component types, buildVehicle then creates the objects, fills the
 * pointers and starts the scene, and frame and physicsStep move it on by hand. The pointers are
 * null until buildVehicle has run, so it comes before startEngine or any use of car.
 */
#pragma once
// A vehicle built in code as a scene file would build it: body with rigid body, engine sound and
// ArabaScript, four wheels, wheel meshes, lights and a centre-of-mass marker. No physics world
// is installed: the test plays the world's part by setting velocities.
#include "SceneFixture.h"
#include "shared/audio/AudioComponents.h"
#include "shared/physics/PhysicsComponents.h"
#include "vehicle/ArabaScript.h"
#include "vehicle/VehicleComponents.h"

namespace tarla::testing {
class VehicleFixture : public SceneFixture {
protected:
    VehicleFixture() {
        registerPhysicsComponents(registry);
        registerAudioComponents(registry);
        registerVehicleComponents(registry);
    }

    ArabaScript& buildVehicle(vec3 at = vec3(0.0f)) {
        body = &scene->createObject("Vehicle", nullptr);
        body->transform().localPosition = at;
        rb = &add<Rigidbody>(*body, "Rigidbody");
        ses = &add<AudioSource>(*body, "AudioSource");
        ses->volume = 0.0f;
        car = &add<ArabaScript>(*body, "ArabaScript");
        car->motorGucu = 400.0f;
        car->frenGucu = 1000.0f;
        car->maksimumHiz = 20.0f;
        car->maksimumTekerAcisi = 30.0f;
        SceneObject& com = scene->createObject("CenterOfMass", body);
        com.transform().localPosition = vec3(0.0f, -0.3f, 0.2f);
        car->agirlikMerkezi = &com.transform();
        const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
        for (int i = 0; i < 4; ++i) {
            SceneObject& w = scene->createObject(names[i], body);
            // Odd i is the right side and i below 2 the front axle, in step with names: i = 1
            // gives x 0.8 and z 1.3, the front right wheel.
            w.transform().localPosition = vec3(i % 2 ? 0.8f : -0.8f, 0.0f, i < 2 ? 1.3f : -1.3f);
            wheels[i] = &add<WheelCollider>(w, "WheelCollider");
            SceneObject& mesh = scene->createObject(std::string(names[i]) + "Mesh", body);
            // Both lists grow in the same pass, so index i means the same wheel in each of them
            // and in wheels.
            car->tekerColliderlar.push_back(wheels[i]);
            car->tekerMeshler.push_back(&mesh.transform());
        }
        car->solOnTeker = wheels[0];
        car->sagOnTeker = wheels[1];
        lights = &scene->createObject("TailLights", body);
        headlights = &scene->createObject("Headlights", body);
        headlights->setActiveFlag(false);
        car->arkaIsiklar = lights;
        car->far = headlights;
        // Started last, once the references on car are set, so code run by the start finds the
        // whole vehicle.
        scene->start();
        return *car;
    }

    void frame(float dt = 1.0f / 60.0f) { runSceneFrame(*scene, dt); }
    void physicsStep() { scene->runPhysicsStep(); }

    void startEngine() {
        car->startRoutine(car->ArabayiCalistir());
        // 130 frames of 1/60 s make about 2.17 s, ten frames more than the wait needs.
        for (int i = 0; i < 130; ++i) frame();  // past the 2 s wait
        ASSERT_TRUE(car->ArabaCalisiyorMu());
    }

    SceneObject* body = nullptr;
    Rigidbody* rb = nullptr;
    AudioSource* ses = nullptr;
    ArabaScript* car = nullptr;
    WheelCollider* wheels[4] = {};
    SceneObject* lights = nullptr;
    SceneObject* headlights = nullptr;
};
}  // namespace tarla::testing
