#pragma once
#include <array>
#include <string>
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Shader.h"

namespace tarla {
class CommandList;
class CameraRenderer;

// What a camera clears its target to before drawing.
enum class CameraClearFlags : int {
    Skybox,      // the scene's sky (a Skybox component's, else the default sky)
    SolidColor,  // backgroundColor
    Depth,       // depth only: draws over what is there
    Nothing,
};

// Points in a camera's render where attached command lists run, in this order.
enum class CameraEvent : int {
    BeforeForwardOpaque,  // after clearing and the sky
    AfterForwardOpaque,
    BeforeImageEffects,  // after every object, transparent ones too
    AfterEverything,
};
inline constexpr int cameraEventCount = 4;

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
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // Where it renders; null is the screen. Not owned: it must outlive the camera's use of it.
    RenderTexture* targetTexture = nullptr;
    // Drawing every object through another shader, chosen by tag (see SetReplacementShader).
    Shader* replacementShader = nullptr;
    std::string replacementTag;
    // Whether the sun's shadows fall in what it draws; a small overview (the minimap) looks the
    // same without them and is cheaper to draw.
    bool shadows = true;

    static void describe(Describe<Camera>& d) {
        d.field("orthographic", &Camera::orthographic);
        d.field("orthographicSize", &Camera::orthographicSize);
        d.field("fieldOfView", &Camera::fieldOfView);
        d.field("nearClipPlane", &Camera::nearClipPlane);
        d.field("farClipPlane", &Camera::farClipPlane);
        d.field("depth", &Camera::depth);
        d.field("backgroundColor", &Camera::backgroundColor);
        d.field("aspect", &Camera::aspect);
        d.field("clearFlags", &Camera::clearFlags, {"skybox", "color", "depth", "nothing"});
        d.field("targetTexture", &Camera::targetTexture);
        d.field("replacementShader", &Camera::replacementShader);
        d.field("replacementTag", &Camera::replacementTag);
        d.field("shadows", &Camera::shadows);
    }

    void created();
    void destroyed();

    // Size in pixels of what it renders into: its target texture, else the screen.
    ivec2 pixelSize() const;
    float effectiveAspect() const;
    mat4 projectionMatrix() const;
    // World to camera space (camera looks along its +z, as objects face +z).
    mat4 worldToCameraMatrix() const;
    // x, y in pixels (origin bottom-left), z the distance in front of the camera.
    vec3 WorldToScreenPoint(vec3 world) const;

    // Objects whose shader has the tag `tag` are drawn with the replacement shader's pass that
    // has the same value for it; others are not drawn. An empty tag draws every object with the
    // replacement's first pass. The object's material still gives the values.
    void SetReplacementShader(Shader* shader, std::string tag);
    void ResetReplacementShader();

    // Command lists run at that point of every render of this camera (the frame's and
    // Render()'s), in the order added. Not owned; remove a list before destroying it.
    void AddCommandBuffer(CameraEvent event, CommandList* list);
    void RemoveCommandBuffer(CameraEvent event, CommandList* list);
    void RemoveCommandBuffers(CameraEvent event);
    void RemoveAllCommandBuffers();
    const std::vector<CommandList*>& commandBuffers(CameraEvent event) const {
        return commandBuffers_[static_cast<size_t>(event)];
    }

    // Renders this camera now, enabled or not, into its target (the renderer's after-camera
    // moments do not run). Nothing happens without a renderer.
    void Render();

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    static const std::vector<Camera*>& all();
    // The camera rendering now (while its after-render and render-object moments run), or null.
    static Camera* current();
    static void setCurrent(Camera* camera);
    // The renderer behind Render(); set by the renderer while it exists.
    static void setRenderer(CameraRenderer* renderer);

private:
    std::array<std::vector<CommandList*>, cameraEventCount> commandBuffers_;
};
}  // namespace tarla
