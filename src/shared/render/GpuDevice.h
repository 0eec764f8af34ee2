#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>
#include "shared/Math.h"
#include "shared/render/FormatSupport.h"
#include "shared/render/GpuResource.h"
#include "shared/render/PixelRect.h"
#include "shared/render/PropertyBlock.h"
#include "shared/render/RenderState.h"
#include "shared/render/RenderTexturePool.h"
#include "shared/render/Topology.h"
#include "shared/render/UiVertex.h"
#include "shared/render/View.h"

namespace tarla {
class ComputeProgram;
class GpuBuffer;
class Material;
class Mesh;
class RenderTexture;
class Shader;
class Texture;
}  // namespace tarla

namespace tarla::render {
// What the shared render objects ask of the graphics backend. The OpenGL ES renderer
// implements it and makes itself current; game code reaches it through Draw, the objects'
// own methods and Shader's globals, never directly. The GL-free state every backend shares
// (global shader values, the pool of temporaries, the view, the active pass) lives here.
class GpuDevice {
public:
    GpuDevice();
    virtual ~GpuDevice();
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    // ---- buffers
    virtual std::unique_ptr<GpuResource> createBuffer(size_t bytes) = 0;
    virtual void uploadBuffer(const GpuBuffer& buffer, const void* data, size_t bytes, size_t offset) = 0;
    virtual void readBuffer(const GpuBuffer& buffer, void* out, size_t bytes, size_t offset) = 0;

    // ---- render textures
    virtual bool createRenderTexture(const RenderTexture& texture) = 0;
    // Called before a render texture's GPU storage goes away (release, settings change, end).
    virtual void forgetRenderTexture(const RenderTexture& texture) = 0;
    virtual bool readPixels(const RenderTexture& texture, std::vector<vec4>& out) = 0;
    virtual bool readPixels(const RenderTexture& texture, std::vector<uint8_t>& rgba8) = 0;

    // ---- drawing. A null target is the screen.
    virtual void setRenderTarget(RenderTexture* target) = 0;
    virtual RenderTexture* renderTarget() const = 0;
    virtual ivec2 renderTargetSize() const = 0;
    virtual void clear(bool clearDepth, bool clearColor, vec4 color, float depth) = 0;
    // With `shader` set, its pass `pass` draws with the material's values (replacement drawing).
    virtual void drawMesh(const Mesh& mesh, int subMesh, const Material& material, int pass,
                          const mat4& objectToWorld, const Shader* shader = nullptr) = 0;
    virtual void drawProcedural(const Material& material, int pass, const mat4& objectToWorld, Topology topology,
                                int vertexCount, int instanceCount) = 0;
    // Plain copy without a material; otherwise one full-target quad with `source` as "_MainTex".
    virtual void blit(const Texture& source, RenderTexture* destination, const Material* material, int pass) = 0;
    // Plain copy of `source`'s texel p + shift into `destination`'s texel p, where both lie in
    // the textures (the rest of the destination is left as it is). False, with nothing done,
    // where this GPU cannot copy so (other sizes or formats, a multisampled destination).
    virtual bool copyShifted(const RenderTexture& source, RenderTexture& destination, ivec2 shift) = 0;
    // Screen-space quads (four corners each) in GUI pixels on the current target. Without a
    // material the built-in sprite shader draws them with `blend`.
    virtual void drawScreenQuads(std::span<const UiVertex> corners, const Texture* texture, const Material* material,
                                 int pass, BlendMode blend) = 0;
    virtual void dispatch(const ComputeProgram& program, int kernel, int gx, int gy, int gz) = 0;
    // The same with `material`'s values (its own, its shader's defaults, the globals) for every
    // uniform, texture and buffer the program and the kernel do not hold: a pass that prepares
    // that material's draw reads what the draw's own shaders would.
    virtual void dispatchFor(const Material& material, const ComputeProgram& program, int kernel, int gx, int gy,
                             int gz) = 0;
    // Quads of four corners each that a compute pass wrote into `corners` (QuadCorner records),
    // as many as the indexed-draw arguments in `drawArgs` (GeneratedQuads.h) say, in one draw.
    virtual void drawGeneratedQuads(const Material& material, int pass, const GpuBuffer& corners,
                                    const GpuBuffer& drawArgs) = 0;

    // Live GPU objects (textures, buffers, framebuffers, programs...) for tests and the dump.
    virtual int liveObjectCount() const = 0;
    // What this GPU can do with a format as a render target (see render::formatSupport, which
    // game code asks).
    virtual FormatSupport queryFormatSupport(TextureFormat format) const { (void)format; return {}; }

    // ---- shared state
    PropertyBlock& globals() { return globals_; }
    RenderTexturePool& temporaries() { return temporaries_; }
    void setView(const View& view);
    const View& view() const { return view_; }
    void setActivePass(const Material& material, int pass);
    // While set, clears, draws and blits change only the pixels of their target inside it.
    void setScissor(std::optional<PixelRect> rect) { scissor_ = rect; }
    const std::optional<PixelRect>& scissor() const { return scissor_; }
    const Material* activeMaterial() const;
    int activePass() const { return activePass_; }

protected:
    // Backends empty the pool while their context is still alive.
    void dropTemporaries() { temporaries_.clear(); }

private:
    PropertyBlock globals_;
    RenderTexturePool temporaries_;
    View view_;
    Ref<Material> activeMaterial_;
    int activePass_ = 0;
    std::optional<PixelRect> scissor_;
};

// The current device, or null when no renderer exists.
GpuDevice* currentGpu();
// The current device; there must be one.
GpuDevice& gpu();
void setCurrentGpu(GpuDevice* device);
}  // namespace tarla::render
