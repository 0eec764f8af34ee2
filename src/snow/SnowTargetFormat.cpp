/*
 * Chooses the snow targets' format and sample count from what the GPU reports. The wanted sample
 * count outranks precision: 16-bit floats with enough samples win over 32-bit floats with too few.
 * The first fallback is logged, and a flag shared by all calls silences later ones until it is
 * reset.
 */
#include "snow/SnowTargetFormat.h"
#include <algorithm>
#include <string>
#include "shared/Log.h"
#include "shared/render/FormatSupport.h"

namespace tarla {
namespace {
bool logged = false;

// A target the snow can use: rendered, and read back with bilinear filtering by the surface.
bool usable(const FormatSupport& s) { return s.renderable && s.filterable; }
}  // namespace

SnowTargetFormat chooseSnowTargetFormat(int wantedSamples) {
    const FormatSupport full = render::formatSupport(TextureFormat::RGBA32F);
    const FormatSupport half = render::formatSupport(TextureFormat::RGBA16F);
    SnowTargetFormat chosen;
    if (usable(full) && full.maxSamples >= wantedSamples) {
        chosen = {TextureFormat::RGBA32F, wantedSamples};
    } else if (usable(half) && half.maxSamples >= wantedSamples) {
        chosen = {TextureFormat::RGBA16F, wantedSamples};
    } else if (usable(full)) {
        // Neither format reaches the count, so precision decides: if 8 are wanted and both stop at
        // 4, this gives RGBA32F with 4.
        chosen = {TextureFormat::RGBA32F, std::max(1, full.maxSamples)};
    } else if (usable(half)) {
        chosen = {TextureFormat::RGBA16F, std::max(1, half.maxSamples)};
    } else {
        chosen = {TextureFormat::RGBA16F, 1};  // nothing better: let the renderer say what fails
    }
    // A request of zero or less would otherwise pass through the first two branches unchanged.
    if (wantedSamples <= 1) chosen.samples = 1;
    const bool fellBack = chosen.format != TextureFormat::RGBA32F || chosen.samples < wantedSamples;
    if (fellBack && !logged) {
        logged = true;
        Log::info(std::string("snow targets: this GPU cannot render RGBA32F with ") + std::to_string(wantedSamples) +
                  " samples; using " + textureFormatName(chosen.format) + " with " + std::to_string(chosen.samples) +
                  (chosen.samples == 1 ? " sample" : " samples"));
    }
    return chosen;
}

void resetSnowFormatLog() { logged = false; }
}  // namespace tarla
