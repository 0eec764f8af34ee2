// Uniform blocks of compute programs: each reads the GPU buffer bound under its name.
#include <string>
#include <vector>
#include "platform/gles/GlProgram.h"
#include "platform/gles/GlResources.h"
#include "platform/gles/GlUniformBlocks.h"
#include "shared/render/GpuBuffer.h"

namespace tarla::gles {
// Runs on a linked program, since the block queries below read the result of linking. Slots are
// appended to p.uniformBlocks without clearing it, so a second call on the same program would list
// its blocks twice.
void reflectUniformBlocks(GlProgram& p) {
    const GLuint prog = p.program.id();
    GLint blocks = 0;
    glGetProgramiv(prog, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    for (GLint b = 0; b < blocks; ++b) {
        char blockName[256];
        GLsizei length = 0;
        glGetActiveUniformBlockName(prog, static_cast<GLuint>(b), sizeof blockName, &length, blockName);
        GLint bytes = 0;
        glGetActiveUniformBlockiv(prog, static_cast<GLuint>(b), GL_UNIFORM_BLOCK_DATA_SIZE, &bytes);
        UniformBlockSlot slot;
        const std::string name(blockName, static_cast<size_t>(length));
        slot.id = propertyId(name);
        // The block's index doubles as its binding point: block 2 reads binding 2, so no two
        // blocks of one program share a buffer binding.
        slot.binding = static_cast<GLuint>(b);
        slot.bytes = bytes;
        glUniformBlockBinding(prog, static_cast<GLuint>(b), slot.binding);
        // What the block reads with nothing bound: all zeros, so a count in it reads 0.
        slot.zeros = GlName::create(GlKind::Buffer);
        const std::vector<unsigned char> zeros(static_cast<size_t>(bytes), 0);
        glBindBuffer(GL_UNIFORM_BUFFER, slot.zeros.id());
        glBufferData(GL_UNIFORM_BUFFER, bytes, zeros.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        p.uniformBlocks.push_back(std::move(slot));
    }
}

// Stops at the first refused block, leaving the blocks before it bound. `refused` is written only
// on failure.
bool bindUniformBlocks(const GlProgram& p, const PropertyBlock& bindings, PropertyId& refused, bool& tooSmall) {
    for (const UniformBlockSlot& slot : p.uniformBlocks) {
        const PropertyValue* v = bindings.find(slot.id);
        // Never bound, or unbound with a null buffer: the block reads zeros.
        GLuint source = slot.zeros.id();
        if (v && v->type == PropertyType::Buffer && v->buffer.wasSet()) {
            const GpuBuffer* buffer = v->buffer.get();
            // The size is asked only of a valid buffer, so tooSmall stays false for a released one
            // and the caller can tell the two cases apart. For a 64-byte block, a 48-byte buffer
            // is refused and an 80-byte one passes.
            tooSmall = buffer && buffer->isValid() && static_cast<GLsizeiptr>(buffer->byteSize()) < slot.bytes;
            if (!buffer || !buffer->isValid() || tooSmall) {
                refused = slot.id;
                return false;
            }
            source = static_cast<const GlBuffer*>(buffer->gpuResource())->buffer.id();
        }
        // The range stops at the block's size, so a larger buffer exposes just its first
        // slot.bytes bytes.
        glBindBufferRange(GL_UNIFORM_BUFFER, slot.binding, source, 0, slot.bytes);
    }
    return true;
}
}  // namespace tarla::gles
