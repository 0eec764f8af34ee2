/*
 * Registers cameras with their scene, picks the primary one and turns a camera's pose and lens
 * into matrices and screen positions. Drawing is handed to the renderer plugged into the engine
 * context, while the projection maths needs only the transform and a pixel size. That size feeds
 * the aspect, the aspect feeds the projection, and worldToScreen chains them all.
 */
#include "shared/Camera.h"
#include <algorithm>
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/Screen.h"
#include "shared/engine/EngineContext.h"
#include "shared/render/CameraRenderer.h"

namespace tarla {
namespace {
const std::vector<Camera*>& cameras() { return SceneInstances::running().cameras; }
}  // namespace

void Camera::created() { sceneObject().scene().instances().cameras.push_back(this); }
void Camera::destroyed() {
    SceneInstances::remove(sceneObject().scene().instances().cameras, this);
    EngineContext& context = sceneObject().scene().context();
    // Without this, rendering() would go on returning a destroyed camera.
    if (context.renderingCamera == this) context.renderingCamera = nullptr;
}
const std::vector<Camera*>& Camera::all() { return cameras(); }
Camera* Camera::rendering() { return EngineContext::running().renderingCamera; }
void Camera::setRendering(Camera* camera) { EngineContext::running().renderingCamera = camera; }
void Camera::setRenderer(CameraRenderer* renderer) { EngineContext::running().plugs.cameraRenderer = renderer; }

void Camera::render() {
    if (CameraRenderer* renderer = sceneObject().scene().context().plugs.cameraRenderer) renderer->renderCamera(*this);
}

void Camera::setReplacement(Shader* shader, std::string tag) {
    replacementShader = shader;
    replacementTag = std::move(tag);
}

void Camera::clearReplacement() {
    replacementShader = nullptr;
    replacementTag.clear();
}

void Camera::attachCommandList(CameraStage event, CommandList* list) {
    if (list) commandLists_[static_cast<size_t>(event)].push_back(list);
}

void Camera::detachCommandList(CameraStage event, CommandList* list) {
    auto& lists = commandLists_[static_cast<size_t>(event)];
    // Takes out every entry of this list, so one attached twice at a stage is gone after a single
    // call.
    lists.erase(std::remove(lists.begin(), lists.end(), list), lists.end());
}

void Camera::detachCommandLists(CameraStage event) { commandLists_[static_cast<size_t>(event)].clear(); }

void Camera::detachAllCommandLists() {
    for (auto& lists : commandLists_) lists.clear();
}

Camera* Camera::primary() { return primary(cameras()); }

Camera* Camera::primary(const std::vector<Camera*>& cameras) {
    Camera* first = nullptr;
    for (Camera* c : cameras) {
        if (!c->isLive()) continue;
        // A tagged live camera wins wherever it stands in the list; the first live one is kept
        // only as the fallback, and null comes back when none is live.
        if (c->sceneObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

ivec2 Camera::pixelSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    return {Screen::pixelWidth(), Screen::pixelHeight()};
}

float Camera::effectiveAspect() const {
    if (aspect > 0.0f) return aspect;
    const ivec2 s = pixelSize();
    // A target of zero height gives 1 instead of dividing by zero.
    return s.y > 0 ? float(s.x) / float(s.y) : 1.0f;
}

mat4 Camera::projectionMatrix() const {
    const float a = effectiveAspect();
    if (orthographic)
        return glm::ortho(-halfHeight * a, halfHeight * a, -halfHeight, halfHeight,
                          nearPlane, farPlane);
    return glm::perspective(glm::radians(fieldOfView), a, nearPlane, farPlane);
}

mat4 Camera::worldToCameraMatrix() const {
    // GL cameras look down -z; ours looks along +z, so flip z after the inverse pose.
    const Transform& t = transform();
    // The pose leaves out the object's scale, so scaling a camera object or its parents does not
    // by itself stretch the view.
    const mat4 pose = glm::translate(mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(mat4(1.0f), vec3(1, 1, -1)) * glm::inverse(pose);
}

vec3 Camera::worldToScreen(vec3 world) const {
    const vec4 view = worldToCameraMatrix() * vec4(world, 1.0f);
    const vec4 clip = projectionMatrix() * view;
    // An orthographic projection leaves w at 1, so only perspective needs the divide; a w of 0 is
    // mapped to the centre of the target below.
    const float w = orthographic ? 1.0f : clip.w;
    const vec2 ndc = w != 0.0f ? vec2(clip) / w : vec2(0.0f);
    const ivec2 s = pixelSize();
    // On a 1280 by 720 target, ndc (0.5, 0) gives x = 0.75 * 1280 = 960 and y = 360. View z is
    // negative in front of the camera, so it is negated to give a positive distance.
    return {(ndc.x * 0.5f + 0.5f) * float(s.x), (ndc.y * 0.5f + 0.5f) * float(s.y), -view.z};
}
}  // namespace tarla
