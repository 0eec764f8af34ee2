#include "particles/SnowCameraLink.h"

namespace tarla {
// Stand-in until the snow height camera is in the tree.
Camera* snowCameraOf(TerrainCamera&) { return nullptr; }
Texture* floorHeightOf(TerrainCamera&) { return nullptr; }
}  // namespace tarla
