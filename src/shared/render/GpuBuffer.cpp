/*
 * Owns a fixed-size GPU allocation and passes transfers to the current device. Fetching the
 * resource also recreates it after a context loss, while a released buffer stays empty and ignores
 * transfers.
 */
#include "shared/render/GpuBuffer.h"
#include "shared/render/GpuDevice.h"

namespace tarla {
GpuBuffer::GpuBuffer(int count, int stride) : count_(count), stride_(stride) {
    assert(count > 0 && stride > 0 && stride % 4 == 0);
    gpu_ = render::gpu().createBuffer(byteSize());
}

GpuBuffer::~GpuBuffer() = default;
GpuBuffer::GpuBuffer(GpuBuffer&&) noexcept = default;
GpuBuffer& GpuBuffer::operator=(GpuBuffer&&) noexcept = default;

void GpuBuffer::upload(const void* data, size_t bytes, size_t byteOffset) {
    assert(byteOffset + bytes <= byteSize());
    if (!gpu_ || bytes == 0) return;
    // Only the first upload covering the whole buffer is kept; partial or later ones are not, so a
    // remade buffer goes back to that first content.
    if (initialFill_.empty() && byteOffset == 0 && bytes == byteSize()) {
        const auto* first = static_cast<const std::byte*>(data);
        initialFill_.assign(first, first + bytes);
    }
    render::gpu().uploadBuffer(*this, data, bytes, byteOffset);
}

GpuResource* GpuBuffer::gpuResource() const {
    if (gpu_ && gpu_->lost()) {
        // The new resource is stored before refilling, since the upload is handed this buffer, not
        // the resource.
        gpu_ = render::gpu().createBuffer(byteSize());
        if (!initialFill_.empty()) render::gpu().uploadBuffer(*this, initialFill_.data(), initialFill_.size(), 0);
    }
    return gpu_.get();
}

void GpuBuffer::readBack(void* out, size_t bytes, size_t byteOffset) const {
    assert(byteOffset + bytes <= byteSize());
    if (!gpu_ || bytes == 0) return;
    render::gpu().readBuffer(*this, out, bytes, byteOffset);
}

void GpuBuffer::release() { gpu_.reset(); }
}  // namespace tarla
