// How the flakes reach the screen and the snow: drawing values, the floor impact pass on the
// snow height camera, the render-object pass of every other camera, and DrawPart. Every road
// first has the quad pass (flakeQuads) turn the flakes that camera sees into quads, then draws
// those quads in one indexed draw whose count the pass leaves on the GPU: the draw costs what
// the flakes in view cost, and the vertex shaders read plain vertices, no storage buffer.
#include <memory>
#include <string>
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

void ParticleRendererGPU::UpdateParticlesMaterial(Material* material) {
    if (isBufferGlobalProperties) {
        Shader::setGlobalFloat("_MinScale", minScale);
        Shader::setGlobalFloat("_MaxScale", maxScale);
        Shader::setGlobalFloat("_AngularSpeed", angularSpeed);
        Shader::setGlobalFloat("_VelocityStretch", velocityStretch);
        Shader::setGlobalFloat("_UseRandomAngle", useRandomAngle);
        Shader::setGlobalFloat("_FadeIn", fadeIn);
        Shader::setGlobalFloat("_FadeOut", fadeOut);
        Shader::setGlobalTexture("_RandomTex", randomTex);
        Shader::setGlobalColor("_Color1", color1);
        Shader::setGlobalColor("_Color2", color2);
        Shader::setGlobalBuffer(ParticleBufferName::particles, particlesBuffer.get());
        if (particleTex) Shader::setGlobalTexture("_MainTex", particleTex);
        return;
    }
    material->setFloat("_MinScale", minScale);
    material->setFloat("_MaxScale", maxScale);
    material->setFloat("_AngularSpeed", angularSpeed);
    material->setFloat("_VelocityStretch", velocityStretch);
    material->setFloat("_UseRandomAngle", useRandomAngle);
    material->setFloat("_FadeIn", fadeIn);
    material->setFloat("_FadeOut", fadeOut);
    material->setTexture("_RandomTex", randomTex);
    material->setColor("_Color1", color1);
    material->setColor("_Color2", color2);
    if (particleTex) material->setTexture("_MainTex", particleTex);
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
    material->setFloat("_MinScale", minScale);
    material->setFloat("_MaxScale", maxScale);
    material->setFloat("_AngularSpeed", angularSpeed);
    material->setFloat("_VelocityStretch", velocityStretch);
    material->setFloat("_UseRandomAngle", useRandomAngle);
    material->setFloat("_FadeIn", fadeIn);
    material->setFloat("_FadeOut", fadeOut);
    material->setTexture("_RandomTex", randomTex);
    if (particleTex) material->setTexture("_MainTex", particleTex);
    material->setColor("_Color1", color1);
    material->setColor("_Color2", color2);
    material->setBuffer(ParticleBufferName::particles, particlesBuffer.get());
    giveQuadBuffers(*material);
    drawFlakes(*material);
}
}  // namespace tarla
