#pragma once
#include "shared/render/TextureFormat.h"

namespace tarla {
// What the GPU can do with a texture format as a render target.
struct FormatSupport {
    bool renderable = true;  // cameras, blits and draws can render into it
    bool filterable = true;  // bilinear sampling works
    bool blendable = true;   // blending works when rendering into it
    int maxSamples = 4;      // the largest anti-aliasing sample count it renders with (1: none)
    bool operator==(const FormatSupport&) const = default;
};

namespace render {
// The current device's support for `format`, narrowed by any limit set below. Without a
// renderer every format reads as fully supported.
FormatSupport formatSupport(TextureFormat format);
// Makes the device answer as if it could do at most `limit` with `format` (a phone's weaker GPU
// on the desktop: tests, and trying the fallbacks by hand). Lasts until cleared.
void limitFormatSupport(TextureFormat format, const FormatSupport& limit);
void clearFormatLimits();
}  // namespace render
}  // namespace tarla
