#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>
#include "platform/gles/DepthTexture.h"
#include "platform/gles/DeviceLimits.h"
#include "platform/gles/GlDebug.h"
#include "platform/gles/GlObjects.h"
#include "platform/gles/GlProgram.h"
#include "platform/gles/GlResources.h"
#include "platform/window/GlContext.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Mesh.h"
#include "shared/render/RenderState.h"
#include "shared/render/RenderTexture.h"
#include "shared/render/Shader.h"
#include "shared/render/Texture2D.h"

namespace tarla::gles {
// The OpenGL ES 3.1 implementation of the GPU device. The Renderer makes one per context.
class GlesDevice final : public render::GpuDevice {
public:
    // `headlessScreen` is the size of the frame that stands in for the screen when the
    // context has no window framebuffer.
    GlesDevice(const window::GlContext& context, ivec2 headlessScreen, DeviceLimits limits = {});
    ~GlesDevice() override;
    bool initialize(std::string& error);
    // The GL context was lost and `context` is its successor, current now (loseGlContext() has
    // been called). The device makes its own objects again; everything else is made again by
    // its owner at its next use.
    bool restart(const window::GlContext& context, std::string& error);

    // ---- GpuDevice
    std::unique_ptr<GpuResource> createBuffer(size_t bytes) override;
    void uploadBuffer(const GpuBuffer& buffer, const void* data, size_t bytes, size_t offset) override;
    void readBuffer(const GpuBuffer& buffer, void* out, size_t bytes, size_t offset) override;
    bool createRenderTexture(const RenderTexture& texture) override;
    void forgetRenderTexture(const RenderTexture& texture) override;
    bool readPixels(const RenderTexture& texture, std::vector<vec4>& out) override;
    bool readPixels(const RenderTexture& texture, std::vector<uint8_t>& rgba8) override;
    void setRenderTarget(RenderTexture* target) override;
    RenderTexture* renderTarget() const override { return target_; }
    ivec2 renderTargetSize() const override;
    void clear(bool clearDepth, bool clearColor, vec4 color, float depth) override;
    void drawMesh(const Mesh& mesh, int subMesh, const Material& material, int pass, const mat4& objectToWorld,
                  const Shader* shader) override;
    void drawProcedural(const Material& material, int pass, const mat4& objectToWorld, Topology topology,
                        int vertexCount, int instanceCount) override;
    void blit(const Texture& source, RenderTexture* destination, const Material* material, int pass) override;
    bool copyShifted(const RenderTexture& source, RenderTexture& destination, ivec2 shift) override;
    void drawScreenQuads(std::span<const UiVertex> corners, const Texture* texture, const Material* material,
                         int pass, BlendMode blend) override;
    void dispatch(const ComputeProgram& program, int kernel, int gx, int gy, int gz) override;
    void dispatchFor(const Material& material, const ComputeProgram& program, int kernel, int gx, int gy,
                     int gz) override;
    void drawGeneratedQuads(const Material& material, int pass, const GpuBuffer& corners,
                            const GpuBuffer& drawArgs) override;
    int liveObjectCount() const override { return liveGlObjects(); }
    FormatSupport queryFormatSupport(TextureFormat format) const override;

    // ---- renderer side
    GlDebug& debug() { return debug_; }
    // What the renderer lets itself use (the driver's figures where they are lower).
    const DeviceLimits& limits() const { return limits_; }
    // The frame that stands in for the screen: always without a window; with a window only
    // after keepWindowFrame (null otherwise, and draws to the screen go to the window).
    RenderTexture* screenFrame() const { return screenFrame_.get(); }
    // With a window: draws to the screen go to a frame of the window's size, which
    // presentWindowFrame copies to the window. The last frame can then be read at any time
    // (screenshots after the window has been shown).
    bool keepWindowFrame(std::string& error);
    // Follows the window's size (contents are lost when it changes).
    void resizeWindowFrame();
    void presentWindowFrame();
    ivec2 screenSize() const;
    // Reads the screen (window framebuffer or headless frame), bottom row first.
    bool readScreen(std::vector<uint8_t>& rgba8, ivec2& size);
    // "white", "black", "grey" or "normal"; null for other names.
    const Texture* builtinTexture(std::string_view name) const;
    // A 1x1 depth texture at the far plane: what a sampler2DShadow reads when it is given no
    // depth texture (every lookup in front of it).
    const DepthTexture& blankDepthTexture() const { return *blankDepth_; }
    // Makes the GL objects of a depth texture, its depth at the far plane; false (with a
    // warning) when this GL cannot draw into one.
    bool createDepthTexture(const DepthTexture& texture);
    // Draws and clears go into `depth` alone (its whole size) until this is called with null or
    // a render target is set. A depth texture whose GL objects failed is ignored.
    void setDepthTarget(const DepthTexture* depth);
    // While on, programs with a sun-shadow build draw with it (see sunShadowsDefine).
    void setSunShadows(bool on) { sunShadows_ = on; }
    bool sunShadows() const { return sunShadows_; }
    // Where warnings go (each distinct one once); stderr until set.
    std::function<void(const std::string&)> log;
    void warnOnce(const std::string& text);
    void endFrame();

