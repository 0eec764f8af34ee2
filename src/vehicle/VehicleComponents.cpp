/*
 * Ties the vehicle component classes to the name strings under which the registry knows them.
 * registerVehicleComponents makes one add call per class and keeps nothing itself, so the result
 * lives in the registry the caller passes in. The component headers are included for those calls,
 * while the function's own header only forward-declares ComponentRegistry.
 */
#include "vehicle/VehicleComponents.h"
#include "shared/Describe.h"
#include "vehicle/ArabaScript.h"
#include "vehicle/CameraMarkers.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/ChaseMounts.h"
#include "vehicle/ControlSchemes.h"
#include "vehicle/DrivingReadout.h"
#include "vehicle/FollowCamera.h"
#include "vehicle/GUIManager.h"
#include "vehicle/HeadlightSwitch.h"
#include "vehicle/miniCameraScript.h"
#include "vehicle/PedalButton.h"
#include "vehicle/SteerButton.h"
#include "vehicle/TiltSteering.h"
#include "vehicle/WheelToVehicle.h"
#include "vehicle/Player.h"
#include "vehicle/Player1.h"
#include "vehicle/getvalue.h"
#include "vehicle/steeringwhellon.h"
#include "vehicle/tekerdonus.h"

namespace tarla {
// Every string spells its class name exactly, odd spellings such as steeringwhellon included. The
// compiler does not tie the two together: renaming a class leaves its string as it was, so change
// both on purpose or neither.
void registerVehicleComponents(ComponentRegistry& registry) {
    registry.add<ArabaScript>("ArabaScript");
    registry.add<steeringwhellon>("steeringwhellon");
    registry.add<tekerdonus>("tekerdonus");
    registry.add<getvalue>("getvalue");
    registry.add<Player>("Player");
    registry.add<Player1>("Player1");
    registry.add<OnCamera>("OnCamera");
    registry.add<YanCamera>("YanCamera");
    registry.add<DigerCamera>("DigerCamera");
    registry.add<PedalButton>("PedalButton");
    registry.add<SteerButton>("SteerButton");
    registry.add<TiltSteering>("TiltSteering");
    registry.add<ControlSchemes>("ControlSchemes");
    registry.add<WheelToVehicle>("WheelToVehicle");
    registry.add<FollowCamera>("FollowCamera");
    registry.add<ChaseCamera>("ChaseCamera");
    registry.add<GUIManager>("GUIManager");
    registry.add<HeadlightSwitch>("HeadlightSwitch");
    registry.add<miniCameraScript>("miniCameraScript");
    registry.add<HoodCamera>("HoodCamera");
    registry.add<WheelCamera>("WheelCamera");
    registry.add<FixedCamera>("FixedCamera");
    registry.add<DrivingReadout>("DrivingReadout");
}
}  // namespace tarla
