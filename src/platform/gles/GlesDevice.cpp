/*
 * Sets up an OpenGL ES device and carries out its clears, blits and draws. initialize() has to
 * succeed before drawing; it and restart() share makeOwnObjects(), which makes the GL objects that
 * belong to one context. A draw picks its program, binds the target, applies state, then has
 * bindDrawValues supply uniforms, textures and buffers, and ends in finishDraw(). Render state,
 * winding and the bound framebuffer are remembered to skip repeated GL calls, so code that changes
 * them directly must also reset the remembered value.
 */
#include "platform/gles/GlesDevice.h"
#include <algorithm>
#include <cstdio>
#include "platform/gles/BuiltinShaders.h"
#include "platform/gles/Gl.h"
#include "platform/gles/GlDrawContext.h"
#include "shared/render/Material.h"

namespace tarla::gles {
namespace {
// A single pixel reads the same at any coordinate, so one such texture can stand in for a texture
// of any size. The GL side is made later, when makeOwnObjects prepares it.
std::unique_ptr<Texture2D> solidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a, const char* name) {
    auto t = std::make_unique<Texture2D>(1, 1, TextureFormat::RGBA8);
    const uint8_t px[4] = {r, g, b, a};
    t->setPixels(std::span<const uint8_t>(px, 4));
    t->path = name;
    return t;
}

GLenum glTopology(Topology t) {
    switch (t) {
        case Topology::Triangles: return GL_TRIANGLES;
        case Topology::TriangleStrip: return GL_TRIANGLE_STRIP;
        case Topology::Lines: return GL_LINES;
        case Topology::LineStrip: return GL_LINE_STRIP;
        case Topology::Points: return GL_POINTS;
    }
    // Reached just for a value outside the enum; the switch has a case for each topology it knows.
    return GL_TRIANGLES;
}

GLenum glCompare(CompareFunc f) {
    switch (f) {
        case CompareFunc::Always: return GL_ALWAYS;
        case CompareFunc::Never: return GL_NEVER;
        case CompareFunc::Less: return GL_LESS;
        case CompareFunc::LessEqual: return GL_LEQUAL;
        case CompareFunc::Equal: return GL_EQUAL;
        case CompareFunc::GreaterEqual: return GL_GEQUAL;
        case CompareFunc::Greater: return GL_GREATER;
        case CompareFunc::NotEqual: return GL_NOTEQUAL;
    }
    return GL_LEQUAL;
}

// Blits and GUI quads cover the target whatever the pass says about depth and culling.
RenderState overlayState(RenderState s) {
    // This pair of values makes applyState turn the depth test off altogether. Blending and the
    // colour mask stay as the pass set them.
    s.depthTest = CompareFunc::Always;
    s.depthWrite = false;
    s.cull = CullMode::Off;
    return s;
}
}  // namespace

// Makes no GL calls; initialize() does that work. The context is kept by pointer, so it must
// outlive the device.
GlesDevice::GlesDevice(const window::GlContext& context, ivec2 headlessScreen, DeviceLimits limits)
    : context_(&context), headlessSize_(headlessScreen), limits_(std::move(limits)) {}

// Reports a feature this device's limits rule out. The full text is the key in warned_, so a
// texture refused in each frame is reported once, while another texture gets its own message.
void GlesDevice::refuse(const std::string& what) {
    const std::string text = limits_.refusal(what);
    if (!warned_.insert(text).second) return;
    if (log) log(text);
    else std::fprintf(stderr, "%s\n", text.c_str());
}

GlesDevice::~GlesDevice() {
    // Unregisters only itself: if another device has become current since, that one stays.
    if (render::currentGpu() == this) render::setCurrentGpu(nullptr);
    // Everything made here goes while the context is still current.
    dropTemporaries();
    screenFrame_.reset();
}

