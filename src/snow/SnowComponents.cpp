/*
 * Adds the snow component types to the registry handed in, each paired with a name string.
 */
#include "snow/SnowComponents.h"
#include "shared/Describe.h"
#include "snow/DrawWithMouse.h"
#include "snow/MeshPlane.h"
#include "snow/PassSunDir.h"
#include "snow/SnowFarGround.h"
#include "snow/SnowNoise.h"
#include "snow/TerrainCamera.h"
#include "snow/TerrainDeformCollider.h"
#include "snow/WheelTracks.h"

namespace tarla {
void registerSnowComponents(ComponentRegistry& registry) {
    // The type and the string are independent: renaming a class leaves its registered name as it
    // was until the string is changed too.
    registry.add<TerrainCamera>("TerrainCamera");
    registry.add<TerrainDeformCollider>("TerrainDeformCollider");
    registry.add<WheelTracks>("WheelTracks");
    registry.add<DrawWithMouse>("DrawWithMouse");
    registry.add<SnowNoise>("SnowNoise");
    registry.add<PassSunDir>("PassSunDir");
    registry.add<MeshPlane>("MeshPlane");
    registry.add<SnowFarGround>("SnowFarGround");
}
}  // namespace tarla
