#include "snow/SnowNoise.h"
#include "shared/Log.h"
#include "shared/SceneObject.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Draw.h"
#include "shared/render/RenderTexture.h"

namespace tarla {
SnowNoise::SnowNoise() = default;
SnowNoise::~SnowNoise() = default;

void SnowNoise::firstFrame() {
    meshRenderer = sceneObject().findComponent<MeshRenderer>();
    snowFallMat = std::make_unique<Material>(*snowFallShader);
    snowFallMat->path = "snowfall";
}

void SnowNoise::update() {
    snowFallMat->setFloat("_FlakeAmount", flakeAmount);
    snowFallMat->setFloat("_FlakeOpacity", flakeOpacity);
    Texture* bound = meshRenderer->material(0)->textureProperty("_Splat");
    // A painter binds its splat map at its own start; without one there is nothing to fall on
    // (a scene that forgot the painter), and the step stops here.
    if (!bound || !bound->isRenderTexture()) {
        if (!warned_) Log::error("SnowNoise on " + sceneObject().name + ": the snow surface shows no splat map");
        warned_ = true;
        return;
    }
    auto& splat = static_cast<RenderTexture&>(*bound);
    if (!render::currentGpu()) return;
    RenderTexture* copy = RenderTexture::takeTemporary(splat.width(), splat.height(), 0, splat.format());
    Draw::blit(splat, copy, *snowFallMat);
    Draw::blit(*copy, &splat);
    RenderTexture::returnTemporary(copy);
    ++passes_;
}

void SnowNoise::destroyed() { snowFallMat.reset(); }
}  // namespace tarla
