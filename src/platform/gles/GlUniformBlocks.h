#pragma once
#include "platform/gles/GlProgram.h"
#include "shared/render/PropertyBlock.h"

namespace tarla::gles {
// Before a dispatch (the program in use): binds the buffer `bindings` holds under each uniform
// block's name as that block, or the program's zeros when nothing is bound there. False, with the
// block's name in `refused`, when that buffer has been released or is smaller than the block:
// the dispatch must not run.
bool bindUniformBlocks(const GlProgram& p, const PropertyBlock& bindings, PropertyId& refused, bool& tooSmall);
}  // namespace tarla::gles
