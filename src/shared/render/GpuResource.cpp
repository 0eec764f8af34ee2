/*
 * Numbers the GPU contexts, so resources stamped with an earlier number count as lost.
 */
#include "shared/render/GpuResource.h"

namespace tarla {
namespace {
std::uint32_t context = 1;
}  // namespace

std::uint32_t GpuResource::currentContext() { return context; }
void GpuResource::startNewContext() { ++context; }
}  // namespace tarla
