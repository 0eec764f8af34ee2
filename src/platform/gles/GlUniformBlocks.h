#pragma once
#include "platform/gles/GlProgram.h"
#include "shared/render/PropertyBlock.h"

namespace tarla::gles {
// Before a dispatch (the program in use): copies each uniform block's buffer, as `bindings`
// holds it under the block's name, into the block and binds it. False, with the block's name in
// `released`, when that buffer has been released: the dispatch must not run.
bool fillUniformBlocks(const GlProgram& p, const PropertyBlock& bindings, PropertyId& released);
}  // namespace tarla::gles
