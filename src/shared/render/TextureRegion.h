#pragma once
#include "shared/Asset.h"
#include "shared/Math.h"
#include "shared/render/Referable.h"

namespace tarla {
class Texture;

// A region of a texture shown as an image: a whole PNG, or a rectangle of an atlas. (The UI's
// Sprite asset names an image; this is how the renderer draws a part of one.)
class TextureRegion : public Asset, public Referable {
public:
    // `pixelRect` in the texture's pixels, origin at the image's top-left corner, y down (as
    // image editors show it): x, y, width, height.
    TextureRegion(const Texture& texture, vec4 pixelRect);
    explicit TextureRegion(const Texture& texture);

    const Texture& texture() const { return *texture_; }
    vec4 pixelRect() const { return pixelRect_; }
    // Texture coordinates of the region's lower-left and upper-right corners.
    vec2 uvMin() const { return uvMin_; }
    vec2 uvMax() const { return uvMax_; }
    vec2 size() const { return vec2(pixelRect_.z, pixelRect_.w); }

private:
    const Texture* texture_;
    vec4 pixelRect_;
    vec2 uvMin_, uvMax_;
};
}  // namespace tarla
