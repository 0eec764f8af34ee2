#include "platform/gles/ComputeProgramLoader.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/GlProgram.h"
#include "platform/gles/JsonAsset.h"

namespace tarla::gles {
std::unique_ptr<ComputeProgram> loadComputeProgram(AssetCache& assets, const std::string& path, DataError& error) {
    Json j;
    if (!loadJsonAsset(assets, path, j, error)) return nullptr;
    if (!checkKeys(j, {"source", "kernels"}, path, "", error)) return nullptr;
    if (!j.contains("kernels") || !j["kernels"].is_array() || j["kernels"].empty()) {
        jsonError(error, path, "/kernels", "a compute program needs at least one kernel");
        return nullptr;
    }
    auto program = std::make_unique<ComputeProgram>();
    program->path = path;
    const Json& kernels = j["kernels"];
    for (size_t i = 0; i < kernels.size(); ++i) {
        std::string at = pointerTo("/kernels", i);
        const Json& k = kernels[i];
        if (!checkKeys(k, {"name", "source", "defines"}, path, at, error)) return nullptr;
        if (!k.contains("name") || !k["name"].is_string()) {
            jsonError(error, path, at, "a kernel needs a \"name\"");
            return nullptr;
        }
        std::string name = k["name"];
        std::string source = k.contains("source") ? k["source"].get<std::string>() : j.value("source", "");
        if (source.empty()) {
            jsonError(error, path, at, "kernel \"" + name + "\" has no source");
            return nullptr;
        }
        std::vector<std::string> defines = {"KERNEL_" + name, "KERNEL_INDEX=" + std::to_string(i)};
        if (k.contains("defines"))
            for (const Json& d : k["defines"]) defines.push_back(d.get<std::string>());
        ShaderSource src;
        std::string why;
        if (!assembleShaderSource(ShaderStage::Compute, source, defines, assets.sourceReader(), src, why)) {
            error = DataError{path, "kernel \"" + name + "\"", 0, why};
            return nullptr;
        }
        if (!assets.hasDevice()) {
            program->addKernel(name);
            continue;
        }
        auto gl = buildComputeProgram(src, why);
        if (!gl) {
            error = DataError{path, "kernel \"" + name + "\"", 0, why};
            return nullptr;
        }
        glm::ivec3 g = gl->groupSize;
        if (g.x * g.y * g.z != ComputeProgram::threadsPerGroup) {
            error = DataError{path, "kernel \"" + name + "\"", 0,
                               "runs " + std::to_string(g.x) + "x" + std::to_string(g.y) + "x" + std::to_string(g.z) +
                                   " threads per group; every kernel runs 32 (layout(local_size_x = 32) in;)"};
            return nullptr;
        }
        ComputeProgram::Kernel& kernel = program->addKernel(name);
        kernel.groupSize = g;
        kernel.program = std::move(gl);
    }
    return program;
}
}  // namespace tarla::gles
