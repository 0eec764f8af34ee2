#include "shared/Camera.h"
#include <algorithm>
#include "shared/SceneObject.h"
#include "shared/Screen.h"
#include "shared/render/CameraRenderer.h"

namespace tarla {
namespace {
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}
Camera* currentCamera = nullptr;
CameraRenderer* cameraRenderer = nullptr;
}  // namespace

void Camera::created() { cameras().push_back(this); }
void Camera::destroyed() {
    auto& list = cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (currentCamera == this) currentCamera = nullptr;
}
const std::vector<Camera*>& Camera::all() { return cameras(); }
Camera* Camera::current() { return currentCamera; }
void Camera::setCurrent(Camera* camera) { currentCamera = camera; }
void Camera::setRenderer(CameraRenderer* renderer) { cameraRenderer = renderer; }

void Camera::Render() {
    if (cameraRenderer) cameraRenderer->renderCamera(*this);
}

void Camera::SetReplacementShader(Shader* shader, std::string tag) {
    replacementShader = shader;
    replacementTag = std::move(tag);
}

void Camera::ResetReplacementShader() {
    replacementShader = nullptr;
    replacementTag.clear();
}

void Camera::AddCommandBuffer(CameraEvent event, CommandList* list) {
    if (list) commandBuffers_[static_cast<size_t>(event)].push_back(list);
}

void Camera::RemoveCommandBuffer(CameraEvent event, CommandList* list) {
    auto& lists = commandBuffers_[static_cast<size_t>(event)];
    lists.erase(std::remove(lists.begin(), lists.end(), list), lists.end());
}

void Camera::RemoveCommandBuffers(CameraEvent event) { commandBuffers_[static_cast<size_t>(event)].clear(); }

void Camera::RemoveAllCommandBuffers() {
    for (auto& lists : commandBuffers_) lists.clear();
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->sceneObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

ivec2 Camera::pixelSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    return {Screen::width(), Screen::height()};
}

float Camera::effectiveAspect() const {
    if (aspect > 0.0f) return aspect;
    const ivec2 s = pixelSize();
    return s.y > 0 ? float(s.x) / float(s.y) : 1.0f;
}

mat4 Camera::projectionMatrix() const {
    const float a = effectiveAspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

mat4 Camera::worldToCameraMatrix() const {
    // GL cameras look down -z; ours looks along +z, so flip z after the inverse pose.
    const Transform& t = transform();
    const mat4 pose = glm::translate(mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(mat4(1.0f), vec3(1, 1, -1)) * glm::inverse(pose);
}

vec3 Camera::WorldToScreenPoint(vec3 world) const {
    const vec4 view = worldToCameraMatrix() * vec4(world, 1.0f);
    const vec4 clip = projectionMatrix() * view;
    const float w = orthographic ? 1.0f : clip.w;
    const vec2 ndc = w != 0.0f ? vec2(clip) / w : vec2(0.0f);
    const ivec2 s = pixelSize();
    return {(ndc.x * 0.5f + 0.5f) * float(s.x), (ndc.y * 0.5f + 0.5f) * float(s.y), -view.z};
}
}  // namespace tarla
