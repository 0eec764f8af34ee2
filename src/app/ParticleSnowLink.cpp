/*
 * Fills a SnowCameraLink with three lambdas and hands it to setSnowCameraLink: one finds the
 * Camera on the snow camera's scene object, one fetches its floor height texture, one describes
 * the snowCam field.
 */
#include "app/ParticleSnowLink.h"
#include "particles/ParticleRendererGPU.h"
#include "particles/SnowCameraLink.h"
#include "shared/Camera.h"
#include "shared/SceneObject.h"
#include "snow/TerrainCamera.h"

namespace tarla {
void linkParticlesToSnow() {
    SnowCameraLink link;
    link.cameraOf = [](TerrainCamera& snow) -> Camera* { return snow.sceneObject().findComponent<Camera>(); };
    link.floorHeightOf = [](TerrainCamera& snow) -> Texture* { return snow.GetFloorHeight(); };
    link.describeField = [](Describe<ParticleRendererGPU>& d) { d.field("snowCam", &ParticleRendererGPU::snowCam); };
    setSnowCameraLink(link);
}
}  // namespace tarla
