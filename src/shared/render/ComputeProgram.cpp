/*
 * Keeps a list of kernels with their own buffer and texture bindings, and hands dispatches to the
 * GPU device together with the program itself. Kernels are addressed by their position in the
 * list, which findKernel looks up by name.
 */
#include "shared/render/ComputeProgram.h"
#include <cassert>
#include "shared/render/GpuDevice.h"

namespace tarla {
ComputeProgram::ComputeProgram() = default;
ComputeProgram::~ComputeProgram() = default;
ComputeProgram::ComputeProgram(ComputeProgram&&) noexcept = default;

int ComputeProgram::findKernel(std::string_view name) const {
    for (size_t i = 0; i < kernels_.size(); ++i)
        if (kernels_[i].name == name) return static_cast<int>(i);
    // Callers must test for -1 before using the result as an index, because the binding and
    // dispatch methods check their index by assertion only.
    return -1;
}

ComputeProgram::Kernel& ComputeProgram::addKernel(std::string name) {
    // The new kernel has no program yet. The returned reference is good only until the next
    // addKernel, which may move the kernels in memory.
    kernels_.push_back(Kernel{std::move(name), {32, 1, 1}, {}, nullptr});
    return kernels_.back();
}

bool ComputeProgram::Kernel::reads(std::string_view buffer) const {
    const PropertyId id = propertyId(buffer);
    for (const PropertyId& b : buffers)
        if (b == id) return true;
    return false;
}

void ComputeProgram::setBuffer(int k, std::string_view name, const GpuBuffer* buffer) {
    assert(k >= 0 && k < kernelCount());
    kernels_[static_cast<size_t>(k)].bindings.setBuffer(propertyId(name), buffer);
}

void ComputeProgram::setTexture(int k, std::string_view name, const Texture* texture) {
    assert(k >= 0 && k < kernelCount());
    kernels_[static_cast<size_t>(k)].bindings.setTexture(propertyId(name), texture);
}

void ComputeProgram::dispatch(int k, int gx, int gy, int gz) {
    assert(k >= 0 && k < kernelCount());
    // These count thread groups, not threads: with 32 threads per group, gx = 4 covers 128 items.
    assert(gx > 0 && gy > 0 && gz > 0);
    render::gpu().dispatch(*this, k, gx, gy, gz);
}
}  // namespace tarla

namespace tarla {
void ComputeProgram::dispatchFor(const Material& material, int k, int gx, int gy, int gz) {
    assert(k >= 0 && k < kernelCount());
    assert(gx > 0 && gy > 0 && gz > 0);
    render::gpu().dispatchFor(material, *this, k, gx, gy, gz);
}
}  // namespace tarla
