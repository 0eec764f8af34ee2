/*
 * Turns pixels read back from the device into a PNG: writeScreenshot picks the source and its
 * size, writePng checks, flips and encodes.
 */
#include "platform/gles/Screenshot.h"
#include <cstring>
#include <stb_image_write.h>
#include "platform/gles/GlesDevice.h"

namespace tarla::gles {
// The messages name the file themselves: they are the lines the log and play scripts show.
Checked writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
    size_t row = static_cast<size_t>(width) * 4;
    // This check keeps the row copies below inside both buffers: a 2 by 3 image has 8-byte rows
    // and must hold exactly 24 bytes.
    if (rgba.size() != row * static_cast<size_t>(height)) return DataError{"", "", 0, "pixel count does not match the size"};
    std::vector<uint8_t> topDown(rgba.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * row], &rgba[static_cast<size_t>(height - 1 - y) * row], row);
    if (!stbi_write_png(file.c_str(), width, height, 4, topDown.data(), static_cast<int>(row)))
        return DataError{"", "", 0, "cannot write " + file};
    return {};
}

Checked writeScreenshot(GlesDevice& device, const RenderTexture* texture, const std::string& file) {
    std::vector<uint8_t> pixels;
    ivec2 size;
    bool ok = texture ? device.readPixels(*texture, pixels) : device.readScreen(pixels, size);
    // readPixels reports no size, so it comes from the texture; readScreen is handed size to fill.
    if (texture) size = ivec2(texture->width(), texture->height());
    if (!ok) return DataError{"", "", 0, "cannot read the pixels"};
    return writePng(file, size.x, size.y, pixels);
}
}  // namespace tarla::gles
