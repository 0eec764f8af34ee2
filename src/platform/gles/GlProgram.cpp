/*
 * Compiles and links shader sources into GlProgram objects, then asks the driver which uniforms,
 * samplers, images and storage blocks each one declares. A build runs in a fixed order: compile,
 * link, reflect, compare with the device limits, and keep the sources. Programs register
 * themselves by address in a shared set, which rebuildLostPrograms walks after a context loss to
 * build the lost ones again in place from those sources. Compile, link, reflection and limit
 * failures come back as a DataError without a file name.
 */
#include "platform/gles/GlProgram.h"
#include <unordered_set>
#include "platform/gles/DeviceLimits.h"
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tarla::gles {
namespace {
// The compiler's and linker's messages: the shader asset that asked names the file and pass.
DataError programFault(std::string message) { return DataError{"", "", 0, std::move(message)}; }

// TARLA_SHADER_DUMP=DIR writes every source handed to the driver into DIR, one file per stage
// (NNNN.vert, .frag, .comp), so an offline compiler can check exactly what the game compiles.
void dumpSource(GLenum type, const std::string& text) {
    const char* dir = std::getenv("TARLA_SHADER_DUMP");
    if (!dir || !*dir) return;
    static std::atomic<int> counter{0};
    const char* ext = type == GL_VERTEX_SHADER ? "vert" : type == GL_FRAGMENT_SHADER ? "frag" : "comp";
    char name[32];
    std::snprintf(name, sizeof name, "/%04d.%s", counter.fetch_add(1), ext);
    // The directory is not created here; if the file cannot be opened the dump is skipped and
    // compiling goes on. Rebuilt programs are dumped again under new numbers.
    if (FILE* f = std::fopen((std::string(dir) + name).c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

// Returns the compiled shader as an owning name, so a failed one is deleted on return. The source
// is dumped before compiling, which means a source the driver rejects is in the dump as well.
DataResult<GlName> compileStage(GLenum type, const ShaderSource& source) {
    dumpSource(type, source.text);
    GlName shader = GlName::create(GlKind::Shader, type);
    const char* text = source.text.c_str();
    glShaderSource(shader.id(), 1, &text, nullptr);
    glCompileShader(shader.id());
    GLint ok = 0;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader.id(), GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminator and is 0 without a log. At least one zero
        // byte is kept, so the search below then finds it and leaves an empty string.
        std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader.id(), length, nullptr, log.data());
        log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
        std::string described = describeCompileLog(log, source);
        const char* stage = type == GL_VERTEX_SHADER ? "vertex" : type == GL_FRAGMENT_SHADER ? "fragment" : "compute";
        return programFault(std::string(stage) + ": " + (described.empty() ? std::string("compile failed") : described));
    }
    return shader;
}

Checked link(GlProgram& p) {
    glLinkProgram(p.program.id());
    GLint ok = 0;
    glGetProgramiv(p.program.id(), GL_LINK_STATUS, &ok);
    if (ok) return {};
    GLint length = 0;
    glGetProgramiv(p.program.id(), GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(p.program.id(), length, nullptr, log.data());
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return programFault("link: " + log);
}

bool isSampler(GLenum t) { return t == GL_SAMPLER_2D || t == GL_SAMPLER_2D_SHADOW; }
// These are listed so that reflect can refuse them by name; otherwise they would land among the
// plain uniforms.
bool isOtherSampler(GLenum t) {
    return t == GL_SAMPLER_3D || t == GL_SAMPLER_CUBE || t == GL_SAMPLER_2D_ARRAY ||
           t == GL_SAMPLER_2D_ARRAY_SHADOW || t == GL_SAMPLER_CUBE_SHADOW || t == GL_INT_SAMPLER_2D ||
           t == GL_UNSIGNED_INT_SAMPLER_2D || t == GL_SAMPLER_2D_MULTISAMPLE;
}
bool isImage(GLenum t) { return t == GL_IMAGE_2D || t == GL_INT_IMAGE_2D || t == GL_UNSIGNED_INT_IMAGE_2D; }

BuiltinUniform builtinOf(std::string_view name) {
    if (name == "_ObjectToWorld") return BuiltinUniform::ObjectToWorld;
    if (name == "_WorldToObject") return BuiltinUniform::WorldToObject;
    if (name == "_MatrixMVP") return BuiltinUniform::MatrixMVP;
    if (name == "_MatrixV") return BuiltinUniform::MatrixV;
    if (name == "_MatrixP") return BuiltinUniform::MatrixP;
    if (name == "_MatrixVP") return BuiltinUniform::MatrixVP;
    return BuiltinUniform::None;
}

// Fills the slot lists of a linked program and assigns texture units in the order the driver lists
// the samplers. The program has to be in use meanwhile, because glUniform1i writes to the current
// one.
Checked reflect(GlProgram& p) {
    GLuint prog = p.program.id();
    glUseProgram(prog);
    GLint count = 0, maxLength = 0;
    glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(prog, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::string name(static_cast<size_t>(maxLength + 1), '\0');
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0, length = 0;
        GLenum type = 0;
        glGetActiveUniform(prog, static_cast<GLuint>(i), maxLength + 1, &length, &size, &type, name.data());
        std::string n(name.data(), static_cast<size_t>(length));
        GLuint index = static_cast<GLuint>(i);
        // Members of a uniform block have no location of their own, so they are left out here; for
        // compute programs reflectUniformBlocks handles the blocks.
        GLint blockIndex = -1;
        glGetActiveUniformsiv(prog, 1, &index, GL_UNIFORM_BLOCK_INDEX, &blockIndex);
        if (blockIndex != -1) continue;  // uniform blocks are not used by this renderer
        // GL reports an array by its first element: "_Weights[0]" becomes "_Weights", the name its
        // property id is made from.
        if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
        GLint location = glGetUniformLocation(prog, n.c_str());
        if (isSampler(type)) {
            // Units 0 to 14 are handed out, so a sixteenth sampler is refused.
            if (nextUnit >= 15) {  // unit 15 is where the renderer sets textures up
                return programFault("uniform " + n + ": more than 15 textures in one program");
            }
            // The companion's location is -1 when the shader does not declare it or the compiler
            // removed it.
            SamplerSlot s{propertyId(n), location, nextUnit++, glGetUniformLocation(prog, (n + "_TexelSize").c_str()),
                          type == GL_SAMPLER_2D_SHADOW};
            glUniform1i(location, s.unit);
            p.samplers.push_back(s);
        } else if (isOtherSampler(type)) {
            return programFault("uniform " + n + ": only sampler2D and sampler2DShadow textures are supported");
        } else if (isImage(type)) {
            // In GLES an image's unit is fixed by its layout binding and cannot be set with
            // glUniform1i, so it is read back instead.
            GLint unit = 0;
            glGetUniformiv(prog, location, &unit);
            p.images.push_back(ImageSlot{propertyId(n), unit});
        } else {
            p.uniforms.push_back(UniformSlot{propertyId(n), location, type, builtinOf(n)});
        }
    }
    // The _TexelSize companions are filled with their sampler; drop them from the plain list.
    std::erase_if(p.uniforms, [&](const UniformSlot& u) {
        // This waits until the loop is done because a companion may be listed before its sampler.
        // The location test matters: samplers without a companion hold -1, which must not match.
        for (auto& s : p.samplers)
            if (s.texelSizeLocation == u.location && u.location >= 0) return true;
        return false;
    });
    GLint blocks = 0;
    glGetProgramInterfaceiv(prog, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    for (GLint b = 0; b < blocks; ++b) {
        char blockName[256];
        GLsizei length = 0;
        glGetProgramResourceName(prog, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(b), sizeof blockName, &length,
                                 blockName);
        const GLenum property = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceiv(prog, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(b), 1, &property, 1, nullptr,
                               &binding);
        p.storage.push_back(StorageSlot{propertyId(std::string_view(blockName, static_cast<size_t>(length))),
                                        static_cast<GLuint>(binding)});
    }
    glUseProgram(0);
    return {};
}

// Locations bound by name take effect at the next link, so this has to run before link().
void bindAttributes(GLuint prog) {
    glBindAttribLocation(prog, PositionAttribute, "a_position");
    glBindAttribLocation(prog, NormalAttribute, "a_normal");
    glBindAttribLocation(prog, UvAttribute, "a_uv");
    glBindAttribLocation(prog, ColorAttribute, "a_color");
}
}  // namespace

DataResult<std::unique_ptr<GlProgram>> buildProgram(const ShaderSource& vertex, const ShaderSource& fragment,
                                                    const DeviceLimits& limits) {
    // The limits are first checked on the source text, before the driver compiles anything.
    for (const auto& [stage, source] : {std::pair{GL_VERTEX_SHADER, &vertex}, std::pair{GL_FRAGMENT_SHADER, &fragment}})
        if (std::string beyond = stageBeyondLimits(stage, source->text, limits); !beyond.empty())
            return programFault(beyond);
    DataResult<GlName> vertexStage = compileStage(GL_VERTEX_SHADER, vertex);
    if (!vertexStage) return vertexStage;
    DataResult<GlName> fragmentStage = compileStage(GL_FRAGMENT_SHADER, fragment);
    if (!fragmentStage) return fragmentStage;
    const GlName& vs = *vertexStage;
    const GlName& fs = *fragmentStage;
    auto p = std::make_unique<GlProgram>();
    p->program = GlName::create(GlKind::Program);
    glAttachShader(p->program.id(), vs.id());
    glAttachShader(p->program.id(), fs.id());
    bindAttributes(p->program.id());
    if (Checked linked = link(*p); !linked) return linked;
    // A shader that is still attached is only marked for deletion; detaching lets the stage names
    // free theirs when this function returns.
    glDetachShader(p->program.id(), vs.id());
    glDetachShader(p->program.id(), fs.id());
    if (Checked reflected = reflect(*p); !reflected) return reflected;
    if (std::string beyond = programBeyondLimits(*p, limits, false); !beyond.empty()) return programFault(beyond);
    // The number of sources is how rebuildProgram tells the kinds apart: two for vertex and
    // fragment, one for compute.
    p->sources = {vertex, fragment};
    return p;
}

DataResult<std::unique_ptr<GlProgram>> buildComputeProgram(const ShaderSource& compute, const DeviceLimits& limits) {
    DataResult<GlName> computeStage = compileStage(GL_COMPUTE_SHADER, compute);
    if (!computeStage) return computeStage;
    const GlName& cs = *computeStage;
    auto p = std::make_unique<GlProgram>();
    p->program = GlName::create(GlKind::Program);
    glAttachShader(p->program.id(), cs.id());
    if (Checked linked = link(*p); !linked) return linked;
    glDetachShader(p->program.id(), cs.id());
    // The driver reports the local size only for a linked compute program; local_size_x = 8,
    // local_size_y = 8 gives (8, 8, 1).
    GLint size[3] = {0, 0, 0};
    glGetProgramiv(p->program.id(), GL_COMPUTE_WORK_GROUP_SIZE, size);
    p->groupSize = glm::ivec3(size[0], size[1], size[2]);
    if (Checked reflected = reflect(*p); !reflected) return reflected;
    if (std::string beyond = programBeyondLimits(*p, limits, true); !beyond.empty()) return programFault(beyond);
    reflectUniformBlocks(*p);
    p->sources = {compute};
    return p;
}

namespace {
// Non-owning pointers. The set is created inside the first program's constructor, so it also
// outlives programs with static lifetime.
std::unordered_set<GlProgram*>& livePrograms() {
    static std::unordered_set<GlProgram*> programs;
    return programs;
}
}  // namespace

// Registration belongs to the address: move assignment replaces a program's contents and leaves
// the set alone.
GlProgram::GlProgram() { livePrograms().insert(this); }
GlProgram::~GlProgram() { livePrograms().erase(this); }

int rebuildLostPrograms(const DeviceLimits& limits) {
    // Rebuilding makes (and drops) programs: go over a copy.
    const std::vector<GlProgram*> programs(livePrograms().begin(), livePrograms().end());
    int refused = 0;
    // The copy can hold stale pointers, since a sun shadow build that is refused along with its
    // owner is destroyed there. So contains() must come before p is dereferenced. lost() skips
    // shadow builds that were already rebuilt through their owner.
    for (GlProgram* p : programs)
        if (livePrograms().contains(p) && p->lost() && !rebuildProgram(*p, limits)) ++refused;
    return refused;
}

// Builds a fresh program first and moves it in only on success, so when the main build is refused
// the old contents stay as they were.
bool rebuildProgram(GlProgram& program, const DeviceLimits& limits) {
    DataResult<std::unique_ptr<GlProgram>> fresh =
        program.sources.size() == 1 ? buildComputeProgram(program.sources[0], limits)
        : program.sources.size() == 2 ? buildProgram(program.sources[0], program.sources[1], limits)
                                      : DataResult<std::unique_ptr<GlProgram>>(programFault("no sources kept"));
    if (!fresh) return false;
    // The fresh program has no shadow build, so the assignment below would destroy this one; it is
    // taken out first and put back at the end.
    std::unique_ptr<GlProgram> shadowed = std::move(program.withSunShadows);
    program = std::move(**fresh);
    // If the shadow build is refused it is dropped and the result is false, although the main
    // program has already been replaced.
    if (shadowed && shadowed->lost() && !rebuildProgram(*shadowed, limits)) return false;
    program.withSunShadows = std::move(shadowed);
    return true;
}
}  // namespace tarla::gles
