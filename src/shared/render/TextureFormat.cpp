/*
 * Answers questions about pixel formats by switching on the enum. A new format needs its own cases
 * here, or it falls through to the defaults: 4 bytes, 4 channels and the name "?".
 */
#include "shared/render/TextureFormat.h"

namespace tarla {
int bytesPerPixel(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA8: return 4;
        // Four channels of 2 bytes each.
        case TextureFormat::RGBA16F: return 8;
        case TextureFormat::RGBA32F: return 16;
        case TextureFormat::R32F: return 4;
        case TextureFormat::RG32F: return 8;
    }
    return 4;
}
int channelCount(TextureFormat f) {
    switch (f) {
        case TextureFormat::R32F: return 1;
        case TextureFormat::RG32F: return 2;
        default: return 4;
    }
}
// Anything other than RGBA8 counts as float, including a format added later.
bool isFloatFormat(TextureFormat f) { return f != TextureFormat::RGBA8; }
const char* textureFormatName(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA8: return "RGBA8";
        case TextureFormat::RGBA16F: return "RGBA16F";
        case TextureFormat::RGBA32F: return "RGBA32F";
        case TextureFormat::R32F: return "R32F";
        case TextureFormat::RG32F: return "RG32F";
    }
    return "?";
}
}  // namespace tarla