// On failure `error` says what went wrong and the device is not registered as the current GPU. The
// steps depend on their order: limits are narrowed to the driver before programs are built against
// them, and the fallback textures exist before makeOwnObjects uploads them.
bool GlesDevice::initialize(std::string& error) {
    setGlContextAlive(true);
    debug_.install(*context_);
    limits_.narrowToDriver();
    askFormatSupport();
    white_ = solidTexture(255, 255, 255, 255, "white");
    black_ = solidTexture(0, 0, 0, 0, "black");
    grey_ = solidTexture(128, 128, 128, 255, "grey");
    normal_ = solidTexture(128, 128, 255, 255, "normal");
    // Stands in where a shadow sampler has no depth texture, since a colour texture cannot serve a
    // comparing sampler.
    blankDepth_ = std::make_unique<DepthTexture>(*this, 1, 1, 16);
    blankDepth_->path = "blank depth";

    // A unit square from 0 to 1 whose uv equals its position, so blit's projection over the same
    // range stretches it across the whole target.
    const vec3 quadPositions[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const vec2 quadUvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const uint32_t quadIndices[] = {0, 1, 2, 0, 2, 3};
    blitQuad_.name = "blit quad";
    blitQuad_.setVertices(quadPositions);
    blitQuad_.setUVs(quadUvs);
    blitQuad_.setTriangles(quadIndices);

    // Both built-in shaders share one vertex stage and differ in the fragment. The name also
    // serves as path, which is what warnings print.
    auto build = [&](Shader& shader, const char* name, const char* fragment) {
        auto program = buildProgram(shaderSourceFromText(ShaderStage::Vertex, name, builtin::overlayVertex),
                                    shaderSourceFromText(ShaderStage::Fragment, name, fragment), limits_);
        if (!program) {
            error = std::string("built-in shader ") + name + ": " + program.error().text();
            return false;
        }
        shader.name = name;
        shader.path = name;
        ShaderPass& pass = shader.addPass("Main");
        pass.state = overlayState(RenderState{});
        pass.program = std::move(program).value();
        return true;
    };
    if (!build(copyShader_, "(copy)", builtin::copyFragment)) return false;
    if (!build(spriteShader_, "(sprite)", builtin::spriteFragment)) return false;
    // Without a window framebuffer, a render texture plays the screen. It must exist before
    // makeOwnObjects, which creates its GL side.
    if (!context_->hasDefaultFramebuffer()) {
        screenFrame_ = std::make_unique<RenderTexture>(
            RenderTextureDesc{headlessSize_.x, headlessSize_.y, 24, TextureFormat::RGBA8, 1, false});
        screenFrame_->path = "(screen)";
    }
    if (!makeOwnObjects(error)) return false;
    // Registered after the steps that can fail, so other code does not see a half-built device.
    render::setCurrentGpu(this);
    debug_.check();
    return true;
}

// Carries on in a new GL context after the old one was lost. Textures, meshes and shaders keep
// their CPU side; the device's own GL objects are made again, then the programs are linked again.
// False leaves the reason in `error`.
bool GlesDevice::restart(const window::GlContext& context, std::string& error) {
    context_ = &context;
    setGlContextAlive(true);
    debug_.install(*context_);
    // What the device knew of the old context's state means nothing in this one.
    target_ = nullptr;
    depthTarget_ = nullptr;
    // Here and for clockwiseFront_, -1 means unknown. applyWinding compares against 0 or 1, so its
    // next call is sure to set the front face.
    boundFramebuffer_ = -1;
    scissorOn_ = false;
    stateValid_ = false;
    clockwiseFront_ = -1;
    // The new quad buffers have no storage. Zero capacities make the next drawScreenQuads allocate
    // it before writing.
    uiVertexCapacity_ = 0;
    uiQuadCapacity_ = 0;
    if (!makeOwnObjects(error)) return false;
    // Programs are linked at load, not at first use: all of them again now.
    if (const int refused = rebuildLostPrograms(limits_)) {
        error = std::to_string(refused) + " programs could not be linked again in the new GL context";
        return false;
    }
    debug_.check();
    return true;
}

// Gives back a program usable in the current context, linking it again in place if its GL object
// was lost. The const_cast allows that repair through a const pointer. Null goes in and out
// unchanged, so callers check for null once.
const GlProgram* GlesDevice::liveProgram(const GpuResource* program) {
    auto* p = const_cast<GlProgram*>(static_cast<const GlProgram*>(program));
    if (p && p->lost() && !rebuildProgram(*p, limits_)) {
        warnOnce("a program could not be linked again in the new GL context");
        return nullptr;
    }
    return p;
}

// Runs at start and after each context loss, so it must assume nothing about earlier GL objects:
// assigning new names replaces the old ones.
bool GlesDevice::makeOwnObjects(std::string& error) {
    if (!createDepthTexture(*blankDepth_)) {
        error = "cannot make depth textures";
        return false;
    }
    emptyVertexArray_ = GlName::create(GlKind::VertexArray);
    emptyStorage_ = GlName::create(GlKind::Buffer);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, emptyStorage_.id());
    const uint32_t zeros[4] = {0, 0, 0, 0};
    // Four bytes is the smallest storage for one uint. An array of 16-byte records sees 4 / 16 = 0
    // elements, while an array of uints sees one element, which is zero.
    glBufferData(GL_SHADER_STORAGE_BUFFER, 4, zeros, GL_STATIC_DRAW);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);

    // Generated quads: a QuadCorner's position and its data word.
    quadVertexArray_ = GlName::create(GlKind::VertexArray);
    quadIndices_ = GlName::create(GlKind::Buffer);
    // Has to be reset along with the buffer, or a later draw would believe its indices are already
    // there.
    quadIndexCapacity_ = 0;  // a new buffer (after a lost context too) holds no indices yet
    glBindVertexArray(quadVertexArray_.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.id());
    glEnableVertexAttribArray(PositionAttribute);
    // This form stores the layout without a buffer; one has to be attached to binding point 0
    // before drawing. Three floats fill 12 bytes, which is why the data word starts at byte 12.
    glVertexAttribFormat(PositionAttribute, 3, GL_FLOAT, GL_FALSE, 0);
    glVertexAttribBinding(PositionAttribute, 0);
    glEnableVertexAttribArray(ColorAttribute);
    glVertexAttribIFormat(ColorAttribute, 1, GL_UNSIGNED_INT, 12);
    glVertexAttribBinding(ColorAttribute, 0);
    glBindVertexArray(0);

    uiVertexArray_ = GlName::create(GlKind::VertexArray);
    uiVertices_ = GlName::create(GlKind::Buffer);
    uiIndices_ = GlName::create(GlKind::Buffer);
    glBindVertexArray(uiVertexArray_.id());
    // This buffer has to be bound before the pointer calls below, which record it in the vertex
    // array. Each corner holds position at byte 0, uv at 8 and colour at 16.
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_.id());
    constexpr GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(PositionAttribute);
    glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(UvAttribute);
    glVertexAttribPointer(UvAttribute, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(ColorAttribute);
    glVertexAttribPointer(ColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    // Values of attributes a mesh does not have.
    glVertexAttrib4f(NormalAttribute, 0.0f, 0.0f, 1.0f, 0.0f);
    // These values are context state, not part of a vertex array, so setting them once per context
    // covers the vertex arrays that leave the attribute disabled.
    glVertexAttrib4f(ColorAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(UvAttribute, 0.0f, 0.0f, 0.0f, 1.0f);

    if (screenFrame_ && !context_->hasDefaultFramebuffer() && !createRenderTexture(*screenFrame_)) {
        error = "cannot make the headless screen framebuffer";
        return false;
    }
    // The renderer's own objects exist from the start, so live counts only move with the game's.
    uploadMesh(blitQuad_);
    for (const Texture2D* t : {white_.get(), black_.get(), grey_.get(), normal_.get()}) prepareTexture(*t);
    return true;
}

// Accepts two spellings for grey and for normal. An unknown name gives null, which bindDrawValues
// turns into white.
const Texture* GlesDevice::builtinTexture(std::string_view name) const {
    if (name == "white") return white_.get();
    if (name == "black") return black_.get();
    if (name == "grey" || name == "gray") return grey_.get();
    if (name == "normal" || name == "bump") return normal_.get();
    return nullptr;
}

// Shares warned_ with refuse(), and the whole text is the key. Texts that contain a changing
// number would therefore be logged again for each new number.
void GlesDevice::warnOnce(const std::string& text) {
    if (!warned_.insert(text).second) return;
    if (log) log(text);
    else std::fprintf(stderr, "renderer: %s\n", text.c_str());
}

void GlesDevice::endFrame() {
    temporaries().endFrame();
    debug_.check();
}

// Makes drawing to the screen go into a texture of the window's size, which presentWindowFrame
// then copies to the window. Does nothing, and succeeds, when the device is headless or the frame
// exists already.
bool GlesDevice::keepWindowFrame(std::string& error) {
    if (!context_->hasDefaultFramebuffer() || screenFrame_) return true;
    // A minimised window may report 0 by 0, and a texture needs at least one pixel a side.
    ivec2 size(std::max(context_->drawableWidth(), 1), std::max(context_->drawableHeight(), 1));
    screenFrame_ = std::make_unique<RenderTexture>(RenderTextureDesc{size.x, size.y, 24, TextureFormat::RGBA8, 1, false});
    screenFrame_->path = "(screen)";
    if (!createRenderTexture(*screenFrame_)) {
        // Dropped so that a failed frame is not taken for the screen: with screenFrame_ null,
        // screenSize() answers with the window's size again.
        screenFrame_.reset();
        error = "cannot make the window's frame";
        return false;
    }
    return true;
}

void GlesDevice::resizeWindowFrame() {
    if (!context_->hasDefaultFramebuffer() || !screenFrame_) return;
    ivec2 size(std::max(context_->drawableWidth(), 1), std::max(context_->drawableHeight(), 1));
    // Cheap to call when nothing changed: an equal size returns before any GL work.
    if (size == ivec2(screenFrame_->width(), screenFrame_->height())) return;
    screenFrame_->setSize(size.x, size.y);
    // Resizing may replace the framebuffer behind the remembered binding, so the next draw must
    // bind afresh.
    boundFramebuffer_ = -1;
}

void GlesDevice::presentWindowFrame() {
    if (!context_->hasDefaultFramebuffer() || !screenFrame_) return;
    GlRenderTarget* frame = target(*screenFrame_);
    if (!frame) return;
    ivec2 window(context_->drawableWidth(), context_->drawableHeight());
    // glBlitFramebuffer is clipped by the scissor, which would cut the frame down to the last
    // scissor rectangle.
    applyScissor(false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame->readFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Scales to the window if the sizes differ, as they may between a window resize and
    // resizeWindowFrame. Equal sizes copy pixel for pixel.
    glBlitFramebuffer(0, 0, screenFrame_->width(), screenFrame_->height(), 0, 0, window.x, window.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The framebuffers were bound directly here, so the remembered binding no longer holds.
    boundFramebuffer_ = -1;
}

ivec2 GlesDevice::screenSize() const {
    // A kept or headless frame decides the size, because that is what screen drawing lands in even
    // if the window has changed since.
    if (screenFrame_) return {screenFrame_->width(), screenFrame_->height()};
    return {context_->drawableWidth(), context_->drawableHeight()};
}

// ---- state -----------------------------------------------------------------------------------

void GlesDevice::applyState(const RenderState& s) {
    // stateValid_ is false after a clear or a restart, when GL's masks may differ from state_ and
    // an equal state still has to be sent.
    if (stateValid_ && s == state_) return;
    if (s.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        switch (s.blend) {
            case BlendMode::Alpha:
                // Alpha gets its own factors so that coverage adds up. Drawing alpha 0.5 over 0.5
                // gives 0.5 + 0.5 * 0.5 = 0.75; with GL_SRC_ALPHA for alpha too, it would stay at
                // 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            case BlendMode::Additive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
            case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
            case BlendMode::Opaque: break;
        }
    }
    // GL writes depth only while the depth test is enabled, so a pass that passes every pixel but
    // writes depth must keep it on.
    if (s.depthTest == CompareFunc::Always && !s.depthWrite) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(glCompare(s.depthTest));
    }
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(c, c, c, c);
    state_ = s;
    stateValid_ = true;
}

// Keeps culling right for mirrored objects. A scale of (-1, 1, 1) has determinant -1 and reverses
// the triangles' winding, so clockwise becomes the front; a mirrored view on top of that cancels
// it out. Only the 3x3 parts count, as translation does not affect winding.
void GlesDevice::applyWinding(const mat4& objectToWorld) {
    const float handedness = glm::determinant(glm::mat3(view().view)) * glm::determinant(glm::mat3(objectToWorld));
    const int clockwise = handedness < 0.0f ? 1 : 0;
    if (clockwise == clockwiseFront_) return;
    glFrontFace(clockwise ? GL_CW : GL_CCW);
    clockwiseFront_ = clockwise;
}

void GlesDevice::clear(bool clearDepth, bool clearColor, vec4 color, float depth) {
    if (!bindCurrentTarget()) return;
    GLbitfield bits = 0;
    if (clearColor) {
        // glClear obeys the colour mask, and the depth mask below, so a mask left closed by the
        // last pass would block the clear.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (!bits) return;
    // The masks were changed without going through applyState, so state_ no longer describes GL.
    // Otherwise a following pass that equals state_ would be skipped and draw with the wrong
    // masks.
    stateValid_ = false;
    applyScissor(true);
    glClear(bits);
    markCurrentTargetDrawn();
}

// ---- drawing ---------------------------------------------------------------------------------

const GlProgram* GlesDevice::passProgram(const Shader& shader, int pass) {
    // Out-of-range passes are reported and give null, on which the callers skip the draw before
    // touching the target.
    if (pass < 0 || pass >= shader.passCount()) {
        warnOnce("shader " + shader.path + " has no pass " + std::to_string(pass));
        return nullptr;
    }
    const GlProgram* program = liveProgram(shader.pass(pass).program.get());
    // With sun shadows on, a program that has a shadow variant is swapped for it; others are used
    // as they are.
    if (sunShadows_ && program && program->withSunShadows) return program->withSunShadows.get();
    return program;
}

// Ends a draw, including one that bindDrawValues refused. The copies made for sampling the current
// target go back to the pool here, once the draw call that reads them has been issued.
void GlesDevice::finishDraw() {
    markCurrentTargetDrawn();
    for (RenderTexture* t : drawTemporaries_) temporaries().release(t);
    drawTemporaries_.clear();
}

// Draws one sub-mesh. A given `shader` replaces the material's program and render state, while the
// material still supplies the property values.
void GlesDevice::drawMesh(const Mesh& mesh, int subMesh, const Material& material, int pass,
                          const mat4& objectToWorld, const Shader* shader) {
    const Shader& s = shader ? *shader : material.shader();
    const GlProgram* program = passProgram(s, pass);
    if (!program) return;
    if (mesh.vertexCount() == 0) return;
    if (mesh.subMeshCount() > 0 && (subMesh < 0 || subMesh >= mesh.subMeshCount())) {
        warnOnce("mesh " + mesh.name + " has no sub-mesh " + std::to_string(subMesh));
        return;
    }
    if (!bindCurrentTarget()) return;
    applyState(s.pass(pass).state);
    applyWinding(objectToWorld);
    glUseProgram(program->program.id());
    DrawContext dc{nullptr, &material.properties(), &s, &material.shader(), objectToWorld, view().view,
                   view().projection};
    if (!bindDrawValues(*program, dc)) return finishDraw();
    applyScissor(true);
    GlMesh* gm = uploadMesh(mesh);
    glBindVertexArray(gm->vertexArray.id());
    // A mesh without sub-meshes has no index range to draw, so its vertices are taken in order,
    // three to a triangle.
    if (mesh.subMeshCount() == 0) {
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount());
    } else {
        const SubMesh& sm = mesh.subMesh(subMesh);
        size_t indexSize = gm->indices32 ? 4 : 2;
        // GL wants the start as a byte offset into the index buffer: indexStart 30 is byte 60 with
        // 16-bit indices and byte 120 with 32-bit ones.
        glDrawElements(glTopology(sm.topology), static_cast<GLsizei>(sm.indexCount),
                       gm->indices32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(sm.indexStart) * indexSize));
    }
    glBindVertexArray(0);
    finishDraw();
}

// Draws without vertex attributes: the vertex stage has to build its positions from the vertex and
// instance numbers and the data bound to it. Zero or negative counts draw nothing.
void GlesDevice::drawProcedural(const Material& material, int pass, const mat4& objectToWorld, Topology topology,
                                int vertexCount, int instanceCount) {
    const Shader& s = material.shader();
    const GlProgram* program = passProgram(s, pass);
    if (!program || vertexCount <= 0 || instanceCount <= 0) return;
    const RenderState& state = s.pass(pass).state;
    if (!bindCurrentTarget()) return;
    applyState(state);
    applyWinding(objectToWorld);
    glUseProgram(program->program.id());
    DrawContext dc{nullptr, &material.properties(), &s, &material.shader(), objectToWorld, view().view,
                   view().projection};
    if (!bindDrawValues(*program, dc)) return finishDraw();
    applyScissor(true);
    // Has no arrays enabled, so GL reads no vertex buffer left over from an earlier mesh.
    glBindVertexArray(emptyVertexArray_.id());
    if (state.pointsAsStrips && topology == Topology::Points) {
        // One point becomes a strip of four vertices per instance. Several points in one strip
        // would be joined by extra triangles, so more than one is refused. The pointsAsQuads case
        // below uses separate triangles instead, six vertices a point: 10 points make 60 vertices.
        if (vertexCount == 1)
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, instanceCount);
        else
            warnOnce(s.path + ": pointsAsStrips draws one point per instance; a draw of " +
                     std::to_string(vertexCount) + " was skipped");
    } else if (state.pointsAsQuads && topology == Topology::Points)
        glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount * 6, instanceCount);
    else
        glDrawArraysInstanced(glTopology(topology), 0, vertexCount, instanceCount);
    glBindVertexArray(0);
    finishDraw();
}

