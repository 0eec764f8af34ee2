/*
 * Holds the named limit profiles, lowers them to what the driver reports, and tests shaders and
 * programs against them. A profile comes from named(), narrowToDriver() then fits it to the
 * current GL context, and the two check functions compare GL's reflection data with the result.
 * They answer with a message, empty when nothing is exceeded, and each stops at the first excess
 * it finds.
 */
#include "platform/gles/DeviceLimits.h"
#include <algorithm>
#include "platform/gles/Gl.h"
#include "platform/gles/GlProgram.h"

namespace tarla::gles {
namespace {
DeviceLimits phone() {
    // Starts from the defaults of "full", so whatever is not set here, such as half-float targets,
    // stays allowed.
    DeviceLimits l;
    l.name = "phone";
    l.vertexStorage = false;
    l.fragmentStorage = false;
    l.maxUniformBlockBytes = 16 * 1024;
    l.maxComputeInvocations = 128;
    l.maxTextureSize = 2048;
    l.maxSamples = 4;
    l.float32Linear = false;
    l.multisampledFloatTargets = false;
    return l;
}

// Gives the smaller of the two figures, where a profile of 0 sets no bound: 2048 against a
// driver's 16384 stays 2048, 4 against 2 becomes 2, and 0 against 16384 becomes 16384. A driver
// that reports nothing leaves the profile's figure.
int narrowed(int profile, GLenum query) {
    GLint driver = 0;
    glGetIntegerv(query, &driver);
    if (driver <= 0) return profile;
    return profile > 0 ? std::min(profile, int(driver)) : int(driver);
}
}  // namespace

// These names appear in the error of named(), so a new profile needs an entry here and a branch
// there.
std::vector<std::string> DeviceLimits::names() { return {"full", "phone", "phone-strict"}; }

DataResult<DeviceLimits> DeviceLimits::named(std::string_view name) {
    if (name == "full") return DeviceLimits{};
    if (name == "phone") return phone();
    if (name == "phone-strict") {
        DeviceLimits l = phone();
        l.name = "phone-strict";
        l.float32Targets = false;
        return l;
    }
    std::string list;
    for (const std::string& n : names()) list += (list.empty() ? "" : ", ") + n;
    return DataError{"", "", 0, "unknown device limits \"" + std::string(name) + "\" (there are " + list + ")"};
}

// Needs a current GL context. The storage flags can only go from true to false here, so what a
// profile forbids stays forbidden on a driver that has it.
void DeviceLimits::narrowToDriver() {
    maxUniformBlockBytes = narrowed(maxUniformBlockBytes, GL_MAX_UNIFORM_BLOCK_SIZE);
    maxComputeInvocations = narrowed(maxComputeInvocations, GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS);
    maxTextureSize = narrowed(maxTextureSize, GL_MAX_TEXTURE_SIZE);
    maxSamples = narrowed(maxSamples, GL_MAX_SAMPLES);
    GLint blocks = 0;
    glGetIntegerv(GL_MAX_VERTEX_SHADER_STORAGE_BLOCKS, &blocks);
    if (blocks <= 0) vertexStorage = false;
    glGetIntegerv(GL_MAX_FRAGMENT_SHADER_STORAGE_BLOCKS, &blocks);
    if (blocks <= 0) fragmentStorage = false;
}

std::string DeviceLimits::refusal(const std::string& what) const { return "device limits \"" + name + "\": " + what; }

std::string stageBeyondLimits(unsigned stage, const std::string& source, const DeviceLimits& limits) {
    const bool vertex = stage == GL_VERTEX_SHADER;
    // Any stage but the vertex one is judged by the fragment flag. Where storage is allowed, the
    // extra compile below is skipped.
    if (vertex ? limits.vertexStorage : limits.fragmentStorage) return {};
    // Drivers do not agree on which stage of a linked program references a storage block (Mesa
    // says none), so the stage is asked on its own, as a program of one stage.
    const char* text = source.c_str();
    const GLuint p = glCreateShaderProgramv(stage, 1, &text);
    if (!p) return {};
    GLint buffers = 0, uniforms = 0;
    glGetProgramInterfaceiv(p, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &buffers);
    glGetProgramInterfaceiv(p, GL_UNIFORM, GL_ACTIVE_RESOURCES, &uniforms);
    std::string found;
    const char* stageName = vertex ? "vertex" : "fragment";
    if (buffers > 0) {
        char name[128] = {};
        // Names only the first block. GL cuts a name to fit and ends it with a zero, so at most
        // 127 characters appear in the message.
        glGetProgramResourceName(p, GL_SHADER_STORAGE_BLOCK, 0, sizeof name, nullptr, name);
        found = limits.refusal(std::string("the ") + stageName + " shader reads storage buffer \"" + name +
                               "\"; this GPU has no storage buffers in that stage");
    }
    // Images are looked for only when no buffer was found, and the loop ends at the first one. It
    // does not return from inside, because the program still has to be deleted below.
    for (GLint i = 0; found.empty() && i < uniforms; ++i) {
        const GLenum typeProp = GL_TYPE;
        GLint type = 0;
        glGetProgramResourceiv(p, GL_UNIFORM, GLuint(i), 1, &typeProp, 1, nullptr, &type);
        const bool image = type == GL_IMAGE_2D || type == GL_INT_IMAGE_2D || type == GL_UNSIGNED_INT_IMAGE_2D ||
                           type == GL_IMAGE_3D || type == GL_IMAGE_2D_ARRAY || type == GL_IMAGE_CUBE;
        if (!image) continue;
        char name[128] = {};
        glGetProgramResourceName(p, GL_UNIFORM, GLuint(i), sizeof name, nullptr, name);
        found = limits.refusal(std::string("the ") + stageName + " shader uses image \"" + name +
                               "\"; this GPU has no images in that stage");
    }
    glDeleteProgram(p);
    return found;
}

std::string programBeyondLimits(const GlProgram& program, const DeviceLimits& limits, bool compute) {
    const GLuint p = program.program.id();
    // The group size may only be asked of a program with a compute stage, hence the flag. A limit
    // of 0 skips the test.
    if (compute && limits.maxComputeInvocations > 0) {
        GLint size[3] = {0, 0, 0};
        glGetProgramiv(p, GL_COMPUTE_WORK_GROUP_SIZE, size);
        // The cast widens the first factor, so the whole product is worked out in 64 bits. A
        // 16x16x1 group makes 256, over the phone profile's 128.
        const long long invocations = (long long)size[0] * size[1] * size[2];
        if (invocations > limits.maxComputeInvocations)
            return limits.refusal(std::to_string(invocations) + " compute invocations a group, more than " +
                                  std::to_string(limits.maxComputeInvocations));
    }
    GLint blocks = 0;
    glGetProgramInterfaceiv(p, GL_UNIFORM_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    for (GLint i = 0; i < blocks; ++i) {
        const GLenum prop = GL_BUFFER_DATA_SIZE;
        GLint bytes = 0;
        glGetProgramResourceiv(p, GL_UNIFORM_BLOCK, GLuint(i), 1, &prop, 1, nullptr, &bytes);
        // A block of exactly the limit passes: with 16384 bytes, 256 mat4 fit and 257 (16448
        // bytes) are refused.
        if (limits.maxUniformBlockBytes > 0 && bytes > limits.maxUniformBlockBytes) {
            char name[128] = {};
            glGetProgramResourceName(p, GL_UNIFORM_BLOCK, GLuint(i), sizeof name, nullptr, name);
            return limits.refusal("uniform block \"" + std::string(name) + "\" holds " + std::to_string(bytes) +
                                  " bytes, more than " + std::to_string(limits.maxUniformBlockBytes));
        }
    }
    return {};
}
}  // namespace tarla::gles
