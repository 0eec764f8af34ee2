#pragma once
#include "shared/DataResult.h"
#include "platform/gles/JsonAsset.h"
#include "shared/render/RenderState.h"

namespace tarla::gles {
// Reads "blend", "depthTest", "depthWrite", "cull", "colorWrite", "pointsAsQuads" and "pointsAsStrips" of a pass.
Checked readRenderState(const Json& pass, RenderState& state, const std::string& file, const std::string& pointer);
}  // namespace tarla::gles
