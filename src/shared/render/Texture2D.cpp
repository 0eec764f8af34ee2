/*
 * Holds a CPU copy of the pixels and flags it for upload; setPixels() makes no GPU call itself.
 */
#include "shared/render/Texture2D.h"
#include <cassert>
#include <cstring>

namespace tarla {
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : Texture(width, height, format), mipmaps_(mipmaps) {
    assert(width > 0 && height > 0);
}

void Texture2D::setPixels(std::span<const uint8_t> bytes) {
    // The size is checked only in builds with asserts on, so callers must get it right themselves.
    assert(bytes.size() == static_cast<size_t>(width_) * height_ * bytesPerPixel(format_));
    pixels_.assign(bytes.begin(), bytes.end());
    uploadPending_ = true;
}

void Texture2D::setPixels(std::span<const float> values) {
    // Half floats are excluded because the values are copied as raw 32-bit floats, without
    // conversion.
    assert(isFloatFormat(format_) && format_ != TextureFormat::RGBA16F);
    setPixels(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(values.data()), values.size_bytes()));
}

}  // namespace tarla
