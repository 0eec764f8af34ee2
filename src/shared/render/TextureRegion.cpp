#include "shared/render/TextureRegion.h"
#include "shared/render/Texture.h"

namespace tarla {
TextureRegion::TextureRegion(const Texture& texture, vec4 r) : texture_(&texture), pixelRect_(r) {
    vec2 size(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    // Texture rows are stored bottom first, so the image's top edge is v = 1.
    uvMin_ = vec2(r.x / size.x, 1.0f - (r.y + r.w) / size.y);
    uvMax_ = vec2((r.x + r.z) / size.x, 1.0f - r.y / size.y);
}

TextureRegion::TextureRegion(const Texture& texture)
    : TextureRegion(texture, vec4(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height()))) {}
}  // namespace tarla
