#pragma once
#include "shared/render/TextureFormat.h"

namespace tarla {
// The format and sample count the snow's float targets use on this GPU. The snow asks for four
// 32-bit float channels with `wantedSamples` samples; a GPU that cannot render those gets 16-bit
// floats (enough for the snow's 0..1 heights and colour mix) or fewer samples, and the log says
// so once per process.
struct SnowTargetFormat {
    TextureFormat format = TextureFormat::RGBA32F;
    int samples = 1;
};
SnowTargetFormat chooseSnowTargetFormat(int wantedSamples);
// Forgets that the fallback line was logged (tests that force a fallback more than once).
void resetSnowFormatLog();
}  // namespace tarla
