#pragma once
#include <span>
#include "shared/Math.h"
#include "shared/render/PixelRect.h"
#include "shared/render/DrawList.h"
#include "shared/render/RenderState.h"
#include "shared/render/Topology.h"

namespace tarla {
class CommandList;
class GpuBuffer;
class Material;
class Mesh;
class RenderTexture;
class Texture;
struct Rect;
struct Replacement;
struct View;

enum class ImageFit : unsigned char {
    Stretch,  // fill the rectangle, ignoring the image's aspect
    Cover,    // fill the rectangle keeping the aspect, cropping the image
    Contain,  // whole image inside the rectangle keeping the aspect
};
}  // namespace tarla

// Immediate drawing on the current render target. GPU work is queued in call order.
namespace tarla::Draw {
// Target of the following draws; null is the screen (the window, or the headless frame).
void setTarget(RenderTexture* target);
RenderTexture* target();
void clear(bool clearDepth, bool clearColor, vec4 color, float depth = 1.0f);
// While a scissor is set, clears, draws and blits (plain copies too) change only the pixels
// inside it, in whichever target they draw. A draw that samples its own target sees that
// target's texels inside the scissor.
void setScissor(const PixelRect& rect);
void clearScissor();
// The camera matrices later draws use (and the global values of View.h).
void setView(const View& view);

// Copies `source` into `destination` (null: the screen), scaling to its size.
void blit(const Texture& source, RenderTexture* destination);
// Draws one quad over the whole destination with pass `pass` of `material`, the source bound
// to the material's "_MainTex" for this draw (the material itself is not changed).
void blit(const Texture& source, RenderTexture* destination, const Material& material, int pass = 0);
// Copies `source`'s texel p + shift into `destination`'s texel p where both lie in the textures;
// false where the GPU cannot (GpuDevice::copyShifted): draw the shift instead.
bool copyShifted(const RenderTexture& source, RenderTexture& destination, ivec2 shift);

void meshNow(const Mesh& mesh, const mat4& objectToWorld, const Material& material, int pass = 0,
                 int subMesh = 0);
// `vertexCount` vertices times `instanceCount` instances with no vertex data: the shader
// builds its vertices from gl_VertexID and gl_InstanceID and the bound buffers.
void generated(const Material& material, int pass, const mat4& objectToWorld, Topology topology,
                    int vertexCount, int instanceCount = 1);
// The same with the pass made active by Material::activatePass and the identity matrix.
void generatedNow(Topology topology, int vertexCount, int instanceCount = 1);

// The quads a compute pass wrote into `corners` (QuadCorner records, GeneratedQuads.h), as many
// as `drawArgs` (one QuadDrawArgs) counts on the GPU, in one indexed draw with pass `pass`.
void generatedQuads(const Material& material, int pass, const GpuBuffer& corners, const GpuBuffer& drawArgs);

// The objects of a draw list, each with its own material or through a replacement shader.
void items(const DrawList& list, const Replacement* replacement = nullptr);
// A part of a sorted list (a camera draws its opaque and its transparent objects apart).
void items(std::span<const DrawList::Item> items, const Replacement* replacement = nullptr);
void commandList(const CommandList& list);

// Three vertices without vertex data through pass 0 of `material`, in the pass's own depth
// state: the sky. The sky shader makes a triangle over the whole target from gl_VertexID and its
// view ray from _MatrixInvVP; at the far plane with a "lequal" depth test it fills only what no
// object covers, so cameras draw it after their opaque objects.
void sky(const Material& material);

// GUI drawing on the current target, in GUI pixels (origin top-left, y down).
// With a material: one quad with pass 0 of it, the texture as "_MainTex".
void screenTexture(const Rect& rect, const Texture& texture, const Material* material = nullptr);
// Without a material: the texture placed by `mode` with the image aspect `imageAspect`
// (0: the texture's own), alpha blended or not.
void screenTexture(const Rect& rect, const Texture& texture, ImageFit mode, bool alphaBlend = true,
                 float imageAspect = 0.0f);
}  // namespace tarla::Draw
