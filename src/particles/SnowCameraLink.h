#pragma once
// What the particle system needs of the snow height camera: the camera on its object, and the
// floor height texture it renders on its first frame.
namespace tarla {
class Camera;
class Texture;
class TerrainCamera;
Camera* snowCameraOf(TerrainCamera& snow);
Texture* floorHeightOf(TerrainCamera& snow);
}  // namespace tarla
