#include "snow/DrawWithMouse.h"
#include "shared/Input.h"
#include "shared/SceneObject.h"
#include "shared/physics/Physics.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Graphics.h"
#include "shared/render/MeshRenderer.h"
#include "shared/render/Rect.h"
#include "snow/SplatMap.h"

namespace tarla {
DrawWithMouse::DrawWithMouse() = default;
DrawWithMouse::~DrawWithMouse() = default;

void DrawWithMouse::firstFrame() {
    drawMaterial = std::make_unique<Material>(*drawShader);
    drawMaterial->path = "pointer brush";
    drawMaterial->SetColor("_Color", Color(1.0f, 0.0f, 0.0f, 1.0f));
    snowMaterial = sceneObject().GetComponent<MeshRenderer>()->material(0);
    splatMap = makeSplatMap();
    snowMaterial->SetTexture("_Splat", splatMap.get());
}

void DrawWithMouse::pointerRay(const Camera& camera, vec2 pointer, vec3& origin, vec3& direction) {
    const ivec2 size = camera.pixelSize();
    const vec2 ndc = pointer / vec2(size) * 2.0f - 1.0f;
    const mat4 toWorld = glm::inverse(camera.projectionMatrix() * camera.worldToCameraMatrix());
    vec4 near = toWorld * vec4(ndc, -1.0f, 1.0f);
    vec4 far = toWorld * vec4(ndc, 1.0f, 1.0f);
    near /= near.w;
    far /= far.w;
    origin = vec3(near);
    direction = glm::normalize(vec3(far) - vec3(near));
}

void DrawWithMouse::update() {
    if (!Input::GetMouseButton(0)) return;
    vec3 origin, direction;
    pointerRay(*mainCamera, Input::mousePosition(), origin, direction);
    if (!Physics::Raycast(origin, direction, hit)) return;
    drawMaterial->SetVector("_Coordinate", vec4(hit.textureCoord, 0.0f, 0.0f));
    drawMaterial->SetFloat("_Strength", _brushStrength);
    drawMaterial->SetFloat("_Size", _brushSize);
    stampSplat(*splatMap, *drawMaterial);
    ++stamps_;
}

void DrawWithMouse::gui() {
    if (!render::currentGpu()) return;
    Graphics::DrawTexture(Rect{0.0f, 0.0f, 256.0f, 256.0f}, *splatMap, ScaleMode::ScaleToFit, false, 1.0f);
}

void DrawWithMouse::destroyed() {
    drawMaterial.reset();
    splatMap.reset();
}
}  // namespace tarla
