#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/render/PixelRect.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Shader.h"

namespace tarla {
class CommandList;
class CameraRenderer;

// What a camera clears its target to before drawing.
enum class CameraClear : int {
    Sky,        // the scene's sky (a Skybox component's, else the default sky)
    Color,      // backgroundColor
    DepthOnly,  // draws over what is there
    Keep,       // nothing cleared
};

// Points in a camera's render where attached command lists run, in this order.
enum class CameraStage : int {
    BeforeOpaque,  // after clearing and the sky
    AfterOpaque,
    BeforeEffects,  // after every object, transparent ones too
    AfterAll,
};
inline constexpr int cameraStageCount = 4;

// A camera: its projection, and where it renders. The renderer draws every enabled camera in
// order of depth each frame; world-to-screen conversion works with or without a renderer.
class Camera : public Component {
public:
    bool orthographic = false;
    float halfHeight = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    float depth = 0.0f;             // lower renders first
    Color backgroundColor{0.45f, 0.62f, 0.85f, 1.0f};
    float aspect = 0.0f;            // 0: that of the screen or target
    CameraClear clearMode = CameraClear::Sky;
    // Where it renders; null is the screen. Not owned: it must outlive the camera's use of it.
    RenderTexture* targetTexture = nullptr;
    // Drawing every object through another shader, chosen by tag (see setReplacement).
    Shader* replacementShader = nullptr;
    std::string replacementTag;
    // Whether the sun's shadows fall in what it draws; a small overview (the minimap) looks the
    // same without them and is cheaper to draw.
    bool shadows = true;
    // A camera with a target texture may draw only in one frame of every `frameInterval`; its
    // target keeps the last picture in between (a slow overview such as the minimap). Cameras
    // that draw to the screen draw every frame.
    int frameInterval = 1;
    // The frame number this camera last drew in through the renderer (-1: not yet).
    int lastDrawnFrame = -1;
    // While set, its renders clear and draw only this rectangle of the target (set by code).
    std::optional<PixelRect> scissor;

    static void describe(Describe<Camera>& d) {
        d.field("orthographic", &Camera::orthographic);
        d.field("halfHeight", &Camera::halfHeight).above(0);
        d.field("fieldOfView", &Camera::fieldOfView).above(0, 179);
        d.field("nearPlane", &Camera::nearPlane).above(0);
        d.field("farPlane", &Camera::farPlane).above(0);
        d.field("depth", &Camera::depth);
        d.field("backgroundColor", &Camera::backgroundColor);
        d.field("aspect", &Camera::aspect).atLeast(0);
        d.field("clearMode", &Camera::clearMode, {"skybox", "color", "depth", "nothing"});
        d.field("targetTexture", &Camera::targetTexture);
        d.field("replacementShader", &Camera::replacementShader);
        d.field("replacementTag", &Camera::replacementTag);
        d.field("shadows", &Camera::shadows);
        d.field("frameInterval", &Camera::frameInterval).atLeast(1);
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
    vec3 worldToScreen(vec3 world) const;

    // Objects whose shader has the tag `tag` are drawn with the replacement shader's pass that
    // has the same value for it; others are not drawn. An empty tag draws every object with the
    // replacement's first pass. The object's material still gives the values.
    void setReplacement(Shader* shader, std::string tag);
    void clearReplacement();

    // Command lists run at that point of every render of this camera (the frame's and
    // render()'s), in the order added. Not owned; remove a list before destroying it.
    void attachCommandList(CameraStage event, CommandList* list);
    void detachCommandList(CameraStage event, CommandList* list);
    void detachCommandLists(CameraStage event);
    void detachAllCommandLists();
    const std::vector<CommandList*>& commandLists(CameraStage event) const {
        return commandLists_[static_cast<size_t>(event)];
    }

    // Renders this camera now, enabled or not, into its target (the renderer's after-camera
    // moments do not run). Nothing happens without a renderer.
    void render();

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* primary();
    // The same among these cameras (a scene's own list).
    static Camera* primary(const std::vector<Camera*>& cameras);
    static const std::vector<Camera*>& all();
    // The camera rendering now (while its after-render and render-object moments run), or null.
    static Camera* rendering();
    static void setRendering(Camera* camera);
    // The renderer behind render(); set by the renderer while it exists.
    static void setRenderer(CameraRenderer* renderer);

private:
    std::array<std::vector<CommandList*>, cameraStageCount> commandLists_;
};
}  // namespace tarla
