#pragma once
#include <memory>
#include "shared/Asset.h"
#include "shared/render/GpuResource.h"
#include "shared/render/Referable.h"
#include "shared/render/TextureFormat.h"

namespace tarla {
// Anything a shader can sample: an image asset (Texture2D) or a render texture. Sampler
// settings belong to the texture and apply wherever it is bound.
class Texture : public Asset, public Referable {
public:
    static constexpr AssetKind assetKind = AssetKind::Texture;
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    virtual bool isRenderTexture() const { return false; }

    Filtering filtering = Filtering::Linear;
    Wrapping wrapping = Wrapping::Repeat;

    // The backend's objects, made lazily at first use. Only the platform looks at them.
    GpuResource* gpuResource() const { return liveResource(gpu_.get()); }
    void setGpuResource(std::unique_ptr<GpuResource> resource) const { gpu_ = std::move(resource); }

protected:
    Texture(int width, int height, TextureFormat format) : width_(width), height_(height), format_(format) {}
    Texture(Texture&&) noexcept = default;
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA8;
    mutable std::unique_ptr<GpuResource> gpu_;
};
}  // namespace tarla