// Draws the unit quad over the target, which the caller must have bound. The pass keeps its
// blending, but its depth and cull settings are replaced.
void GlesDevice::drawQuadWith(const GlProgram& program, const RenderState& state, const DrawContext& dc) {
    applyState(overlayState(state));
    glUseProgram(program.program.id());
    if (!bindDrawValues(program, dc)) return finishDraw();
    applyScissor(true);
    GlMesh* gm = uploadMesh(blitQuad_);
    glBindVertexArray(gm->vertexArray.id());
    // Names the index type outright, which relies on uploadMesh storing the quad's six indices as
    // 16-bit. Giving blitQuad_ a 32-bit index format would break this call.
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    finishDraw();
}

// Draws source over the whole destination. Without a material a direct copy is tried first, and
// the copy shader is the fallback when copyTexture declines.
void GlesDevice::blit(const Texture& source, RenderTexture* destination, const Material* material, int pass) {
    RenderTexture* previous = target_;
    if (!material && copyTexture(source, destination)) return;
    const Shader& s = material ? material->shader() : copyShader_;
    const GlProgram* program = passProgram(s, material ? pass : 0);
    if (!program) return;
    setRenderTarget(destination);
    if (!bindCurrentTarget()) return;
    // Overrides are searched first, so the source wins over a _MainTex the material has set
    // itself.
    overrides_.setTexture(propertyId("_MainTex"), &source);
    const mat4 projection = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    DrawContext dc{&overrides_, material ? &material->properties() : nullptr, &s, &s, mat4(1.0f), mat4(1.0f),
                   projection};
    drawQuadWith(*program, s.pass(material ? pass : 0).state, dc);
    // The target in use before the call is put back, so a blit between two draws does not redirect
    // the second.
    setRenderTarget(previous);
}

