#include "platform/gles/SceneRenderer.h"
#include <algorithm>
#include "platform/gles/AssetCache.h"
#include "platform/gles/FontLoader.h"
#include "platform/gles/Renderer.h"
#include "shared/Camera.h"
#include "shared/SceneObject.h"
#include "shared/Screen.h"
#include "shared/Settings.h"
#include "shared/Time.h"
#include "shared/render/Draw.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Light.h"
#include "shared/render/Lighting.h"
#include "shared/render/Skybox.h"
#include "shared/render/SpotLight.h"

namespace tarla::gles {
SceneRenderer::Defaults SceneRenderer::loadDefaults(AssetCache& cache) {
    Defaults d;
    auto take = [&](auto loaded, auto& into, const char* without) {
        if (loaded) into = std::move(loaded).value();
        else d.missing.push_back({without, loaded.error()});
    };
    take(cache.material(skyMaterialPath), d.sky, "no default sky");
    take(cache.material(fallbackMaterialPath), d.fallbackMaterial, "no default material");
    take(loadFont(cache, fontPath, fontPixelHeight), d.font, "no UI font");
    take(cache.shader(shadowCasterPath), d.shadowCaster, "no shadows");
    return d;
}

SceneRenderer::SceneRenderer(Renderer& renderer, Defaults defaults)
    : renderer_(renderer),
      defaults_(std::move(defaults)),
      cameraPass_(defaults_.fallbackMaterial, defaults_.sky),
      shadowPass_(renderer.device(), defaults_.shadowCaster, defaults_.fallbackMaterial) {
    Camera::setRenderer(this);
}

SceneRenderer::~SceneRenderer() { Camera::setRenderer(nullptr); }

void SceneRenderer::applyLighting() {
    Lighting lighting;
    if (const Light* sun = Light::sun()) sun->applyTo(lighting);
    if (const Skybox* sky = Skybox::current()) sky->applyTo(lighting);
    if (const SpotLight* spot = SpotLight::current()) spot->applyTo(lighting);
    lighting.apply();
}

void SceneRenderer::sortCameras() {
    cameras_.clear();
    for (Camera* c : Camera::all())
        if (c->isLive()) cameras_.push_back(c);
    // By depth, equal depths in creation order (insertion sort: a few cameras, no buffer).
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j) std::swap(cameras_[j - 1], cameras_[j]);
}

bool SceneRenderer::camerasCoverScreen() const {
    for (const Camera* c : cameras_)
        if (!c->targetTexture &&
            (c->clearMode == CameraClear::Sky || c->clearMode == CameraClear::Color))
            return true;
    return false;
}

void SceneRenderer::render(Scene& scene, const std::function<void(Camera&)>& afterCamera) {
    renderer_.beginFrame(Time::gameTime());
    applyLighting();
    sortCameras();
    // One shadow map around the main camera's view serves every camera of the frame.
    if (Settings::get().effects) shadowPass_.render(Light::sun(), Camera::primary());
    else shadowPass_.renderNone();
    endPass("shadows");
    // What no camera paints over is black, not the last frame.
    if (!camerasCoverScreen()) Draw::clear(true, true, vec4(0.0f, 0.0f, 0.0f, 1.0f));
    stats_ = FrameStats{};
    stats_.shadowCasters = shadowPass_.casters();
    // The graphics setting: the cameras that draw to the screen draw into a smaller target,
    // stretched onto the screen afterwards (the UI stays sharp).
    const float scale = std::clamp(Settings::get().resolutionScale, 0.25f, 1.0f);
    const ivec2 screen = renderer_.screenSize();
    RenderTexture* lowRes = nullptr;
    if (scale < 0.999f && screen.x > 0 && screen.y > 0)
        lowRes = RenderTexture::takeTemporary(std::max(1, int(float(screen.x) * scale)),
                                             std::max(1, int(float(screen.y) * scale)), 16, TextureFormat::RGBA8);
    for (Camera* camera : cameras_) {
        if (!drawsThisFrame(*camera)) continue;
        const bool toScreen = lowRes && !camera->targetTexture;
        if (toScreen) camera->targetTexture = lowRes;
        const bool sunShadows = renderer_.device().sunShadows();
        renderer_.device().setSunShadows(sunShadows && camera->shadows);
        cameraPass_.render(*camera);
        renderer_.device().setSunShadows(sunShadows);
        if (toScreen) camera->targetTexture = nullptr;
        stats_.cameras += 1;
        stats_.draws += cameraPass_.drawn();
        stats_.culled += cameraPass_.culled();
        // The after-camera moments draw into what the camera drew, through its view.
        RenderTexture* previousTarget = Draw::target();
        const View previousView = render::gpu().view();
        Draw::setTarget(toScreen ? lowRes : camera->targetTexture);
        Draw::setView(CameraPass::viewOf(*camera));
        Camera::setRendering(camera);
        afterCamera(*camera);
        Camera::setRendering(nullptr);
        Draw::setView(previousView);
        Draw::setTarget(previousTarget);
        endPass(camera->sceneObject().name);
    }
    if (lowRes) {
        Draw::blit(*lowRes, nullptr);
        RenderTexture::returnTemporary(lowRes);
        endPass("upscale");
    }
    Draw::setTarget(nullptr);
    uiScene_ = &scene;
}

bool SceneRenderer::drawsThisFrame(Camera& camera) {
    const int frame = Time::frameNumber();
    // A target's first picture, and every frame of a screen camera (nothing keeps the screen).
    const bool due = camera.frameInterval <= 1 || !camera.targetTexture || camera.lastDrawnFrame < 0 ||
                     frame - camera.lastDrawnFrame >= camera.frameInterval || frame < camera.lastDrawnFrame;
    if (due) camera.lastDrawnFrame = frame;
    return due;
}

void SceneRenderer::renderCamera(Camera& camera) { cameraPass_.render(camera); }

void SceneRenderer::showNote(std::string_view line) {
    // The same few notes again and again: no allocation once the longest has been seen.
    if (line != note_) note_.assign(line);
}

void SceneRenderer::present() {
    // The panels go on last, after the immediate-mode GUI pass (the minimap): every panel and its
    // shade lies over what that pass drew.
    if (uiScene_) {
        Draw::setTarget(nullptr);
        uiPass_.draw(*uiScene_, ivec2(Screen::pixelWidth(), Screen::pixelHeight()), renderer_.screenSize(), defaults_.font.get());
        stats_.uiQuads = uiPass_.quads();
        uiScene_ = nullptr;
        endPass("ui");
    }
    if (!note_.empty() && defaults_.font) {
        Draw::setTarget(nullptr);
        uiPass_.note(*defaults_.font, note_, renderer_.screenSize());
        endPass("note");
    }
    renderer_.endFrame();
}

Checked SceneRenderer::screenshot(const std::string& path) { return renderer_.screenshot(path, nullptr); }

void SceneRenderer::sceneChanged(Scene*) {
    cameras_.clear();
    uiScene_ = nullptr;
    stats_ = FrameStats{};
}

int SceneRenderer::liveGpuObjects() const { return renderer_.liveGlObjects(); }
}  // namespace tarla::gles
