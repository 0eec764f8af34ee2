#pragma once
#include <cstdint>

namespace tarla {
// The backend's side of a texture, buffer, mesh or program. Its owner (the shared object) holds
// it in a unique_ptr and destroying it releases the GPU objects. Game code never looks inside.
//
// A phone can take the GPU context away (the app sent to the background, a driver reset): every
// object made in it is gone at once. Each resource remembers the context it was made in; one of
// a lost context is treated by its owner as never made, and made again from what the owner keeps
// on the CPU side.
class GpuResource {
public:
    GpuResource() : context_(currentContext()) {}
    virtual ~GpuResource() = default;
    GpuResource(const GpuResource&) = default;
    GpuResource& operator=(const GpuResource&) = default;

    bool lost() const { return context_ != currentContext(); }

    // The GPU context objects are made in now; startNewContext() counts a lost one.
    static std::uint32_t currentContext();
    static void startNewContext();

private:
    std::uint32_t context_;
};

// The resource, or null when there is none or it belongs to a lost context.
inline GpuResource* liveResource(GpuResource* resource) {
    return resource && !resource->lost() ? resource : nullptr;
}
}  // namespace tarla
