// How the flakes reach the screen and the snow: drawing values, the floor impact pass on the
// snow height camera, the render-object pass of every other camera, and DrawPart. Every road
// first has the quad pass (flakeQuads) turn the flakes that camera sees into quads, then draws
// those quads in one indexed draw whose count the pass leaves on the GPU: the draw costs what
// the flakes in view cost, and the vertex shaders read plain vertices, no storage buffer.
#include <memory>
#include <string>
#include <string_view>
#include "particles/ParticleRendererGPU.h"
#include "snow/TerrainCamera.h"
#include "shared/Camera.h"
#include "shared/Log.h"
#include "shared/SceneObject.h"
#include "shared/render/Draw.h"
#include "shared/render/GeneratedQuads.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Shader.h"

namespace tarla {
void ParticleRendererGPU::makeQuadBuffers() {
    if (!render::currentGpu()) return;
    if (!flakeQuads) {
        Log::error(sceneObject().name + ": ParticleRendererGPU has no flakeQuads program; its flakes are not drawn");
        return;
    }
    restartKernel_ = flakeQuads->findKernel("Restart");
    if (restartKernel_ < 0 || flakeQuads->findKernel("Flakes") < 0) {
        Log::error(sceneObject().name + ": ParticleRendererGPU's flakeQuads program " + flakeQuads->path +
                   " has no \"Restart\" or no \"Flakes\" kernel; its flakes are not drawn");
        return;
    }
    // Each flake makes at most one quad of four corners.
    quadCorners_ = std::make_unique<GpuBuffer>(particleCount * 4, static_cast<int>(sizeof(QuadCorner)));
    quadArgs_ = std::make_unique<GpuBuffer>(1, static_cast<int>(sizeof(QuadDrawArgs)));
    const QuadDrawArgs none;
    quadArgs_->upload(&none, sizeof none);
}

void ParticleRendererGPU::giveQuadBuffers(Material& material) const {
    if (!quadCorners_) return;
    material.setBuffer(quadCornersName, quadCorners_.get());
    material.setBuffer(quadArgsName, quadArgs_.get());
}

int ParticleRendererGPU::quadKernelFor(const Material& material) const {
    const std::string_view kind = material.shader().tag("FlakeQuads");
    return flakeQuads->findKernel(kind.empty() ? std::string_view("Flakes") : kind);
}

void ParticleRendererGPU::drawFlakes(const Material& material) const {
    if (!quadCorners_) return;
    const int kernel = quadKernelFor(material);
    if (kernel < 0) return;
    flakeQuads->dispatchFor(material, restartKernel_, 1, 1, 1);
    flakeQuads->dispatchFor(material, kernel, particlesLoad, 1, 1);
    Draw::generatedQuads(material, 0, *quadCorners_, *quadArgs_);
}

namespace {
// The shaders' global values, taken like a material's.
struct GlobalValues {
    void setFloat(std::string_view name, float v) { Shader::setGlobalFloat(name, v); }
    void setColor(std::string_view name, vec4 v) { Shader::setGlobalColor(name, v); }
    void setTexture(std::string_view name, const Texture* t) { Shader::setGlobalTexture(name, t); }
};
}  // namespace

// The values every flake shader reads, into a material or the global values: the one place
// they are set from the component's fields.
template <class Values> void ParticleRendererGPU::giveDrawingValues(Values& values) const {
    values.setFloat("_MinScale", minScale);
    values.setFloat("_MaxScale", maxScale);
    values.setFloat("_AngularSpeed", angularSpeed);
    values.setFloat("_VelocityStretch", velocityStretch);
    values.setFloat("_UseRandomAngle", useRandomAngle);
    values.setFloat("_FadeIn", fadeIn);
    values.setFloat("_FadeOut", fadeOut);
    values.setTexture("_RandomTex", randomTex);
    values.setColor("_Color1", color1);
    values.setColor("_Color2", color2);
    if (particleTex) values.setTexture("_MainTex", particleTex);
}

void ParticleRendererGPU::UpdateParticlesMaterial(Material* material) {
    if (isBufferGlobalProperties) {
        GlobalValues global;
        giveDrawingValues(global);
        Shader::setGlobalBuffer(ParticleBufferName::particles, particlesBuffer.get());
        return;
    }
    giveDrawingValues(*material);
    // What the floor impact pass reads besides.
    material->setFloat("_MinImpactScale", minImpactScale);
    material->setFloat("_MaxImpactScale", maxImpactScale);
    if (snowCam) material->setTexture("_FloorHeight", snowCam->GetFloorHeight());
}

void ParticleRendererGPU::SetupCommandList(Camera* camera, Material* material) {
    auto list = std::make_unique<CommandList>();
    UpdateParticlesMaterial(material);
    list->name = "snow flakes into the snow";
    if (quadCorners_) {
        giveQuadBuffers(*material);
        if (const int kernel = quadKernelFor(*material); kernel >= 0) {
            list->dispatchFor(*material, *flakeQuads, restartKernel_, 1, 1, 1);
            list->dispatchFor(*material, *flakeQuads, kernel, particlesLoad, 1, 1);
            list->drawGeneratedQuads(*material, 0, *quadCorners_, *quadArgs_);
        }
    }
    if (camera) camera->attachCommandList(CameraStage::BeforeEffects, list.get());
    impactCamera_ = camera;
    impactPass_ = std::move(list);
}

void ParticleRendererGPU::renderObject() {
    if (!particlesBuffer || Camera::rendering() == impactCamera_) return;
    drawFlakes(*particleMaterial);
}

void ParticleRendererGPU::DrawPart(Material* material) {
    if (!particlesBuffer) return;
    giveDrawingValues(*material);
    material->setBuffer(ParticleBufferName::particles, particlesBuffer.get());
    giveQuadBuffers(*material);
    drawFlakes(*material);
}
}  // namespace tarla
