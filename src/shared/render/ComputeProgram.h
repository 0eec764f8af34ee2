#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "shared/Asset.h"
#include "shared/Math.h"
#include "shared/render/GpuResource.h"
#include "shared/render/PropertyBlock.h"
#include "shared/render/Referable.h"

namespace tarla {
class GpuBuffer;
class Material;
class Texture;

// A GPU compute program asset: kernels addressed by index. Float, integer and vector values
// are set on the program as a whole and seen by every kernel; buffers and textures are bound
// to one kernel. Every kernel runs 32 threads per group (the loader refuses others).
class ComputeProgram : public Asset, public Referable {
public:
    static constexpr AssetKind assetKind = AssetKind::ComputeProgram;
    static constexpr int threadsPerGroup = 32;

    struct Kernel {
        std::string name;
        glm::ivec3 groupSize{32, 1, 1};
        PropertyBlock bindings;  // buffers and textures of this kernel
        std::unique_ptr<GpuResource> program;
        // The buffer names the compiled kernel reads (storage and uniform blocks); empty while
        // it has no program.
        std::vector<PropertyId> buffers;
        bool reads(std::string_view buffer) const;
    };

    ComputeProgram();
    ~ComputeProgram() override;
    ComputeProgram(ComputeProgram&&) noexcept;

    int kernelCount() const { return static_cast<int>(kernels_.size()); }
    int findKernel(std::string_view name) const;
    const Kernel& kernel(int index) const { return kernels_.at(static_cast<size_t>(index)); }
    Kernel& addKernel(std::string name);

    void setFloat(std::string_view name, float v) { parameters_.setFloat(propertyId(name), v); }
    void setInt(std::string_view name, int v) { parameters_.setInt(propertyId(name), v); }
    void setVector(std::string_view name, vec4 v) { parameters_.setVector(propertyId(name), v); }
    void setMatrix(std::string_view name, const mat4& m) { parameters_.setMatrix(propertyId(name), m); }
    // A null buffer unbinds the name: the kernel then sees an empty array (length() 0 for
    // records over 4 bytes), as if nothing had ever been bound.
    void setBuffer(int kernel, std::string_view name, const GpuBuffer* buffer);
    // A texture for a sampler or an image uniform of that name.
    void setTexture(int kernel, std::string_view name, const Texture* texture);

    // Runs kernel `kernel` over gx * gy * gz thread groups. Values and bindings set before the
    // call are the ones it sees; GPU work stays in call order.
    void dispatch(int kernel, int gx, int gy, int gz);
    // The same, taking from `material` (its values, its shader's defaults, the globals) every
    // value, texture and buffer the program and the kernel do not hold themselves.
    void dispatchFor(const Material& material, int kernel, int gx, int gy, int gz);

    const PropertyBlock& parameters() const { return parameters_; }

private:
    std::vector<Kernel> kernels_;
    PropertyBlock parameters_;
};
}  // namespace tarla
