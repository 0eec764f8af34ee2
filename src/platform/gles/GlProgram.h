#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/gles/GlObjects.h"
#include "platform/gles/ShaderSource.h"
#include "shared/Math.h"
#include "shared/render/GpuResource.h"
#include "shared/render/PropertyId.h"

namespace tarla::gles {
// Values the renderer supplies itself for every draw, ahead of any material or global value.
enum class BuiltinUniform : unsigned char { None, ObjectToWorld, WorldToObject, MatrixMVP, MatrixV, MatrixP, MatrixVP };

struct UniformSlot {
    PropertyId id;
    GLint location = -1;
    GLenum type = 0;
    BuiltinUniform builtin = BuiltinUniform::None;
};
struct SamplerSlot {
    PropertyId id;
    GLint location = -1;
    int unit = 0;
    GLint texelSizeLocation = -1;  // "<name>_TexelSize": (1 / width, 1 / height, width, height)
    bool shadow = false;           // a sampler2DShadow: takes depth textures only
};
struct ImageSlot {
    PropertyId id;
    int unit = 0;
};
struct StorageSlot {
    PropertyId id;
    GLuint binding = 0;
};
// A uniform block of a compute program, read at each dispatch straight from the GPU buffer bound
// under the block's name, which holds the whole block (GL wants every byte of it backed); with
// nothing bound, from a block of zeros of the program's own. A software rasterizer reads
// uniforms once for all lanes where it reads storage lane by lane.
struct UniformBlockSlot {
    PropertyId id;
    GLuint binding = 0;
    GLsizeiptr bytes = 0;
    GlName zeros;
};

// Sources that test this name (lighting.glsl does) are built a second time with it defined:
// the program draws with that build while the sun's shadow map is published, and without the
// shadow lookups otherwise (the software rasterizer pays for lookups in branches not taken).
inline constexpr const char* sunShadowsDefine = "TARLA_SUN_SHADOWS";

// A linked program with what it declares, looked up once at link time.
// Every program alive is known, so that a new GL context gets all of them again at once.
struct GlProgram : GpuResource {
    GlProgram();
    ~GlProgram() override;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram& operator=(GlProgram&&) noexcept = default;

    GlName program;
    std::vector<UniformSlot> uniforms;
    std::vector<SamplerSlot> samplers;
    std::vector<ImageSlot> images;
    std::vector<StorageSlot> storage;
    std::vector<UniformBlockSlot> uniformBlocks;  // compute programs
    glm::ivec3 groupSize{0};  // compute programs
    std::unique_ptr<GlProgram> withSunShadows;  // the build with sunShadowsDefine, if the sources test it
    // What it was built from, to build it again in a new GL context: vertex and fragment, or compute.
    std::vector<ShaderSource> sources;
};

// Vertex attribute locations every program gets (bound by name before linking).
enum AttributeLocation : GLuint { PositionAttribute = 0, NormalAttribute = 1, UvAttribute = 2, ColorAttribute = 3 };

// The program, or the compiler's or linker's message (lines named file:line); the fault names no
// file, the asset that asked for the program does.
struct DeviceLimits;
// A program the device limits forbid (storage in a vertex shader on a phone profile, say) is refused.
DataResult<std::unique_ptr<GlProgram>> buildProgram(const ShaderSource& vertex, const ShaderSource& fragment,
                                                    const DeviceLimits& limits);
DataResult<std::unique_ptr<GlProgram>> buildComputeProgram(const ShaderSource& compute, const DeviceLimits& limits);
// Builds a program of a lost GL context again from its sources, in place (its address is kept
// by its shader or compute program). False if the new context refuses it.
bool rebuildProgram(GlProgram& program, const DeviceLimits& limits);
// Builds every program of a lost context again; the number that the new context refused.
int rebuildLostPrograms(const DeviceLimits& limits);
// The compute program's uniform blocks with their staging buffers (GlUniformBlocks.cpp).
void reflectUniformBlocks(GlProgram& p);
}  // namespace tarla::gles
