#pragma once
#include "platform/gles/GlesDevice.h"

namespace tarla::gles {
// Where a draw's values come from, first found wins: the renderer's overrides (a blit's
// "_MainTex"), the material's values, the defaults of the material's shader, the defaults of
// the drawing shader (another one when replacing), then, for names neither shader declares,
// the globals.
struct GlesDevice::DrawContext {
    const PropertyBlock* overrides = nullptr;
    const PropertyBlock* material = nullptr;
    const Shader* shader = nullptr;          // the shader drawing
    const Shader* materialShader = nullptr;  // the material's own
    mat4 model{1.0f};
    mat4 view{1.0f};
    mat4 projection{1.0f};
};

// A draw's value of `id` by the order above; `declaring` is the shader whose declared property
// it is, if any.
const PropertyValue* findDrawValue(PropertyId id, const GlesDevice::DrawContext& dc, const PropertyBlock& globals,
                                   const Shader*& declaring);
}  // namespace tarla::gles
