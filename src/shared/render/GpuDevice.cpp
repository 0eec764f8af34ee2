#include "shared/render/GpuDevice.h"
#include <cassert>
#include "shared/render/Material.h"

namespace tarla::render {
namespace {
// Process-wide on purpose: the device stands for the process's one GL context (a window or
// headless EGL), which every engine's GPU objects share.
GpuDevice* current = nullptr;
}

GpuDevice::GpuDevice() = default;
GpuDevice::~GpuDevice() {
    if (current == this) current = nullptr;
}

void GpuDevice::setView(const View& v) {
    view_ = v;
    mat4 vp = v.projection * v.view;
    globals_.setMatrix(propertyId("_MatrixV"), v.view);
    globals_.setMatrix(propertyId("_MatrixP"), v.projection);
    globals_.setMatrix(propertyId("_MatrixVP"), vp);
    globals_.setMatrix(propertyId("_MatrixInvVP"), glm::inverse(vp));
    globals_.setVector(propertyId("_CameraPos"), vec4(v.position, 1.0f));
    globals_.setVector(propertyId("_ProjectionParams"), vec4(1.0f, v.nearPlane, v.farPlane, 1.0f / v.farPlane));
}

void GpuDevice::setActivePass(const Material& material, int pass) {
    activeMaterial_ = &material;
    activePass_ = pass;
}

const Material* GpuDevice::activeMaterial() const { return activeMaterial_.get(); }

GpuDevice* currentGpu() { return current; }
GpuDevice& gpu() {
    assert(current && "no renderer: create the Renderer before using GPU objects");
    return *current;
}
void setCurrentGpu(GpuDevice* device) { current = device; }
}  // namespace tarla::render
