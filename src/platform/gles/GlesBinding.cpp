// How the OpenGL ES device gives a program its values and a mesh its buffers.
#include <cstring>
#include "platform/gles/Gl.h"
#include "platform/gles/GlDrawContext.h"
#include "platform/gles/GlesDevice.h"
#include "shared/render/GpuBuffer.h"

namespace tarla::gles {
// The first hit wins: overrides, the material's own values, the defaults of a shader declaring the
// name, then globals. A declaring shader ends the search even when its defaults hold no value, so
// null can come back with `declaring` set and a global of the same name is not consulted.
// `declaring` stays null when the value came from overrides, the material or globals.
const PropertyValue* findDrawValue(PropertyId id, const GlesDevice::DrawContext& dc, const PropertyBlock& globals,
                                  const Shader*& declaring) {
    declaring = nullptr;
    if (dc.overrides)
        if (auto* v = dc.overrides->find(id)) return v;
    if (dc.material)
        if (auto* v = dc.material->find(id)) return v;
    // The material's shader is asked before the one being drawn with. The two differ when drawMesh
    // is given a replacement shader, and the material's defaults then win over the replacement's.
    for (const Shader* s : {dc.materialShader, dc.shader}) {
        if (s && s->declares(id)) {
            declaring = s;
            return s->defaults.find(id);
        }
    }
    return globals.find(id);
}

// Keeps a texture whose kind fits the sampler: depth for a shadow sampler, colour for a plain one.
// A mismatch gets the blank depth texture or black instead. Null counts as colour, so a plain slot
// gets null back; both callers put a fallback texture in place of null first.
const Texture* GlesDevice::samplerTexture(const SamplerSlot& slot, const Texture* texture) const {
    const auto* made = texture ? static_cast<const GlTexture*>(texture->gpuResource()) : nullptr;
    if (slot.shadow == (made && made->depth)) return texture;
    return slot.shadow ? static_cast<const Texture*>(blankDepth_.get()) : black_.get();
}

// Needs the program in use, because the texel size goes to the current program through
// glUniform4f.
void GlesDevice::bindSampler(const SamplerSlot& slot, const Texture& texture) {
    // Without linear filtering of 32-bit floats a phone samples such a texture as incomplete
    // (black, texelFetch too): refuse it the same way, and say so.
    // (Depth textures compare, which every GPU filters.)
    const TextureFormat f = texture.format();
    const auto* made = static_cast<const GlTexture*>(texture.gpuResource());
    // RGBA16F is left out because ES 3 filters half floats without an extension. The extension
    // matters to 32-bit colour formats alone.
    const bool float32 = isFloatFormat(f) && f != TextureFormat::RGBA16F && !(made && made->depth);
    const bool refused = float32 && !limits_.float32Linear && texture.filtering != Filtering::Nearest;
    if (refused)
        refuse("texture \"" + texture.path + "\" is " + textureFormatName(f) +
               " with linear filtering; this GPU filters 32-bit floats only by nearest sampling");
    GlTexture* t = prepareTexture(refused ? static_cast<const Texture&>(*black_) : texture);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(slot.unit));
    glBindTexture(GL_TEXTURE_2D, t ? t->texture.id() : 0);
    // A negative location means the program has no texel size uniform for this sampler. The size
    // is that of the texture asked for, even when black was bound in its place: 512 by 256 gives
    // (1/512, 1/256, 512, 256).
    if (slot.texelSizeLocation >= 0) {
        auto w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
        glUniform4f(slot.texelSizeLocation, 1.0f / w, 1.0f / h, w, h);
    }
}

// Writes one value to the program in use, converted to the type the GLSL uniform has rather than
// the type the property was set with. A null v stands for a default-constructed value, and
// matrices fall back to identity.
void GlesDevice::uploadUniform(const UniformSlot& u, const PropertyValue* v) {
    static const PropertyValue zero{};
    const PropertyValue& value = v ? *v : zero;
    const vec4& x = value.vector;
    // An Int property gives its integer; other types give the first vector component cut toward
    // zero, so 2.9 becomes 2 and -0.5 becomes 0.
    int i = value.type == PropertyType::Int ? value.intValue : static_cast<int>(x.x);
    switch (u.type) {
        case GL_FLOAT: glUniform1f(u.location, x.x); break;
        case GL_FLOAT_VEC2: glUniform2f(u.location, x.x, x.y); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, x.x, x.y, x.z); break;
        case GL_FLOAT_VEC4: glUniform4f(u.location, x.x, x.y, x.z, x.w); break;
        case GL_INT:
        case GL_BOOL: glUniform1i(u.location, i); break;
        case GL_INT_VEC2: glUniform2i(u.location, static_cast<int>(x.x), static_cast<int>(x.y)); break;
        case GL_INT_VEC3:
            glUniform3i(u.location, static_cast<int>(x.x), static_cast<int>(x.y), static_cast<int>(x.z));
            break;
        case GL_INT_VEC4:
            glUniform4i(u.location, static_cast<int>(x.x), static_cast<int>(x.y), static_cast<int>(x.z),
                        static_cast<int>(x.w));
            break;
        // Negative numbers are clamped to 0, because the cast would turn -1 into 4294967295.
        case GL_UNSIGNED_INT: glUniform1ui(u.location, static_cast<unsigned>(i < 0 ? 0 : i)); break;
        case GL_FLOAT_MAT4: {
            // Anything that is not a matrix uploads identity: a zero matrix would collapse all
            // geometry to a point.
            mat4 m = v && v->type == PropertyType::Matrix ? v->matrix : mat4(1.0f);
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
            break;
        }
        case GL_FLOAT_MAT3: {
            // Keeps the upper left 3x3 part, that is rotation and scale without translation.
            glm::mat3 m(v && v->type == PropertyType::Matrix ? v->matrix : mat4(1.0f));
            glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
            break;
        }
        default: break;
    }
}

