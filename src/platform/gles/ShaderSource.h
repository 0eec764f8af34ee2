#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "shared/DataResult.h"

namespace tarla::gles {
enum class ShaderStage : unsigned char { Vertex, Fragment, Compute };
const char* stageName(ShaderStage stage);

// GLSL ES 3.10 source put together for one stage: the engine's prelude (version, stage and
// pass defines, default precisions), then the file with its #include "path" lines expanded
// (paths under the assets root). `lines` maps each line of `text` back to the file and line it
// came from, so compiler messages can name them (drivers do not agree on #line source numbers).
struct ShaderSource {
    struct Origin {
        int file;  // index into files; 0 is the prelude
        int line;
    };
    std::string text;
    std::vector<std::string> files;
    std::vector<Origin> lines;
};

// Reads an asset file by its path under the assets root.
using SourceReader = std::function<DataResult<std::string>(const std::string& path)>;

// Faults name the file and line of the bad #include.
DataResult<ShaderSource> assembleShaderSource(ShaderStage stage, const std::string& path,
                                              const std::vector<std::string>& defines, const SourceReader& read);
// The same from text in memory (built-in shaders); includes are not allowed there.
ShaderSource shaderSourceFromText(ShaderStage stage, std::string_view name, std::string_view text,
                                  const std::vector<std::string>& defines = {});

// The compiler's log with each "N:LINE(COL): message" rewritten as "file:line: message".
std::string describeCompileLog(const std::string& log, const ShaderSource& source);
}  // namespace tarla::gles
