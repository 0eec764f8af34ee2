#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "shared/DataResult.h"

namespace tarla {
class RenderTexture;
}

namespace tarla::gles {
class GlesDevice;

// Writes RGBA8 pixels stored bottom row first (as GL reads them) to a PNG, top row first.
Checked writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgbaBottomUp);
// A render texture (floats are clamped to 0..1) or, with null, the screen.
Checked writeScreenshot(GlesDevice& device, const RenderTexture* texture, const std::string& file);
}  // namespace tarla::gles