// Draws a batch of quads with one call. Corners come in groups of four, in pixels of the current
// target. Without a material the sprite shader and `blend` are used; with one, its pass decides
// the blending.
void GlesDevice::drawScreenQuads(std::span<const UiVertex> corners, const Texture* texture, const Material* material,
                                 int pass, BlendMode blend) {
    if (corners.empty()) return;
    const Shader& s = material ? material->shader() : spriteShader_;
    const GlProgram* program = passProgram(s, material ? pass : 0);
    if (!program) return;
    if (!bindCurrentTarget()) return;
    RenderState state = material ? s.pass(pass).state : RenderState{};
    if (!material) state.blend = blend;
    applyState(overlayState(state));
    glUseProgram(program->program.id());
    // White leaves untextured quads with something neutral to sample.
    overrides_.setTexture(propertyId("_MainTex"), texture ? texture : white_.get());
    ivec2 size = renderTargetSize();
    // Top is 0 and bottom is the height, so y grows downward and (0, 0) is the target's top left
    // corner.
    const mat4 projection = glm::ortho(0.0f, static_cast<float>(size.x), static_cast<float>(size.y), 0.0f, -1.0f, 1.0f);
    DrawContext dc{&overrides_, material ? &material->properties() : nullptr, &s, &s, mat4(1.0f), mat4(1.0f),
                   projection};
    if (!bindDrawValues(*program, dc)) return finishDraw();
    applyScissor(true);

    size_t quads = corners.size() / 4;
    glBindVertexArray(uiVertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_.id());
    if (corners.size_bytes() > uiVertexCapacity_) {
        // At least doubling keeps a slowly growing batch from reallocating each time: from 1000
        // bytes, a need of 1100 allocates 2000, and a need of 5000 allocates 5000.
        uiVertexCapacity_ = std::max(corners.size_bytes(), uiVertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertexCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(corners.size_bytes()), corners.data());
    if (quads > uiQuadCapacity_) {
        // 32-bit indices: a long text or a big panel list may pass 16384 quads.
        uiQuadCapacity_ = std::max(quads, uiQuadCapacity_ * 2);
        // The index pattern is the same for any batch, so it is written for the full capacity and
        // rebuilt only when that grows. Smaller batches use the front part.
        std::vector<uint32_t> idx(uiQuadCapacity_ * 6);
        for (size_t q = 0; q < uiQuadCapacity_; ++q) {
            // Two triangles share the diagonal from corner 0 to corner 2. Quad 2 starts at vertex
            // 8 and gets 8, 9, 10 and 8, 10, 11.
            auto b = static_cast<uint32_t>(q * 4);
            const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(quad, quad + 6, idx.begin() + static_cast<ptrdiff_t>(q * 6));
        }
        // Lands in uiIndices_ because the vertex array bound above carries that element buffer
        // binding, so binding the array has to come first.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    finishDraw();
}
}  // namespace tarla::gles
