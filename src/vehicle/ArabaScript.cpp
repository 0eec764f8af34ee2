/*
 * Reads the driver's input in update() and applies it to the front wheels in physicsStep(), with
 * horizontal and vertical carrying it from one to the other. Both return early until
 * arabaCalisiyorMu is set, which ArabayiCalistir() does after a wait and ArabayiDurdur() undoes
 * near standstill. created() has to run first, because it looks up the body, transform and sound
 * source the rest works on.
 */
#include "vehicle/ArabaScript.h"
#include <algorithm>
#include "shared/Input.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"

namespace tarla {
namespace {
constexpr float startWaitSeconds = 2.0f;
constexpr float frontWheelDamping = 10.0f;
constexpr float stopBelowSpeed = 0.25f;
}  // namespace

void ArabaScript::created() {
    r = sceneObject().findComponent<Rigidbody>();
    ses = sceneObject().findComponent<AudioSource>();
    tr = &transform();
    // The marker is in the world; the body takes its centre of mass in its own frame.
    r->centerOfMass = tr->toLocalPoint(agirlikMerkezi->position()) * tr->worldScale();
    solOnTeker->spinDamping = frontWheelDamping;
    sagOnTeker->spinDamping = frontWheelDamping;
}

void ArabaScript::update() {
    if (!arabaCalisiyorMu) {
        // The engine sound fades out after a stop, taking one second from full volume.
        if (ses->volume > 0.0f) ses->volume = std::max(0.0f, ses->volume - Time::frameTime());
        return;
    }
    horizontal = DireksiyonInput != 0.0f ? DireksiyonInput : Input::axis("Horizontal");
    vertical = GazFrenInput != 0.0f ? GazFrenInput : Input::rawAxis("Vertical");
    const float speed = glm::length(r->velocity);
    arkaIsiklar->setActive(speed <= 0.5f || vertical < 0.0f);
    // Half of top speed gives 0.5 + 0.1 = 0.6; the cap of 0.9 is reached at 80% of top speed.
    ses->pitch = std::clamp(speed / maksimumHiz + 0.1f, 0.1f, 0.9f);
    if (ses->volume < 1.0f) ses->volume = std::min(1.0f, ses->volume + Time::frameTime());
}

void ArabaScript::physicsStep() {
    if (!arabaCalisiyorMu) return;
    const vec3 v = r->velocity;
    const float speed = glm::length(v);
    const bool forwards = glm::dot(v, tr->forward()) >= 0.0f;

    float motor = motorGucu;
    float brake = 0.0f;
    // Pulling back while rolling forwards brakes as well as reversing the torque. At a speed of
    // 0.1 or less, or when already rolling backwards, the brake lets go so that the vehicle can
    // reverse.
    if (vertical < 0.0f) {
        motor = -motorGucu;
        brake = speed > 0.1f && forwards ? frenGucu : 0.0f;
    } else if (vertical == 0.0f) {
        brake = frenGucu * 0.01f;
    } else {
        brake = speed > 0.1f && !forwards ? frenGucu : 0.0f;
    }
    for (WheelCollider* w : {solOnTeker, sagOnTeker}) {
        w->motorTorque = motor;
        w->brakeTorque = brake;
    }

    if (speed > maksimumHiz) {
        const vec3 direction = speed > 0.00001f ? v / speed : vec3(0.0f);
        r->velocity = direction * maksimumHiz;
    }

    // The cap of 0.8 keeps a fifth of the steering at high speed: with a maximum of 30 degrees,
    // full input gives 15 at half of top speed and 6 from 80% upwards.
    const float ratio = std::clamp(speed / maksimumHiz, 0.0f, 0.8f);
    const float angle = horizontal * maksimumTekerAcisi * (1.0f - ratio);
    solOnTeker->steerAngle = angle;
    sagOnTeker->steerAngle = angle;

    // The two lists pair up by index, so tekerMeshler needs an entry for each collider, in the
    // same order.
    for (size_t i = 0; i < tekerColliderlar.size(); ++i) {
        vec3 position;
        quat rotation;
        tekerColliderlar[i]->worldPose(position, rotation);
        tekerMeshler[i]->setPosition(position);
        tekerMeshler[i]->setRotation(rotation);
    }
}

Routine ArabaScript::ArabayiCalistir() {
    if (kontakCevrildi) co_return;
    // Set before the wait, so a second call during the start sequence ends at once.
    kontakCevrildi = true;
    AudioSource::playOneShotAt(arabaCalismaSesi, tr->position());
    co_await WaitGameTime{startWaitSeconds};
    arabaCalisiyorMu = true;
    if (farlarAcikMi) far->setActive(true);
}

void ArabaScript::ArabayiDurdur() {
    if (!arabaCalisiyorMu || glm::length(r->velocity) >= stopBelowSpeed) return;
    arabaCalisiyorMu = false;
    // Without this the next ArabayiCalistir() would return at its first check.
    kontakCevrildi = false;
    arkaIsiklar->setActive(false);
    far->setActive(false);
}

// Keeps the position along z, but puts the vehicle upright at x = 0; clearing both velocities
// stops it carrying its old motion on from there.
void ArabaScript::ResetPosition() {
    const float z = tr->position().z;
    r->teleport(vec3(0.0f, 0.5f, z), quat(1.0f, 0.0f, 0.0f, 0.0f));
    r->velocity = vec3(0.0f);
    r->angularVelocity = vec3(0.0f);
}

void ArabaScript::FarlariAc(bool acilsinMi) {
    // Remembered with the engine off too, so the next start can apply it.
    farlarAcikMi = acilsinMi;
    if (arabaCalisiyorMu) far->setActive(acilsinMi);
}

void ArabaScript::describe(Describe<ArabaScript>& d) {
    d.field("motorGucu", &ArabaScript::motorGucu);
    d.field("frenGucu", &ArabaScript::frenGucu);
    d.field("maksimumHiz", &ArabaScript::maksimumHiz);
    d.field("maksimumTekerAcisi", &ArabaScript::maksimumTekerAcisi);
    d.field("arabaCalismaSesi", &ArabaScript::arabaCalismaSesi).required();
    d.field("agirlikMerkezi", &ArabaScript::agirlikMerkezi).required();
    d.field("solOnTeker", &ArabaScript::solOnTeker).required();
    d.field("sagOnTeker", &ArabaScript::sagOnTeker).required();
    d.field("solOnTekerMesh", &ArabaScript::solOnTekerMesh);
    d.field("sagOnTekerMesh", &ArabaScript::sagOnTekerMesh);
    d.field("tekerColliderlar", &ArabaScript::tekerColliderlar).required();
    d.field("tekerMeshler", &ArabaScript::tekerMeshler).required();
    d.field("arkaIsiklar", &ArabaScript::arkaIsiklar).required();
    d.field("far", &ArabaScript::far).required();
    d.op("ArabayiCalistir", &ArabaScript::ArabayiCalistir);
    d.op("ArabayiDurdur", &ArabaScript::ArabayiDurdur);
    d.op("ResetPosition", &ArabaScript::ResetPosition);
    d.op("FarlariAc", &ArabaScript::FarlariAc);
}
}  // namespace tarla
