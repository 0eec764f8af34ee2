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
    // Each frame one band of rows, in turn: every texel gets the flakes of fallBands frames at
    // once (the shader compounds the amount), the same snowfall a second for an eighth of the work.
    const int band = passes_ % fallBands;
    const int from = splat.height() * band / fallBands, to = splat.height() * (band + 1) / fallBands;
    snowFallMat->setFloat("_FlakeFrames", float(fallBands));
    RenderTexture* copy = RenderTexture::takeTemporary(splat.width(), splat.height(), 0, splat.format());
    Draw::setScissor(PixelRect{0, from, splat.width(), to - from});
    Draw::blit(splat, copy, *snowFallMat);
    Draw::blit(*copy, &splat);
    Draw::clearScissor();
    RenderTexture::returnTemporary(copy);
    ++passes_;
}

void SnowNoise::destroyed() { snowFallMat.reset(); }
}  // namespace tarla
