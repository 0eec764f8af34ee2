#pragma once
#include <memory>
#include <string>
#include "shared/DataResult.h"
#include "shared/render/AssetPath.h"
#include "shared/render/ComputeProgram.h"

namespace tarla::gles {
class AssetCache;

// A compute program asset (JSON): kernels in index order, each a GLSL ES 3.10 compute source.
// Kernels may share one source file told apart by defines: every kernel is compiled with
// KERNEL_<name> and KERNEL_INDEX <index> defined, plus its own "defines".
//   { "source": "compute/particles.comp",
//     "kernels": [ { "name": "Spot" }, { "name": "Sphere" }, { "name": "Box", "defines": ["BOX"] } ] }
// A kernel may name its own "source". Every kernel must run 32 threads per group. A cache
// without a device checks the sources but compiles nothing: the kernels have no programs.
DataResult<std::unique_ptr<ComputeProgram>> loadComputeProgram(AssetCache& assets, const std::string& path);
}  // namespace tarla::gles
