/*
 * Turns a JSON description into a ComputeProgram, one kernel at a time: check the keys, pick the
 * source, assemble it with its defines, then build it and record its buffers. The first fault ends
 * the load, and the half-built program is freed with its unique_ptr. Kernels are added in file
 * order, so a kernel's place in the array is its index in the program.
 */
#include "platform/gles/ComputeProgramLoader.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/GlProgram.h"
#include "platform/gles/JsonAsset.h"

namespace tarla::gles {
DataResult<std::unique_ptr<ComputeProgram>> loadComputeProgram(AssetCache& assets, const std::string& path) {
    auto parsed = loadJsonAsset(assets, path);
    if (!parsed) return parsed;
    const Json& j = *parsed;
    if (Checked keys = checkKeys(j, {"source", "kernels"}, path, ""); !keys) return keys;
    if (!j.contains("kernels") || !j["kernels"].is_array() || j["kernels"].empty())
        return jsonError(path, "/kernels", "a compute program needs at least one kernel");
    auto program = std::make_unique<ComputeProgram>();
    program->path = path;
    const Json& kernels = j["kernels"];
    for (size_t i = 0; i < kernels.size(); ++i) {
        std::string at = pointerTo("/kernels", i);
        const Json& k = kernels[i];
        if (Checked keys = checkKeys(k, {"name", "source", "defines"}, path, at); !keys) return keys;
        if (!k.contains("name") || !k["name"].is_string()) return jsonError(path, at, "a kernel needs a \"name\"");
        std::string name = k["name"];
        // The kernel's own source wins over the program's shared one. A value that is not a string
        // throws here, and AssetCache turns that into an error of this file.
        std::string source = k.contains("source") ? k["source"].get<std::string>() : j.value("source", "");
        if (source.empty()) return jsonError(path, at, "kernel \"" + name + "\" has no source");
        // The second kernel, if named "Sphere", gets KERNEL_Sphere and KERNEL_INDEX=1.
        std::vector<std::string> defines = {"KERNEL_" + name, "KERNEL_INDEX=" + std::to_string(i)};
        if (k.contains("defines"))
            for (const Json& d : k["defines"]) defines.push_back(d.get<std::string>());
        DataResult<ShaderSource> src = assembleShaderSource(ShaderStage::Compute, source, defines, assets.sourceReader());
        if (!src) return DataError{path, "kernel \"" + name + "\"", 0, src.error().text()};
        if (!assets.hasDevice()) {
            // The kernel is still added, so names and indices are the same as with a device.
            program->addKernel(name);
            continue;
        }
        DataResult<std::unique_ptr<GlProgram>> built = buildComputeProgram(*src, assets.deviceLimits());
        if (!built) return DataError{path, "kernel \"" + name + "\"", 0, built.error().text()};
        std::unique_ptr<GlProgram> gl = std::move(built).value();
        glm::ivec3 g = gl->groupSize;
        // Only the product counts: 32x1x1 and 8x4x1 both pass, 8x8x1 gives 64 and is refused.
        if (g.x * g.y * g.z != ComputeProgram::threadsPerGroup) {
            return DataError{path, "kernel \"" + name + "\"", 0,
                             "runs " + std::to_string(g.x) + "x" + std::to_string(g.y) + "x" + std::to_string(g.z) +
                                 " threads per group; every kernel runs 32 (layout(local_size_x = 32) in;)"};
        }
        ComputeProgram::Kernel& kernel = program->addKernel(name);
        kernel.groupSize = g;
        // Storage buffers come first, then uniform blocks. Both are read before gl is moved into
        // the kernel below.
        for (const StorageSlot& s : gl->storage) kernel.buffers.push_back(s.id);
        for (const UniformBlockSlot& b : gl->uniformBlocks) kernel.buffers.push_back(b.id);
        kernel.program = std::move(gl);
    }
    return program;
}
}  // namespace tarla::gles
