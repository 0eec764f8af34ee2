#include "shared/render/FormatSupport.h"
#include <algorithm>
#include <array>
#include <optional>
#include "shared/render/GpuDevice.h"

namespace tarla::render {
namespace {
constexpr size_t formatCount = 5;
// Process-wide like the device it narrows: there is one GPU, and a limit must survive the
// renderer being made again (each test makes its own).
std::array<std::optional<FormatSupport>, formatCount> limits;
}  // namespace

FormatSupport formatSupport(TextureFormat format) {
    FormatSupport s;
    if (GpuDevice* device = currentGpu()) s = device->queryFormatSupport(format);
    if (const auto& limit = limits[static_cast<size_t>(format)]) {
        s.renderable = s.renderable && limit->renderable;
        s.filterable = s.filterable && limit->filterable;
        s.blendable = s.blendable && limit->blendable;
        s.maxSamples = std::min(s.maxSamples, limit->maxSamples);
    }
    if (!s.renderable) s.maxSamples = 1;
    return s;
}

void limitFormatSupport(TextureFormat format, const FormatSupport& limit) {
    limits[static_cast<size_t>(format)] = limit;
}

void clearFormatLimits() { limits.fill(std::nullopt); }
}  // namespace tarla::render
