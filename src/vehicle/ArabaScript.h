#pragma once
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/Routine.h"
#include "shared/audio/AudioClip.h"
#include "shared/audio/AudioSource.h"
#include "shared/physics/Rigidbody.h"
#include "shared/physics/WheelCollider.h"

namespace tarla {
// The vehicle: steering and throttle/brake input become torque and steering on the front wheels;
// top speed, wheel meshes, tail lights and headlights, and an engine sound whose pitch follows
// the speed. Nothing moves until the engine has been started by its start sequence.
class ArabaScript : public Component {
public:
    float motorGucu = 0.0f;
    float frenGucu = 0.0f;
    float maksimumHiz = 0.0f;
    float maksimumTekerAcisi = 0.0f;
    AudioClip* arabaCalismaSesi = nullptr;
    Transform* agirlikMerkezi = nullptr;
    WheelCollider* solOnTeker = nullptr;
    WheelCollider* sagOnTeker = nullptr;
    Transform* solOnTekerMesh = nullptr;
    Transform* sagOnTekerMesh = nullptr;
    std::vector<WheelCollider*> tekerColliderlar;
    std::vector<Transform*> tekerMeshler;
    SceneObject* arkaIsiklar = nullptr;
    SceneObject* far = nullptr;
    // Written by on-screen input widgets; non-zero replaces the axis.
    float DireksiyonInput = 0.0f;
    float GazFrenInput = 0.0f;

    void created();
    void update();
    void physicsStep();

    Routine ArabayiCalistir();
    void ArabayiDurdur();
    void ResetPosition();
    void FarlariAc(bool acilsinMi);
    bool ArabaCalisiyorMu() const { return arabaCalisiyorMu; }
    // For the HUD: the ignition is turned (the engine is starting or runs), and the steering and
    // throttle inputs taken in the last frame, whatever gave them (widget, keys, gamepad, tilt).
    bool kontakCevrildiMi() const { return kontakCevrildi; }
    float steeringInput() const { return horizontal; }
    float throttleInput() const { return vertical; }

    static void describe(Describe<ArabaScript>& d);

private:
    Rigidbody* r = nullptr;
    Transform* tr = nullptr;
    AudioSource* ses = nullptr;
    bool arabaCalisiyorMu = false;
    bool kontakCevrildi = false;
    bool farlarAcikMi = false;
    float horizontal = 0.0f;
    float vertical = 0.0f;
};
}  // namespace tarla
