#pragma once

namespace tarla {
class Camera;

// What draws one camera when game code asks for it (Camera::Render). The renderer implements it
// and hands itself to Camera::setRenderer while it exists.
class CameraRenderer {
public:
    virtual ~CameraRenderer() = default;
    virtual void renderCamera(Camera& camera) = 0;
};
}  // namespace tarla
