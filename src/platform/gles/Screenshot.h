#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tarla {
class RenderTexture;
}

namespace tarla::gles {
class GlesDevice;

// Writes RGBA8 pixels stored bottom row first (as GL reads them) to a PNG, top row first.
bool writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgbaBottomUp,
              std::string& error);
// A render texture (floats are clamped to 0..1) or, with null, the screen.
bool writeScreenshot(GlesDevice& device, const RenderTexture* texture, const std::string& file, std::string& error);
}  // namespace tarla::gles
