#pragma once
// Checks a parsed glTF file before anything is read out of its buffers: every index it holds
// names something that exists, every accessor's bytes lie inside its buffer view and every view
// inside its buffer, counts are bounded, and no extension it requires is one we do not read.
#include <string>
#include "shared/DataResult.h"

namespace tinygltf {
class Model;
}

namespace tarla::gles {
// More vertices or indices than this in one model is not a phone game's asset.
constexpr size_t maxGltfElements = size_t(1) << 22;

// What is wrong, with where in the file ("accessors/3": "1200 bytes past the end of buffer view 2").
Checked checkGltfModel(const tinygltf::Model& model);
}  // namespace tarla::gles