    struct DrawContext;

private:
    // Texture ready to sample: made, uploaded, resolved, mipmapped, sampler set.
    GlTexture* prepareTexture(const Texture& texture);
    // What a sampler of this kind is given in place of `texture`: depth textures go to
    // sampler2DShadow only and those take nothing else (the blank depth or black instead).
    const Texture* samplerTexture(const SamplerSlot& slot, const Texture* texture) const;
    // Binds the texture to the slot's unit and sets its texel-size uniform, if the shader has one.
    void bindSampler(const SamplerSlot& slot, const Texture& texture);
    GlRenderTarget* target(const RenderTexture& texture);
    // False when the current target has no GL objects (it could not be made): skip the work.
    bool bindCurrentTarget();
    void markCurrentTargetDrawn();
    // The GL scissor test on for a draw or clear into the current target when a scissor is
    // set; off for the device's own copies and resolves.
    void applyScissor(bool forDraw);
    void resolve(GlRenderTarget& rt);
    void applyState(const RenderState& state);
    // Our cameras' view is mirrored (they look along +z): a view or an object matrix that flips
    // handedness turns front faces clockwise on screen.
    void applyWinding(const mat4& objectToWorld);
    // Binds a draw's values; false when a bound buffer has been released (the draw is skipped).
    bool bindDrawValues(const GlProgram& program, const DrawContext& dc);
    void uploadUniform(const UniformSlot& slot, const PropertyValue* value);
    void finishDraw();
    GlMesh* uploadMesh(const Mesh& mesh);
    void drawQuadWith(const GlProgram& program, const RenderState& state, const DrawContext& dc);
    bool copyTexture(const Texture& source, RenderTexture* destination);
    const GlProgram* passProgram(const Shader& shader, int pass);
    // A dispatch; with `dc`, what the program does not hold comes from that draw's values.
    void runKernel(const ComputeProgram& program, int kernel, int gx, int gy, int gz, const DrawContext* dc);
    // The quad index list (0 1 2 2 1 3 for each quad) long enough for `quads` quads.
    void growQuadIndices(size_t quads);
    void askFormatSupport();
    // The GL objects the device itself keeps, made in the current context.
    bool makeOwnObjects(std::string& error);
    // The program of a pass or kernel, linked again from its sources when its context is lost.
    const GlProgram* liveProgram(const GpuResource* program);

    const window::GlContext* context_;
    ivec2 headlessSize_;
    DeviceLimits limits_;
    // Says what the limits refuse, once for each kind of refusal, as an error.
    void refuse(const std::string& what);
    GlDebug debug_;
    RenderTexture* target_ = nullptr;
    const DepthTexture* depthTarget_ = nullptr;  // in place of target_ while set
    std::unique_ptr<RenderTexture> screenFrame_;
    GLint boundFramebuffer_ = -1;
    bool scissorOn_ = false;
    PixelRect appliedScissor_;
    bool stateValid_ = false;
    bool sunShadows_ = false;
    int clockwiseFront_ = -1;  // unknown until the first draw
    RenderState state_;
    std::unordered_set<std::string> warned_;

    std::vector<FormatSupport> formatSupport_;  // by format, asked once at initialize
    std::unique_ptr<Texture2D> white_, black_, grey_, normal_;
    std::unique_ptr<DepthTexture> blankDepth_;
    Mesh blitQuad_;
    GlName emptyVertexArray_;
    GlName emptyStorage_;
    GlName quadVertexArray_, quadIndices_;
    size_t quadIndexCapacity_ = 0;  // quads
    std::vector<uint32_t> quadIndexScratch_;
    GlName uiVertexArray_, uiVertices_, uiIndices_;
    size_t uiVertexCapacity_ = 0;
    size_t uiQuadCapacity_ = 0;
    Shader copyShader_;
    Shader spriteShader_;
    PropertyBlock overrides_;
    std::vector<RenderTexture*> drawTemporaries_;
    std::vector<float> vertexScratch_;
    std::vector<uint16_t> indexScratch_;
};
}  // namespace tarla::gles