// Fills in uniforms, then samplers, then storage buffers for the program already in use. False
// means the draw must not be issued, but the caller still has to run finishDraw, since copies made
// for samplers may be waiting in drawTemporaries_.
bool GlesDevice::bindDrawValues(const GlProgram& p, const DrawContext& dc) {
    // Matrices act on column vectors, so the rightmost applies first: model, then view, then
    // projection.
    const mat4 vp = dc.projection * dc.view;
    for (const UniformSlot& u : p.uniforms) {
        // Built-in matrices come straight from the draw context, so a material property cannot
        // replace them.
        if (u.builtin != BuiltinUniform::None) {
            mat4 m(1.0f);
            switch (u.builtin) {
                case BuiltinUniform::ObjectToWorld: m = dc.model; break;
                case BuiltinUniform::WorldToObject: m = glm::inverse(dc.model); break;
                case BuiltinUniform::MatrixMVP: m = vp * dc.model; break;
                case BuiltinUniform::MatrixV: m = dc.view; break;
                case BuiltinUniform::MatrixP: m = dc.projection; break;
                case BuiltinUniform::MatrixVP: m = vp; break;
                case BuiltinUniform::None: break;
            }
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
            continue;
        }
        const Shader* declaring = nullptr;
        uploadUniform(u, findDrawValue(u.id, dc, globals(), declaring));
    }
    // With no target set, drawing goes to the screen frame if there is one. Drawing straight to
    // the window leaves this null, and no texture matches it.
    RenderTexture* current = target_ ? target_ : screenFrame_.get();
    for (const SamplerSlot& s : p.samplers) {
        const Shader* declaring = nullptr;
        const PropertyValue* v = findDrawValue(s.id, dc, globals(), declaring);
        const Texture* texture = v && v->type == PropertyType::Texture ? v->texture.get() : nullptr;
        if (!texture) {
            // A declared sampler takes its property's default texture, say "grey", and falls back
            // to white if that name is not a built-in. Without a declaring shader there is no
            // default to ask for, so it samples black.
            const ShaderProperty* prop = declaring ? declaring->findProperty(s.id) : nullptr;
            texture = prop ? builtinTexture(prop->defaultTexture) : nullptr;
            if (!texture) texture = declaring ? white_.get() : black_.get();
        }
        texture = samplerTexture(s, texture);
        if (texture == current && current->desc().samples <= 1) {
            // Sampling the texture being drawn into is undefined in GL: sample a copy instead.
            // (A multisampled target samples its resolved texture, which the draw does not touch.)
            const auto* rt = static_cast<const RenderTexture*>(texture);
            // The copy needs neither depth nor multisampling, just the same size and format.
            // Filtering and wrapping are carried over below so that the shader samples it as it
            // would the original.
            RenderTexture* copy = temporaries().get(RenderTextureDesc{rt->width(), rt->height(), 0, rt->format(), 1, false});
            copy->filtering = rt->filtering;
            copy->wrapping = rt->wrapping;
            // Held until finishDraw. Released here, the pool could hand the same texture out again
            // for another sampler of this draw.
            drawTemporaries_.push_back(copy);
            // The copy must not change where this draw goes, so target_ is put back and its
            // framebuffer bound again before the loop continues.
            RenderTexture* keep = target_;
            copyTexture(*rt, copy);
            target_ = keep;
            if (!bindCurrentTarget()) return false;
            texture = copy;
        }
        bindSampler(s, *texture);
    }
    glActiveTexture(GL_TEXTURE0);
    // Resolving or copying may have bound other framebuffers.
    if (!bindCurrentTarget()) return false;
    for (const StorageSlot& b : p.storage) {
        const Shader* declaring = nullptr;
        const PropertyValue* v = findDrawValue(b.id, dc, globals(), declaring);
        // Unlike a released buffer below, an unset one does not stop the draw.
        if (!v || v->type != PropertyType::Buffer || !v->buffer.wasSet()) {
            // Never bound, or set to null: the shader sees an empty array (length() is 0 for
            // records over 4 bytes).
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, b.binding, emptyStorage_.id());
            continue;
        }
        // wasSet() held above, so a null pointer here is a buffer that was set and has since gone,
        // not one unset on purpose.
        const GpuBuffer* buffer = v->buffer.get();
        if (!buffer || !buffer->isValid()) {
            warnOnce("draw with " + dc.shader->path + " skipped: buffer \"" + std::string(propertyName(b.id)) +
                     "\" has been released");
            return false;
        }
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, b.binding,
                         static_cast<const GlBuffer*>(buffer->gpuResource())->buffer.id());
    }
    return true;
}

