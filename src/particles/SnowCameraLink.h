#pragma once
// The snow height camera is the snow's component (src/snow), which the flake code does not
// see. What the particle system needs of it comes through these hooks, which the app (seeing
// both) installs before it registers the particle components: the camera on the snow
// camera's object, the floor height texture, and the scene field that names a snow camera.
namespace tarla {
class Camera;
class Texture;
class TerrainCamera;
class ParticleRendererGPU;
template <class T> class Describe;

struct SnowCameraLink {
    Camera* (*cameraOf)(TerrainCamera& snow) = nullptr;
    Texture* (*floorHeightOf)(TerrainCamera& snow) = nullptr;
    void (*describeField)(Describe<ParticleRendererGPU>& d) = nullptr;
};
void setSnowCameraLink(const SnowCameraLink& link);

// Null while no link is installed (or the snow camera has no camera, or no floor yet).
Camera* snowCameraOf(TerrainCamera& snow);
Texture* floorHeightOf(TerrainCamera& snow);
void describeSnowCamField(Describe<ParticleRendererGPU>& d);
}  // namespace tarla
