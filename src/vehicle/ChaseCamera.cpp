#include "vehicle/ChaseCamera.h"
#include <cmath>
#include "shared/Input.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"
#include "shared/physics/Collider.h"
#include "shared/physics/Physics.h"
#include "shared/physics/Rigidbody.h"

namespace tarla {
namespace {
constexpr int lastView = 6;
constexpr float keepOffGround = 0.4f;
constexpr float keepOffWalls = 0.3f;
// The fixed view's roadside post: ahead of the vehicle and off to its side; once the vehicle is
// this far past it (or the post is this far away) it moves on ahead again.
constexpr float postAhead = 16.0f;
constexpr float postAside = 5.5f;
constexpr float postHigh = 2.5f;
constexpr float postPassed = 6.0f;
constexpr float postTooFar = 35.0f;

// What the chase view keeps clear of between the vehicle and its spot: anything solid of the
// world (walls, banks, fences' camera walls) and the obstacles, which are trigger volumes tagged
// "kaza"; other triggers (finish gates, markers, loading yards) are looked through.
bool blockingRay(vec3 from, vec3 dir, float reach, LayerMask mask, RayHit& hit) {
    float travelled = 0.0f;
    for (int tries = 0; tries < 8 && travelled < reach; ++tries) {
        if (!Physics::castRay(from + dir * travelled, dir, reach - travelled, mask, hit, TriggerQuery::Collide))
            return false;
        const Collider* c = hit.collider;
        if (!c || !c->triggerVolume || c->sceneObject().tag == "kaza") {
            hit.distance += travelled;
            return true;
        }
        travelled += hit.distance + 0.05f;
    }
    return false;
}

// The first component of type T on the object or below it, looking at active objects only.
template <class T> T* findActive(SceneObject& o) {
    if (!o.activeFlag()) return nullptr;
    if (T* t = o.findComponent<T>()) return t;
    for (SceneObject* child : o.children())
        if (T* t = findActive<T>(*child)) return t;
    return nullptr;
}
}  // namespace

void ChaseCamera::created() {
    for (SceneObject* child : sceneObject().children())
        if ((camera_ = child->findInChildren<Camera>())) break;
    if (playerVehicle) SetPlayerVehicle(playerVehicle);
}

void ChaseCamera::SetPlayerVehicle(Transform* vehicle) {
    playerVehicle = vehicle;
    lookUpMounts();
}

void ChaseCamera::lookUpMounts() {
    SceneObject& v = playerVehicle->sceneObject();
    vehicleBody_ = v.findComponent<Rigidbody>();
    hoodCam = findActive<HoodCamera>(v);
    wheelCam = findActive<WheelCamera>(v);
    onCam = findActive<OnCamera>(v);
    yanCam = findActive<YanCamera>(v);
    digerCam = findActive<DigerCamera>(v);
    fixedCam = nullptr;
    for (auto& o : sceneObject().scene().objects())
        if (auto* f = o->findComponent<FixedCamera>(); f && o->activeWithParents()) {
            fixedCam = f;
            break;
        }
    transform().setPosition(playerVehicle->position());
    transform().setRotation(playerVehicle->rotation() * quatFromEulerDegrees(vec3(10.0f, 0.0f, 0.0f)));
    snap_ = true;
}

void ChaseCamera::ChangeCamera() {
    if (++cameraSwitchCount > lastView) cameraSwitchCount = 0;
    if (fixedCam) fixedCam->StopTracking();
}

void ChaseCamera::skipMissingMount() {
    ++cameraSwitchCount;
    ChangeCamera();
}

void ChaseCamera::afterUpdate() {
    if (!playerVehicle) return;
    if (!vehicleBody_) lookUpMounts();
    if (!vehicleBody_ || !playerVehicle->sceneObject().activeWithParents()) return;
    if (Input::keyPressed(Key::C)) ChangeCamera();
    // A frozen vehicle is a finished or crashed drive: the panel over it shows the car from the
    // chase view, whatever view the drive ended in.
    if (vehicleBody_->kinematic) cameraSwitchCount = 0;
    if (cameraSwitchCount >= 0 && cameraSwitchCount <= lastView) cameraMode = CameraMode(cameraSwitchCount);

    switch (cameraMode) {
        case CameraMode::TPS: TPS(); break;
        case CameraMode::FPS:
            if (hoodCam) mountOn(hoodCam->transform());
            else skipMissingMount();
            break;
        case CameraMode::WHEEL:
            if (wheelCam) mountOn(wheelCam->transform());
            else skipMissingMount();
            break;
        case CameraMode::ONCAMERA:
            if (onCam) ONCAMERA();
            else skipMissingMount();
            break;
        case CameraMode::YANCAMERA:
            if (yanCam) YANCAMERA();
            else skipMissingMount();
            break;
        case CameraMode::DIGERCAMERA:
            if (digerCam) DIGERCAMERA();
            else skipMissingMount();
            break;
        case CameraMode::FIXED:
            if (fixedCam) FIXED();
            else skipMissingMount();
            break;
    }
    lastMode_ = cameraMode;
    if (camera_) camera_->fieldOfView = targetFieldOfView;
}

void ChaseCamera::ONCAMERA() { mountOn(onCam->transform()); }
void ChaseCamera::YANCAMERA() { mountOn(yanCam->transform()); }
void ChaseCamera::DIGERCAMERA() { mountOn(digerCam->transform()); }

void ChaseCamera::mountOn(Transform& marker) {
    sceneObject().setParent(&marker.sceneObject());
    transform().localPosition = vec3(0.0f);
    transform().localRotation = quat(1.0f, 0.0f, 0.0f, 0.0f);
    transform().setPosition(marker.position());
    transform().setRotation(marker.rotation());
    if (camera_) {
        camera_->transform().localPosition = vec3(0.0f);
        camera_->transform().localRotation = quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    targetFieldOfView = mountFieldOfView;
}

void ChaseCamera::leaveMount() {
    if (!sceneObject().parent()) return;
    const vec3 p = transform().position();
    const quat r = transform().rotation();
    sceneObject().setParent(nullptr);
    transform().setPosition(p);
    transform().setRotation(r);
}

void ChaseCamera::lookAt(vec3 point) {
    const vec3 d = point - transform().position();
    if (glm::length(d) < 1e-4f) return;
    const vec3 f = glm::normalize(d);
    const float yaw = std::atan2(f.x, f.z);
    const float pitch = -std::asin(glm::clamp(f.y, -1.0f, 1.0f));
    transform().setEulerAngles(glm::degrees(vec3(pitch, yaw, 0.0f)));
}

vec3 ChaseCamera::flatForward() const {
    vec3 f = playerVehicle->forward();
    f.y = 0.0f;
    return glm::length(f) > 1e-4f ? glm::normalize(f) : vec3(0, 0, 1);
}

void ChaseCamera::movePostAhead() {
    const vec3 ahead = flatForward();
    const vec3 side(ahead.z, 0.0f, -ahead.x);
    ++postSide_;
    vec3 p = playerVehicle->position() + ahead * postAhead + side * (postSide_ % 2 ? postAside : -postAside);
    RayHit hit;
    const LayerMask ground = ~Physics::maskOf({"Vehicle", "Trigger", "CameraWall"});
    p.y = Physics::castRay(p + vec3(0, 50.0f, 0), vec3(0, -1, 0), 100.0f, ground, hit) ? hit.point.y + postHigh
                                                                                        : playerVehicle->position().y + postHigh;
    fixedCam->transform().setPosition(p);
}

void ChaseCamera::TPS() {
    if (lastMode_ != CameraMode::TPS) leaveMount();
    const vec3 vehicle = playerVehicle->position();
    vec3 back = -playerVehicle->forward();
    back.y = 0.0f;
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : vec3(0, 0, -1);
    const vec3 focus = vehicle + vec3(0, 1.0f, 0);
    vec3 wanted = vehicle + back * distance + vec3(0, height, 0);

    const LayerMask world = ~Physics::maskOf({"Vehicle", "Trigger"});
    const LayerMask ground = ~Physics::maskOf({"Vehicle", "Trigger", "CameraWall"});
    // Never behind a wall, a bank or an obstacle: stop short of what lies between the vehicle
    // and the spot.
    RayHit hit;
    const vec3 toWanted = wanted - focus;
    const float reach = glm::length(toWanted);
    if (reach > 1e-3f && blockingRay(focus, toWanted / reach, reach, world, hit))
        wanted = focus + (toWanted / reach) * std::max(0.0f, hit.distance - keepOffWalls);

    const float t = snap_ ? 1.0f : 1.0f - std::exp(-smoothing * Time::frameTime());
    snap_ = false;
    vec3 p = glm::mix(transform().position(), wanted, t);
    // Never inside the ground.
    if (Physics::castRay(p + vec3(0, 50.0f, 0), vec3(0, -1, 0), 100.0f, ground, hit))
        p.y = std::max(p.y, hit.point.y + keepOffGround);
    // Never inside the vehicle: keep at least the length of the vehicle from its centre.
    const vec3 away = p - focus;
    if (glm::length(away) < distance * 0.5f) {
        p = focus + (glm::length(away) > 1e-4f ? glm::normalize(away) : back) * distance * 0.5f;
        // Pushed out through an obstacle right behind the vehicle: look down from above it instead.
        const vec3 toP = p - focus;
        if (blockingRay(focus, glm::normalize(toP), glm::length(toP), world, hit))
            p = focus + glm::normalize(back * 0.35f + vec3(0, 1, 0)) * distance * 0.5f;
    }
    transform().setPosition(p);
    lookAt(focus + playerVehicle->forward() * 2.0f);
    targetFieldOfView = chaseFieldOfView;
}

void ChaseCamera::FIXED() {
    if (lastMode_ != CameraMode::FIXED) {
        leaveMount();
        fixedCam->tracking = playerVehicle;
        movePostAhead();
    }
    // A roadside camera: the vehicle drives towards the post and past it, then the post moves on.
    const vec3 toPost = fixedCam->transform().position() - playerVehicle->position();
    if (glm::dot(toPost, flatForward()) < -postPassed || glm::length(toPost) > postTooFar) movePostAhead();
    transform().setPosition(fixedCam->transform().position());
    lookAt(playerVehicle->position() + vec3(0, 1.0f, 0));
    targetFieldOfView = chaseFieldOfView;
}
}  // namespace tarla
