#pragma once
#include "platform/gles/Gl.h"
#include "shared/render/TextureFormat.h"

namespace tarla::gles {
struct GlFormat {
    GLenum internalFormat;
    GLenum format;
    GLenum type;
};
GlFormat glFormat(TextureFormat f);
// Mip levels of a full chain for a size.
int mipLevels(int width, int height);
}  // namespace tarla::gles
