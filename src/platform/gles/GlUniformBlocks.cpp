// Uniform blocks of compute programs: each is filled from the GPU buffer bound under its name.
#include <algorithm>
#include <string>
#include <vector>
#include "platform/gles/GlProgram.h"
#include "platform/gles/GlResources.h"
#include "platform/gles/GlUniformBlocks.h"
#include "shared/render/GpuBuffer.h"

namespace tarla::gles {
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
        slot.binding = static_cast<GLuint>(b);
        slot.bytes = bytes;
        glUniformBlockBinding(prog, static_cast<GLuint>(b), slot.binding);
        // Zeros to start with: a block never shows what the driver's memory held before.
        slot.staging = GlName::create(GlKind::Buffer);
        const std::vector<unsigned char> zeros(static_cast<size_t>(bytes), 0);
        glBindBuffer(GL_UNIFORM_BUFFER, slot.staging.id());
        glBufferData(GL_UNIFORM_BUFFER, bytes, zeros.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        const PropertyId countId = propertyId(name + "_Count");
        for (const UniformSlot& u : p.uniforms)
            if (u.id == countId && u.type == GL_INT) slot.countLocation = u.location;
        std::erase_if(p.uniforms, [&](const UniformSlot& u) { return u.id == countId && u.type == GL_INT; });
        p.uniformBlocks.push_back(std::move(slot));
    }
}

bool fillUniformBlocks(const GlProgram& p, const PropertyBlock& bindings, PropertyId& released) {
    for (const UniformBlockSlot& slot : p.uniformBlocks) {
        const PropertyValue* v = bindings.find(slot.id);
        int count = 0;
        // Never bound, or unbound with a null buffer: the block holds no records.
        if (v && v->type == PropertyType::Buffer && v->buffer.wasSet()) {
            const GpuBuffer* buffer = v->buffer.get();
            if (!buffer || !buffer->isValid()) {
                released = slot.id;
                return false;
            }
            const auto bytes = std::min(static_cast<GLsizeiptr>(buffer->byteSize()), slot.bytes);
            glBindBuffer(GL_COPY_READ_BUFFER, static_cast<const GlBuffer*>(buffer->gpuResource())->buffer.id());
            glBindBuffer(GL_COPY_WRITE_BUFFER, slot.staging.id());
            glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, bytes);
            glBindBuffer(GL_COPY_READ_BUFFER, 0);
            glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
            count = buffer->count();
        }
        if (slot.countLocation >= 0) glUniform1i(slot.countLocation, count);
        glBindBufferBase(GL_UNIFORM_BUFFER, slot.binding, slot.staging.id());
    }
    return true;
}
}  // namespace tarla::gles
