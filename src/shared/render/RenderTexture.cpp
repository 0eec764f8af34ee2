/*
 * Holds a render texture's description and leaves the GPU storage to the device. Setters that
 * really change something go through settingsChanged, which updates the base class and releases
 * the storage; create asks the device to make it. Temporaries are borrowed from and returned to
 * the device's pool.
 */
#include "shared/render/RenderTexture.h"
#include <cassert>
#include "shared/render/GpuDevice.h"

namespace tarla {
RenderTexture::RenderTexture(const RenderTextureDesc& desc)
    : Texture(desc.width, desc.height, desc.format), desc_(desc) {
    assert(desc.width > 0 && desc.height > 0);
    wrapping = Wrapping::Clamp;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format)
    : RenderTexture(RenderTextureDesc{width, height, depthBits, format, 1, false}) {}

RenderTexture::~RenderTexture() {
    // The device may already be gone when a texture is destroyed, hence currentGpu with a null
    // check.
    if (auto* device = render::currentGpu()) device->forgetRenderTexture(*this);
}

void RenderTexture::settingsChanged() {
    // The base Texture has its own copies of size and format, which must follow desc_.
    width_ = desc_.width;
    height_ = desc_.height;
    format_ = desc_.format;
    release();
}

void RenderTexture::setSize(int width, int height) {
    assert(width > 0 && height > 0);
    // Setting the current size again keeps the storage and its contents, so callers may do it
    // every frame.
    if (desc_.width == width && desc_.height == height) return;
    desc_.width = width;
    desc_.height = height;
    settingsChanged();
}
void RenderTexture::setDepthBits(int bits) {
    if (desc_.depthBits == bits) return;
    desc_.depthBits = bits;
    settingsChanged();
}
void RenderTexture::setFormat(TextureFormat format) {
    if (desc_.format == format) return;
    desc_.format = format;
    settingsChanged();
}
void RenderTexture::setSampleCount(int samples) {
    assert(samples >= 1);
    if (desc_.samples == samples) return;
    desc_.samples = samples;
    settingsChanged();
}
void RenderTexture::setMipMaps(bool on) {
    if (desc_.mipmaps == on) return;
    desc_.mipmaps = on;
    settingsChanged();
}

bool RenderTexture::create() { return render::gpu().createRenderTexture(*this); }

void RenderTexture::release() {
    // The device is told first, while gpu_ still holds the resource it may have recorded.
    if (auto* device = render::currentGpu()) device->forgetRenderTexture(*this);
    gpu_.reset();
    actualSamples_ = 1;
}

bool RenderTexture::readPixels(std::vector<vec4>& out) const { return render::gpu().readPixels(*this, out); }
bool RenderTexture::readPixels(std::vector<uint8_t>& rgba8) const { return render::gpu().readPixels(*this, rgba8); }

RenderTexture* RenderTexture::takeTemporary(int width, int height, int depthBits, TextureFormat format, int samples) {
    // The pool compares whole descriptions, mipmaps included, so the fixed false here lets these
    // requests match one another.
    return render::gpu().temporaries().get(RenderTextureDesc{width, height, depthBits, format, samples, false});
}

void RenderTexture::returnTemporary(RenderTexture* texture) { render::gpu().temporaries().release(texture); }
}  // namespace tarla
