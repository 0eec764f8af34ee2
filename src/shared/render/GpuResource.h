#pragma once

namespace tarla {
// The backend's side of a texture, buffer, mesh or program. Its owner (the shared object) holds
// it in a unique_ptr and destroying it releases the GPU objects. Game code never looks inside.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};
}  // namespace tarla
