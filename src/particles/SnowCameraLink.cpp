/*
 * Passes each snow camera query on through one shared set of function pointers, giving null or
 * doing nothing where a hook is not set.
 */
#include "particles/SnowCameraLink.h"

namespace tarla {
namespace {
SnowCameraLink installed;
}

void setSnowCameraLink(const SnowCameraLink& link) { installed = link; }
Camera* snowCameraOf(TerrainCamera& snow) { return installed.cameraOf ? installed.cameraOf(snow) : nullptr; }
Texture* floorHeightOf(TerrainCamera& snow) { return installed.floorHeightOf ? installed.floorHeightOf(snow) : nullptr; }
void describeSnowCamField(Describe<ParticleRendererGPU>& d) {
    if (installed.describeField) installed.describeField(d);
}
}  // namespace tarla
