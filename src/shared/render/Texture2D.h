#pragma once
#include <cstdint>
#include <span>
#include <vector>
#include "shared/render/Texture.h"

namespace tarla {
// An image in GPU memory made from pixels: a PNG asset, a font atlas, a generated noise
// texture. Rows are stored bottom row first (texture coordinate v = 0 is the bottom of the
// image, as everywhere in the renderer). The pixels are uploaded at first use after setPixels and
// kept on the CPU side, so that a new GPU context (a phone's, after it lost the last one) gets
// them again.
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8, bool mipmaps = false);

    // Pixels in the texture's format, width * height * bytesPerPixel bytes, bottom row first.
    void setPixels(std::span<const uint8_t> bytes);
    void setPixels(std::span<const float> values);
    bool mipmaps() const { return mipmaps_; }

    // Backend: the pixels, and whether the GPU copy is behind them.
    std::span<const uint8_t> pendingPixels() const { return pixels_; }
    bool uploadPending() const { return uploadPending_; }
    void markUploaded() const { uploadPending_ = false; }
    // The GPU copy is gone (a new context): the next use uploads the pixels again.
    void markUploadNeeded() const { uploadPending_ = !pixels_.empty(); }

private:
    bool mipmaps_ = false;
    mutable bool uploadPending_ = false;
    mutable std::vector<uint8_t> pixels_;
};
}  // namespace tarla