// Brings the mesh's GL buffers up to date and returns them. A matching version returns at once, so
// drawing an unchanged mesh costs no upload. Otherwise the GL objects are made on first use and
// all vertices and indices are sent again.
GlMesh* GlesDevice::uploadMesh(const Mesh& mesh) {
    auto* gm = static_cast<GlMesh*>(mesh.gpuResource());
    if (gm && gm->version == mesh.version()) return gm;
    if (!gm) {
        auto made = std::make_unique<GlMesh>();
        made->vertexArray = GlName::create(GlKind::VertexArray);
        made->vertexBuffer = GlName::create(GlKind::Buffer);
        made->indexBuffer = GlName::create(GlKind::Buffer);
        glBindVertexArray(made->vertexArray.id());
        glBindBuffer(GL_ARRAY_BUFFER, made->vertexBuffer.id());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->indexBuffer.id());
        // Twelve floats make 48 bytes per vertex: position at byte 0, normal at 12, uv at 24,
        // colour at 32. The interleaving loop below must write the same order.
        constexpr GLsizei stride = 12 * sizeof(float);
        glEnableVertexAttribArray(PositionAttribute);
        // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the
        // call, so the vertex buffer has to be bound first. Later glBufferData calls keep the
        // buffer's name, so this setup is done once per mesh.
        glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(NormalAttribute);
        glVertexAttribPointer(NormalAttribute, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(UvAttribute);
        glVertexAttribPointer(UvAttribute, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(ColorAttribute);
        glVertexAttribPointer(ColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));
        glBindVertexArray(0);
        // The raw pointer is taken before ownership moves to the mesh. The object itself stays
        // where it is, so gm remains valid.
        gm = made.get();
        mesh.setGpuResource(std::move(made));
    }
    // Interleave position, normal, uv, colour; missing ones get defaults.
    size_t n = static_cast<size_t>(mesh.vertexCount());
    const auto& pos = mesh.vertices();
    const auto& nor = mesh.normals();
    const auto& uv = mesh.uvs();
    const auto& col = mesh.colors();
    vertexScratch_.resize(n * 12);
    for (size_t i = 0; i < n; ++i) {
        float* v = &vertexScratch_[i * 12];
        // Checked per vertex, so an attribute array shorter than the vertex list is filled up with
        // defaults: normal up, uv zero, white.
        vec3 nn = i < nor.size() ? nor[i] : vec3(0, 1, 0);
        vec2 t = i < uv.size() ? uv[i] : vec2(0);
        vec4 c = i < col.size() ? col[i] : vec4(1);
        const float values[12] = {pos[i].x, pos[i].y, pos[i].z, nn.x, nn.y, nn.z, t.x, t.y, c.r, c.g, c.b, c.a};
        std::memcpy(v, values, sizeof values);
    }
    glBindBuffer(GL_ARRAY_BUFFER, gm->vertexBuffer.id());
    size_t vbytes = vertexScratch_.size() * sizeof(float);
    // vertexBytes is the storage allocated, not the bytes in use, and it only grows. A mesh of 100
    // vertices allocates 4800 bytes; shrunk to 80 it rewrites the first 3840 and keeps the rest
    // for later. An empty mesh uploads nothing.
    if (vbytes > gm->vertexBytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), vertexScratch_.data(), GL_DYNAMIC_DRAW);
        gm->vertexBytes = vbytes;
    } else if (vbytes) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertexScratch_.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Kept with the mesh because the draw call must name the same index type and scale its byte
    // offset by it.
    gm->indices32 = mesh.effectiveIndexFormat() == IndexFormat::UInt32;
    const auto& idx = mesh.indices();
    const void* data = idx.data();
    size_t ibytes = idx.size() * 4;
    if (!gm->indices32) {
        // Indices are held as 32-bit numbers and narrowed here. The cast drops the high bits, so
        // effectiveIndexFormat must report 16-bit only when they all fit.
        indexScratch_.resize(idx.size());
        for (size_t i = 0; i < idx.size(); ++i) indexScratch_[i] = static_cast<uint16_t>(idx[i]);
        data = indexScratch_.data();
        ibytes = idx.size() * 2;
    }
    // The element buffer binding belongs to the vertex array.
    glBindVertexArray(gm->vertexArray.id());
    if (ibytes > gm->indexBytes) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), data, GL_DYNAMIC_DRAW);
        gm->indexBytes = ibytes;
    } else if (ibytes) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), data);
    }
    glBindVertexArray(0);
    // Recorded after both uploads, so the next call with this version takes the early return.
    gm->version = mesh.version();
    return gm;
}
}  // namespace tarla::gles
