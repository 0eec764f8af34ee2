#pragma once
#include <cassert>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>
#include "shared/render/GpuResource.h"
#include "shared/render/Referable.h"

namespace tarla {
// A typed array in GPU memory (a shader storage buffer): `count` records of `stride` bytes.
// Filled by uploading a whole array of records, bound by name to a compute kernel, to a
// material or globally, read back synchronously, released by its owner (Release or the
// destructor). Record layouts follow std430 (see Std430.h).
class GpuBuffer : public Referable {
public:
    GpuBuffer(int count, int stride);
    ~GpuBuffer();
    GpuBuffer(GpuBuffer&&) noexcept;
    GpuBuffer& operator=(GpuBuffer&&) noexcept;

    int count() const { return count_; }
    int stride() const { return stride_; }
    size_t byteSize() const { return static_cast<size_t>(count_) * static_cast<size_t>(stride_); }
    bool isValid() const { return gpu_ != nullptr; }

    // Uploads records from the start of the buffer; at most the buffer's size.
    void upload(const void* data, size_t bytes, size_t byteOffset = 0);
    template <class T> void upload(std::span<const T> records) {
        assert(records.size_bytes() <= byteSize());
        upload(records.data(), records.size_bytes());
    }
    template <class T> void upload(const std::vector<T>& records) { upload(std::span<const T>(records)); }

    // Waits for the GPU and copies the buffer's first bytes out.
    void readBack(void* out, size_t bytes, size_t byteOffset = 0) const;
    template <class T> void readBack(std::span<T> records) const {
        assert(records.size_bytes() <= byteSize());
        readBack(records.data(), records.size_bytes());
    }
    template <class T> void readBack(std::vector<T>& records) const { readBack(std::span<T>(records)); }

    // Frees the GPU memory now; the object stays, invalid, and bindings to it stop drawing.
    void release();

    // Made again, holding its first whole upload, when the GPU context it was made in is lost.
    GpuResource* gpuResource() const;

private:
    int count_;
    int stride_;
    mutable std::unique_ptr<GpuResource> gpu_;
    // The first upload of the whole buffer (its initial fill), for a new GPU context.
    std::vector<std::byte> initialFill_;
};
}  // namespace tarla
