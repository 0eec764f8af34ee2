#pragma once

namespace tarla {
// Pixel formats of textures and render textures. RGBA32F is four 32-bit float channels (the
// snow and particle code uses it throughout); RGBA8 is the usual colour format.
enum class TextureFormat : unsigned char { RGBA8, RGBA16F, RGBA32F, R32F, RG32F };

int bytesPerPixel(TextureFormat f);
int channelCount(TextureFormat f);
bool isFloatFormat(TextureFormat f);
const char* textureFormatName(TextureFormat f);

enum class Filtering : unsigned char { Nearest, Linear, LinearMips };
enum class Wrapping : unsigned char { Repeat, Clamp, Mirror };
}  // namespace tarla
