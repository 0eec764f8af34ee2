#pragma once
#include <cstdint>
#include "shared/Camera.h"
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/physics/Rigidbody.h"
#include "vehicle/CameraMarkers.h"
#include "vehicle/ChaseMounts.h"

namespace tarla {
enum class CameraMode : std::int32_t { TPS, FPS, WHEEL, ONCAMERA, YANCAMERA, DIGERCAMERA, FIXED };

// The driving camera rig: follows the player's vehicle in one of seven views (chase, hood,
// wheel, front, side, other, fixed) and moves on to the next on a change request (the C key, an
// on-screen button). The camera is the first Camera among the rig's children. A view whose
// mount the vehicle lacks is passed over.
class ChaseCamera : public Component {
public:
    Transform* playerVehicle = nullptr;
    float distance = 6.5f;        // chase view: behind the vehicle
    float height = 2.4f;          // and above it
    float smoothing = 6.0f;       // per second
    float chaseFieldOfView = 55.0f;
    float mountFieldOfView = 60.0f;

    CameraMode cameraMode = CameraMode::TPS;
    int cameraSwitchCount = 0;
    float targetFieldOfView = 55.0f;
    OnCamera* onCam = nullptr;
    YanCamera* yanCam = nullptr;
    DigerCamera* digerCam = nullptr;
    HoodCamera* hoodCam = nullptr;
    WheelCamera* wheelCam = nullptr;
    FixedCamera* fixedCam = nullptr;

    void created();
    void afterUpdate();

    void ChangeCamera();
    void SetPlayerVehicle(Transform* vehicle);
    Camera* rigCamera() const { return camera_; }

    static void describe(Describe<ChaseCamera>& d) {
        d.field("playerVehicle", &ChaseCamera::playerVehicle).required();
        d.field("distance", &ChaseCamera::distance);
        d.field("height", &ChaseCamera::height);
        d.field("smoothing", &ChaseCamera::smoothing);
        d.field("chaseFieldOfView", &ChaseCamera::chaseFieldOfView);
        d.field("mountFieldOfView", &ChaseCamera::mountFieldOfView);
        d.op("ChangeCamera", &ChaseCamera::ChangeCamera);
    }

private:
    void lookUpMounts();
    void TPS();
    void FIXED();
    void ONCAMERA();
    void YANCAMERA();
    void DIGERCAMERA();
    void mountOn(Transform& marker);
    void leaveMount();
    void lookAt(vec3 point);
    void skipMissingMount();
    void movePostAhead();
    vec3 flatForward() const;

    Camera* camera_ = nullptr;
    Rigidbody* vehicleBody_ = nullptr;
    CameraMode lastMode_ = CameraMode::TPS;
    int postSide_ = 0;
    bool snap_ = true;  // the first chase step after a lookup goes straight to its place
};
}  // namespace tarla
