#pragma once
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"

namespace tarla {
// A camera: its projection, and where it renders. The renderer draws every enabled camera in
// order of depth each frame; world-to-screen conversion works with or without a renderer.
class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;             // lower renders first
    Color backgroundColor{0.45f, 0.62f, 0.85f, 1.0f};
    float aspect = 0.0f;            // 0: that of the screen or target

    static void describe(Describe<Camera>& d) {
        d.field("orthographic", &Camera::orthographic);
        d.field("orthographicSize", &Camera::orthographicSize);
        d.field("fieldOfView", &Camera::fieldOfView);
        d.field("nearClipPlane", &Camera::nearClipPlane);
        d.field("farClipPlane", &Camera::farClipPlane);
        d.field("depth", &Camera::depth);
        d.field("backgroundColor", &Camera::backgroundColor);
        d.field("aspect", &Camera::aspect);
    }

    void created();
    void destroyed();

    // Size in pixels of what it renders into.
    ivec2 pixelSize() const;
    float effectiveAspect() const;
    mat4 projectionMatrix() const;
    // World to camera space (camera looks along its +z, as objects face +z).
    mat4 worldToCameraMatrix() const;
    // x, y in pixels (origin bottom-left), z the distance in front of the camera.
    vec3 WorldToScreenPoint(vec3 world) const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    static const std::vector<Camera*>& all();
};
}  // namespace tarla
