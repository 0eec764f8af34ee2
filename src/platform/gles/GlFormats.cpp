/*
 * Maps texture formats to the GL enums for allocation and upload, and counts mip levels.
 */
#include "platform/gles/GlFormats.h"
#include <algorithm>

namespace tarla::gles {
GlFormat glFormat(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::RGBA16F: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case TextureFormat::RGBA32F: return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
        case TextureFormat::R32F: return {GL_R32F, GL_RED, GL_FLOAT};
        case TextureFormat::RG32F: return {GL_RG32F, GL_RG, GL_FLOAT};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

int mipLevels(int width, int height) {
    int levels = 1;
    // Halves the longer side down to 1: 1024 x 512 takes ten halvings, so 11 levels.
    for (int s = std::max(width, height); s > 1; s /= 2) ++levels;
    return levels;
}
}  // namespace tarla::gles
