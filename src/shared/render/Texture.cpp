#include "shared/render/Texture.h"

namespace tarla {
Texture::~Texture() = default;
}  // namespace tarla
