#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "shared/DataResult.h"
#include "platform/gles/CameraPass.h"
#include "platform/gles/ShadowPass.h"
#include "platform/gles/UiPass.h"
#include "platform/seam/FrameHooks.h"
#include "shared/render/CameraRenderer.h"
#include "shared/render/Font.h"

namespace tarla {
class Material;
}

namespace tarla::gles {
class AssetCache;
class Renderer;

// What draws the running scene each frame (the runtime's render hook): the scene's light and
// sky as global shader values, the sun's shadow map (with the effects setting on), every
// enabled camera in order of depth (each followed by the runtime's after-camera moments); at
// present(), after the runtime's GUI pass, the UI panels on the screen. Camera::render() draws one camera
// through it at any time. Make it after the renderer and drop it before.
class SceneRenderer final : public RenderHook, public CameraRenderer {
public:
    // The renderer's own assets: the sky of cameras that clear to the sky when the scene names
    // none, the material of mesh renderers that have none, the UI font and the shader that
    // draws shadow casters. Any may be missing (then there is no sky, no such objects, no
    // text, no shadows).
    struct Defaults {
        const Material* sky = nullptr;
        const Material* fallbackMaterial = nullptr;
        std::unique_ptr<Font> font;
        const Shader* shadowCaster = nullptr;
        // What could not be loaded: what goes without it ("no default sky") and why.
        struct Missing {
            const char* what;
            DataError error;
        };
        std::vector<Missing> missing;
    };
    static constexpr const char* skyMaterialPath = "materials/sky.json";
    static constexpr const char* fallbackMaterialPath = "materials/lit_grey.json";
    static constexpr const char* shadowCasterPath = "shaders/shadow_caster.json";
    static constexpr const char* fontPath = "fonts/DejaVuSans.ttf";
    static constexpr float fontPixelHeight = 64.0f;
    // Loads them from `cache`; each one that fails is listed in `missing`.
    static Defaults loadDefaults(AssetCache& cache);

    SceneRenderer(Renderer& renderer, Defaults defaults);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void render(Scene& scene, const std::function<void(Camera&)>& afterCamera) override;
    void showNote(std::string_view line) override;
    void present() override;
    Checked screenshot(const std::string& path) override;
    void sceneChanged(Scene* scene) override;
    int liveGpuObjects() const override;
    void renderCamera(Camera& camera) override;

    // What the last frame did.
    struct FrameStats {
        int cameras = 0;
        int draws = 0;   // mesh draws over all cameras
        int culled = 0;  // renderers left out as outside a camera's view
        int shadowCasters = 0;  // draws into the shadow map
        int uiQuads = 0;
    };
    const FrameStats& lastFrame() const { return stats_; }

    // Called as each pass of a frame has been issued: "shadows", then each camera by its
    // object's name, "upscale" when the frame was drawn smaller, "ui". Benchmarks finish the
    // GPU's work here to see what each pass costs; the game sets none.
    std::function<void(std::string_view pass)> passEnded;
    const ShadowPass& shadows() const { return shadowPass_; }

private:
    void applyLighting();
    void sortCameras();
    bool camerasCoverScreen() const;
    // Whether the camera draws in this frame (its frameInterval); notes the frame when it does.
    static bool drawsThisFrame(Camera& camera);
    void endPass(std::string_view pass) const {
        if (passEnded) passEnded(pass);
    }

    Renderer& renderer_;
    Defaults defaults_;
    CameraPass cameraPass_;
    UiPass uiPass_;
    ShadowPass shadowPass_;
    std::vector<Camera*> cameras_;
    FrameStats stats_;
    Scene* uiScene_ = nullptr;  // rendered this frame; its UI is drawn at present()
    std::string note_;          // drawn over every presented frame while it is not empty
};
}  // namespace tarla::gles
