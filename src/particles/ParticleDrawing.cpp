// How the flakes reach the screen and the snow: drawing values, the floor impact pass on the
// snow height camera, the render-object pass of every other camera, and DrawPart.
#include "particles/ParticleRendererGPU.h"
#include "particles/SnowCameraLink.h"
#include "shared/Camera.h"
#include "shared/render/Draw.h"
#include "shared/render/Shader.h"

namespace tarla {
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
    if (snowCam) material->setTexture("_FloorHeight", floorHeightOf(*snowCam));
}

void ParticleRendererGPU::SetupCommandList(Camera* camera, Material* material) {
    auto list = std::make_unique<CommandList>();
    UpdateParticlesMaterial(material);
    list->name = "snow flakes into the snow";
    list->drawGenerated(mat4(1.0f), *material, 0, Topology::Points, 1, particleCount);
    if (camera) camera->attachCommandList(CameraStage::BeforeEffects, list.get());
    impactCamera_ = camera;
    impactPass_ = std::move(list);
}

void ParticleRendererGPU::renderObject() {
    if (!particlesBuffer || Camera::rendering() == cameraTerrainDepth) return;
    if (particleMaterial->activatePass(0)) Draw::generatedNow(Topology::Points, 1, particleCount);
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
    if (material->activatePass(0)) Draw::generatedNow(Topology::Points, 1, particleCount);
}
}  // namespace tarla
