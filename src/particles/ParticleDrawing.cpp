// How the flakes reach the screen and the snow: drawing values, the floor impact pass on the
// snow height camera, the render-object pass of every other camera, and DrawPart.
#include "particles/ParticleRendererGPU.h"
#include "particles/SnowCameraLink.h"
#include "shared/Camera.h"
#include "shared/render/Graphics.h"
#include "shared/render/Shader.h"

namespace tarla {
void ParticleRendererGPU::UpdateParticlesMaterial(Material* material) {
    if (isBufferGlobalProperties) {
        Shader::SetGlobalFloat("_MinScale", minScale);
        Shader::SetGlobalFloat("_MaxScale", maxScale);
        Shader::SetGlobalFloat("_AngularSpeed", angularSpeed);
        Shader::SetGlobalFloat("_VelocityStretch", velocityStretch);
        Shader::SetGlobalFloat("_UseRandomAngle", useRandomAngle);
        Shader::SetGlobalFloat("_FadeIn", fadeIn);
        Shader::SetGlobalFloat("_FadeOut", fadeOut);
        Shader::SetGlobalTexture("_RandomTex", randomTex);
        Shader::SetGlobalColor("_Color1", color1);
        Shader::SetGlobalColor("_Color2", color2);
        Shader::SetGlobalBuffer(ParticleBufferName::particles, particlesBuffer.get());
        if (particleTex) Shader::SetGlobalTexture("_MainTex", particleTex);
        return;
    }
    material->SetFloat("_MinScale", minScale);
    material->SetFloat("_MaxScale", maxScale);
    material->SetFloat("_AngularSpeed", angularSpeed);
    material->SetFloat("_VelocityStretch", velocityStretch);
    material->SetFloat("_UseRandomAngle", useRandomAngle);
    material->SetFloat("_FadeIn", fadeIn);
    material->SetFloat("_FadeOut", fadeOut);
    material->SetTexture("_RandomTex", randomTex);
    material->SetColor("_Color1", color1);
    material->SetColor("_Color2", color2);
    if (particleTex) material->SetTexture("_MainTex", particleTex);
    material->SetFloat("_MinImpactScale", minImpactScale);
    material->SetFloat("_MaxImpactScale", maxImpactScale);
    if (snowCam) material->SetTexture("_FloorHeight", floorHeightOf(*snowCam));
}

void ParticleRendererGPU::SetupCommandList(Camera* camera, Material* material) {
    auto list = std::make_unique<CommandList>();
    UpdateParticlesMaterial(material);
    list->name = "snow flakes into the snow";
    list->DrawProcedural(mat4(1.0f), *material, 0, Topology::Points, 1, particleCount);
    if (camera) camera->AddCommandBuffer(CameraEvent::BeforeImageEffects, list.get());
    impactCamera_ = camera;
    impactPass_ = std::move(list);
}

void ParticleRendererGPU::renderObject() {
    if (!particlesBuffer || Camera::current() == cameraTerrainDepth) return;
    if (particleMaterial->SetPass(0)) Graphics::DrawProceduralNow(Topology::Points, 1, particleCount);
}

void ParticleRendererGPU::DrawPart(Material* material) {
    if (!particlesBuffer) return;
    material->SetFloat("_MinScale", minScale);
    material->SetFloat("_MaxScale", maxScale);
    material->SetFloat("_AngularSpeed", angularSpeed);
    material->SetFloat("_VelocityStretch", velocityStretch);
    material->SetFloat("_UseRandomAngle", useRandomAngle);
    material->SetFloat("_FadeIn", fadeIn);
    material->SetFloat("_FadeOut", fadeOut);
    material->SetTexture("_RandomTex", randomTex);
    if (particleTex) material->SetTexture("_MainTex", particleTex);
    material->SetColor("_Color1", color1);
    material->SetColor("_Color2", color2);
    material->SetBuffer(ParticleBufferName::particles, particlesBuffer.get());
    if (material->SetPass(0)) Graphics::DrawProceduralNow(Topology::Points, 1, particleCount);
}
}  // namespace tarla
