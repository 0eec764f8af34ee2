#include "platform/gles/DepthTexture.h"
#include "platform/gles/GlesDevice.h"

namespace tarla::gles {
// Depth reads back as one float channel, as from an R32F texture.
DepthTexture::DepthTexture(GlesDevice& device, int width, int height, int bits)
    : Texture(width, height, TextureFormat::R32F), bits_(bits > 16 ? 24 : 16) {
    filtering = Filtering::Linear;
    wrapping = Wrapping::Clamp;
    device.createDepthTexture(*this);
}
}  // namespace tarla::gles
