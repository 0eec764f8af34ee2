#pragma once
#include <cstdint>
#include <vector>
#include "shared/Math.h"
#include "shared/render/Texture.h"

namespace tarla {
struct RenderTextureDesc {
    int width = 256;
    int height = 256;
    int depthBits = 0;  // 0, 16 or 24
    TextureFormat format = TextureFormat::RGBA8;
    int samples = 1;  // anti-aliasing; the GPU may give more than asked (see actualSamples)
    bool mipmaps = false;
    bool operator==(const RenderTextureDesc&) const = default;
};

// A texture that cameras, blits and draws render into. With more than one sample it renders
// into a multisampled buffer that is resolved into the sampled texture when it is next read.
// The GPU storage is made at the first use (or by Create); changing a setting afterwards drops
// it, with its contents, and it is made anew at the next use.
class RenderTexture final : public Texture {
public:
    explicit RenderTexture(const RenderTextureDesc& desc);
    RenderTexture(int width, int height, int depthBits, TextureFormat format = TextureFormat::RGBA8);
    ~RenderTexture() override;

    bool isRenderTexture() const override { return true; }
    const RenderTextureDesc& desc() const { return desc_; }
    int depthBits() const { return desc_.depthBits; }
    int sampleCount() const { return desc_.samples; }
    bool hasMipmaps() const { return desc_.mipmaps; }

    void setSize(int width, int height);
    void setDepthBits(int bits);
    void setFormat(TextureFormat format);
    void setSampleCount(int samples);
    void setMipMaps(bool on);

    bool create();
    void release();
    bool isCreated() const { return gpuResource() != nullptr; }
    // Samples the GPU gave (1 until created).
    int actualSamples() const { return actualSamples_; }

    // Synchronous read-back of the whole texture, bottom row first. RGBA floats work for every
    // format (8-bit channels become 0..1); RGBA8 bytes work for RGBA8 textures. False when the
    // texture cannot be made or read.
    bool readPixels(std::vector<vec4>& out) const;
    bool readPixels(std::vector<uint8_t>& rgba8) const;

    // A texture from the renderer's pool of temporaries: a released one with the same size,
    // depth, format and samples if there is one, else a new one. Give it back at once with
    // returnTemporary.
    static RenderTexture* takeTemporary(int width, int height, int depthBits = 0,
                                       TextureFormat format = TextureFormat::RGBA8, int samples = 1);
    static void returnTemporary(RenderTexture* texture);

    // Backend.
    void setActualSamples(int n) const { actualSamples_ = n; }

private:
    void settingsChanged();
    RenderTextureDesc desc_;
    mutable int actualSamples_ = 1;
};
}  // namespace tarla
