#include "snow/SnowNoise.h"
#include <cassert>
#include "shared/SceneObject.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Graphics.h"
#include "shared/render/RenderTexture.h"

namespace tarla {
SnowNoise::SnowNoise() = default;
SnowNoise::~SnowNoise() = default;

void SnowNoise::firstFrame() {
    meshRenderer = sceneObject().GetComponent<MeshRenderer>();
    snowFallMat = std::make_unique<Material>(*snowFallShader);
    snowFallMat->path = "snowfall";
}

void SnowNoise::update() {
    snowFallMat->SetFloat("_FlakeAmount", flakeAmount);
    snowFallMat->SetFloat("_FlakeOpacity", flakeOpacity);
    Texture* bound = meshRenderer->material(0)->GetTexture("_Splat");
    // A painter binds its splat map at its own start; without one there is nothing to fall on.
    assert(bound && bound->isRenderTexture() && "the snow surface shows no splat map");
    if (!bound || !bound->isRenderTexture()) return;
    auto& splat = static_cast<RenderTexture&>(*bound);
    if (!render::currentGpu()) return;
    RenderTexture* copy = RenderTexture::GetTemporary(splat.width(), splat.height(), 0, splat.format());
    Graphics::Blit(splat, copy, *snowFallMat);
    Graphics::Blit(*copy, &splat);
    RenderTexture::ReleaseTemporary(copy);
    ++passes_;
}

void SnowNoise::destroyed() { snowFallMat.reset(); }
}  // namespace tarla
