#pragma once
#include "shared/render/Texture.h"

namespace tarla::gles {
class GlesDevice;

// A texture of depths alone, such as the sun's shadow map: draws write depth into it (after
// GlesDevice::setDepthTarget) and shaders sample it through a sampler2DShadow, which compares
// a depth with it and, filtered bilinearly, gives the share of the four nearest texels that
// lie behind that depth. Its GL objects are made with it: the device must be current.
class DepthTexture final : public Texture {
public:
    // `bits` is 16 or 24.
    DepthTexture(GlesDevice& device, int width, int height, int bits = 24);
    int bits() const { return bits_; }

private:
    int bits_;
};
}  // namespace tarla::gles
