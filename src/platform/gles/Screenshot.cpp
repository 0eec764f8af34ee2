#include "platform/gles/Screenshot.h"
#include <cstring>
#include <stb_image_write.h>
#include "platform/gles/GlesDevice.h"

namespace tarla::gles {
bool writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    size_t row = static_cast<size_t>(width) * 4;
    if (rgba.size() != row * static_cast<size_t>(height)) {
        error = "pixel count does not match the size";
        return false;
    }
    std::vector<uint8_t> topDown(rgba.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * row], &rgba[static_cast<size_t>(height - 1 - y) * row], row);
    if (!stbi_write_png(file.c_str(), width, height, 4, topDown.data(), static_cast<int>(row))) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

bool writeScreenshot(GlesDevice& device, const RenderTexture* texture, const std::string& file, std::string& error) {
    std::vector<uint8_t> pixels;
    ivec2 size;
    bool ok = texture ? device.readPixels(*texture, pixels) : device.readScreen(pixels, size);
    if (texture) size = ivec2(texture->width(), texture->height());
    if (!ok) {
        error = "cannot read the pixels";
        return false;
    }
    return writePng(file, size.x, size.y, pixels, error);
}
}  // namespace tarla::gles
