// GPU buffers and compute dispatch of the OpenGL ES device.
#include <cstring>
#include "platform/gles/Gl.h"
#include "platform/gles/GlDrawContext.h"
#include "platform/gles/GlFormats.h"
#include "platform/gles/GlUniformBlocks.h"
#include "platform/gles/GlesDevice.h"
#include "shared/render/ComputeProgram.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/Material.h"

namespace tarla::gles {
// The storage starts with undefined contents, as no data is passed: a reader must wait for an
// upload or a kernel to fill it. The copy target is used for binding because it belongs to no
// vertex array and no shader binding point, so draw state is left alone.
std::unique_ptr<GpuResource> GlesDevice::createBuffer(size_t bytes) {
    auto b = std::make_unique<GlBuffer>();
    b->buffer = GlName::create(GlKind::Buffer);
    b->bytes = bytes;
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->buffer.id());
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return b;
}

// Writes into storage that createBuffer allocated. The offset plus the byte count must stay within
// that size, or GL reports an error and writes nothing.
void GlesDevice::uploadBuffer(const GpuBuffer& buffer, const void* data, size_t bytes, size_t offset) {
    auto* b = static_cast<GlBuffer*>(buffer.gpuResource());
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->buffer.id());
    glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

void GlesDevice::readBuffer(const GpuBuffer& buffer, void* out, size_t bytes, size_t offset) {
    auto* b = static_cast<GlBuffer*>(buffer.gpuResource());
    // Makes earlier shader writes to the buffer visible to the mapping that follows.
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_COPY_READ_BUFFER, b->buffer.id());
    // ES has no glGetBufferSubData: map for reading, which waits for the GPU.
    void* mapped = glMapBufferRange(GL_COPY_READ_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                                    GL_MAP_READ_BIT);
    if (mapped) {
        std::memcpy(out, mapped, bytes);
        glUnmapBuffer(GL_COPY_READ_BUFFER);
    } else {
        // The caller gets zeros rather than whatever its memory held before.
        std::memset(out, 0, bytes);
        warnOnce("GPU buffer read-back failed");
    }
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
}

// Without a draw context, names the program has not set resolve to nothing: uniforms become zero,
// samplers black or blank depth, storage an empty array.
void GlesDevice::dispatch(const ComputeProgram& program, int kernel, int gx, int gy, int gz) {
    runKernel(program, kernel, gx, gy, gz, nullptr);
}

void GlesDevice::dispatchFor(const Material& material, const ComputeProgram& program, int kernel, int gx, int gy,
                             int gz) {
    // No overrides and an identity model matrix. The material's shader fills both shader slots, so
    // its defaults and then the globals also answer names the kernel asks for.
    const DrawContext dc{nullptr, &material.properties(), &material.shader(), &material.shader(), mat4(1.0f),
                         view().view, view().projection};
    runKernel(program, kernel, gx, gy, gz, &dc);
}

// Binds uniforms, samplers, images, storage and uniform blocks, then dispatches. An unbound image
// or a released buffer returns before glDispatchCompute, so a kernel does not run with part of its
// outputs missing.
void GlesDevice::runKernel(const ComputeProgram& program, int kernel, int gx, int gy, int gz, const DrawContext* dc) {
    const ComputeProgram::Kernel& k = program.kernel(kernel);
    const GlProgram* p = liveProgram(k.program.get());
    if (!p) return;
    // The program's own value or binding, else (for a dispatch for a material) the material's.
    auto lookup = [&](PropertyId id, const PropertyBlock& own) {
        const PropertyValue* v = own.find(id);
        const Shader* declaring = nullptr;
        // The kernel's own value wins even when the material has one of the same name.
        return v || !dc ? v : findDrawValue(id, *dc, globals(), declaring);
    };
    glUseProgram(p->program.id());
    // Uniform values belong to the whole program and are shared by its kernels, while textures and
    // buffers below are looked up in this kernel's bindings.
    for (const UniformSlot& u : p->uniforms) uploadUniform(u, lookup(u.id, program.parameters()));
    for (const SamplerSlot& s : p->samplers) {
        const PropertyValue* v = lookup(s.id, k.bindings);
        const Texture* texture = v && v->type == PropertyType::Texture ? v->texture.get() : nullptr;
        // Black replaces a missing texture before the kind check, so the result is not null. A
        // shadow sampler then trades black for the blank depth texture.
        texture = samplerTexture(s, texture ? texture : black_.get());
        bindSampler(s, *texture);
    }
    glActiveTexture(GL_TEXTURE0);
    for (const ImageSlot& im : p->images) {
        const PropertyValue* v = k.bindings.find(im.id);
        const Texture* texture = v && v->type == PropertyType::Texture ? v->texture.get() : nullptr;
        if (!texture) {
            warnOnce(program.path + " kernel " + k.name + ": image \"" + std::string(propertyName(im.id)) +
                     "\" is not bound; dispatch skipped");
            return;
        }
        GlTexture* t = prepareTexture(*texture);
        if (!t) return;
        if (t->depth) {
            warnOnce(program.path + " kernel " + k.name + ": image \"" + std::string(propertyName(im.id)) +
                     "\" is a depth texture; dispatch skipped");
            return;
        }
        // Binds level 0 for reading and writing. The format passed has to be compatible with the
        // one the texture was created with, so it comes from the same format table.
        glBindImageTexture(static_cast<GLuint>(im.unit), t->texture.id(), 0, GL_FALSE, 0, GL_READ_WRITE,
                           glFormat(texture->format()).internalFormat);
    }
    for (const StorageSlot& b : p->storage) {
        const PropertyValue* v = lookup(b.id, k.bindings);
        if (!v || v->type != PropertyType::Buffer || !v->buffer.wasSet()) {
            // Never bound, or unbound with a null buffer: the kernel sees an empty array.
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, b.binding, emptyStorage_.id());
            continue;
        }
        const GpuBuffer* buffer = v->buffer.get();
        if (!buffer || !buffer->isValid()) {
            warnOnce(program.path + " kernel " + k.name + ": buffer \"" + std::string(propertyName(b.id)) +
                     "\" has been released; dispatch skipped");
            return;
        }
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, b.binding,
                         static_cast<const GlBuffer*>(buffer->gpuResource())->buffer.id());
    }
    PropertyId refused;
    // Must start false: bindUniformBlocks leaves it untouched when no block has a buffer bound.
    bool tooSmall = false;
    if (!bindUniformBlocks(*p, k.bindings, refused, tooSmall)) {
        warnOnce(program.path + " kernel " + k.name + ": buffer \"" + std::string(propertyName(refused)) +
                 (tooSmall ? "\" is smaller than its uniform block; dispatch skipped"
                           : "\" has been released; dispatch skipped"));
        return;
    }
    // The three numbers count work groups, not invocations: 8 groups of a kernel with local size
    // 64 run 512 invocations along that axis.
    glDispatchCompute(static_cast<GLuint>(gx), static_cast<GLuint>(gy), static_cast<GLuint>(gz));
    // Later draws, dispatches, copies and read-backs all see what the kernel wrote.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    for (const ImageSlot& im : p->images) {
        const PropertyValue* v = k.bindings.find(im.id);
        const Texture* texture = v ? v->texture.get() : nullptr;
        // The cast below holds for render textures alone, whose GPU resource is a GlRenderTarget.
        if (texture && texture->isRenderTexture()) {
            auto* r = static_cast<GlRenderTarget*>(texture->gpuResource());
            // The kernel wrote level 0, so smaller levels, if there are some, are out of date and
            // flagged for regeneration.
            r->needsMips = r->levels > 1;
        }
    }
}
}  // namespace tarla::gles
