/*
 * Offers immediate drawing as free functions that forward to the one GPU device, which holds the
 * target, view, scissor and active material they share. Because of that shared state, a target,
 * view or scissor must be set before the draws meant to use it. The larger pieces of logic here
 * choose passes for the objects of a draw list and work out where an image lands in a GUI
 * rectangle.
 */
#include "shared/render/Draw.h"
#include <array>
#include "shared/render/CommandList.h"
#include "shared/render/DrawList.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Material.h"
#include "shared/render/Mesh.h"
#include "shared/render/Rect.h"
#include "shared/render/Shader.h"
#include "shared/render/Texture.h"

namespace tarla::Draw {
using render::gpu;

void setTarget(RenderTexture* target) { gpu().setRenderTarget(target); }
RenderTexture* target() { return gpu().renderTarget(); }
void clear(bool clearDepth, bool clearColor, vec4 color, float depth) {
    gpu().clear(clearDepth, clearColor, color, depth);
}
void setView(const View& view) { gpu().setView(view); }
void setScissor(const PixelRect& rect) { gpu().setScissor(rect); }
// An empty optional lifts the limit, whereas an empty rectangle would still be a scissor.
void clearScissor() { gpu().setScissor(std::nullopt); }

void blit(const Texture& source, RenderTexture* destination) { gpu().blit(source, destination, nullptr, 0); }
void blit(const Texture& source, RenderTexture* destination, const Material& material, int pass) {
    gpu().blit(source, destination, &material, pass);
}

bool copyShifted(const RenderTexture& source, RenderTexture& destination, ivec2 shift) {
    return gpu().copyShifted(source, destination, shift);
}

void meshNow(const Mesh& mesh, const mat4& objectToWorld, const Material& material, int pass, int subMesh) {
    gpu().drawMesh(mesh, subMesh, material, pass, objectToWorld);
}

void generated(const Material& material, int pass, const mat4& objectToWorld, Topology topology,
                    int vertexCount, int instanceCount) {
    gpu().drawProcedural(material, pass, objectToWorld, topology, vertexCount, instanceCount);
}

void generatedNow(Topology topology, int vertexCount, int instanceCount) {
    render::GpuDevice& g = gpu();
    // With no active material there is no shader to build the vertices, so the call draws nothing.
    if (const Material* m = g.activeMaterial())
        g.drawProcedural(*m, g.activePass(), mat4(1.0f), topology, vertexCount, instanceCount);
}

void generatedQuads(const Material& material, int pass, const GpuBuffer& corners, const GpuBuffer& drawArgs) {
    gpu().drawGeneratedQuads(material, pass, corners, drawArgs);
}

void items(const DrawList& list, const Replacement* replacement) { items(std::span(list.items()), replacement); }

void items(std::span<const DrawList::Item> items, const Replacement* replacement) {
    render::GpuDevice& g = gpu();
    // Mesh and material are dereferenced without a test, so both must stay alive until the list
    // has been drawn; unlike a CommandList, nothing is skipped here.
    for (const DrawList::Item& item : items) {
        // Without a replacement shader, every pass of the object's own material is drawn in index
        // order before the next object starts.
        if (!replacement || !replacement->shader) {
            for (int p = 0; p < item.material->passCount(); ++p)
                g.drawMesh(*item.mesh, item.subMesh, *item.material, p, item.objectToWorld);
            continue;
        }
        // With no tag to match on, each object goes through pass 0 of the replacement shader,
        // still with its own material.
        if (replacement->tag.empty()) {
            g.drawMesh(*item.mesh, item.subMesh, *item.material, 0, item.objectToWorld, replacement->shader);
            continue;
        }
        const Shader& own = item.material->shader();
        // The tag decides both whether and how an object is drawn: its own shader must carry the
        // tag, and the replacement must have a pass with the same value for it. An object that
        // fails either test is left out, so a replacement can pick out one kind of object.
        if (!own.hasTag(replacement->tag)) continue;
        int pass = replacement->shader->findPassWithTag(replacement->tag, own.tag(replacement->tag));
        if (pass < 0) continue;
        g.drawMesh(*item.mesh, item.subMesh, *item.material, pass, item.objectToWorld, replacement->shader);
    }
}

void commandList(const CommandList& list) { list.run(); }

namespace {
// Corners run top left, top right, bottom right, bottom left on screen.
std::array<UiVertex, 4> quad(const Rect& r, vec2 uvMin, vec2 uvMax, vec4 color) {
    // GUI y runs down, texture v runs up: the top edge of the rectangle shows v = uvMax.y.
    return {UiVertex{{r.x, r.y}, {uvMin.x, uvMax.y}, color}, UiVertex{{r.xMax(), r.y}, {uvMax.x, uvMax.y}, color},
            UiVertex{{r.xMax(), r.yMax()}, {uvMax.x, uvMin.y}, color},
            UiVertex{{r.x, r.yMax()}, {uvMin.x, uvMin.y}, color}};
}
}  // namespace

void sky(const Material& material) {
    gpu().drawProcedural(material, 0, mat4(1.0f), Topology::Triangles, 3, 1);
}

void screenTexture(const Rect& rect, const Texture& texture, const Material* material) {
    auto corners = quad(rect, vec2(0.0f), vec2(1.0f), vec4(1.0f));
    gpu().drawScreenQuads(corners, &texture, material, 0, BlendMode::Alpha);
}

void screenTexture(const Rect& rect, const Texture& texture, ImageFit mode, bool alphaBlend, float imageAspect) {
    // Zero or less selects the texture's own aspect. The casts keep the fraction that integer
    // division would drop: 300 by 200 gives 1.5, not 1.
    if (imageAspect <= 0.0f) imageAspect = static_cast<float>(texture.width()) / static_cast<float>(texture.height());
    Rect r = rect;
    vec2 uvMin(0.0f), uvMax(1.0f);
    float rectAspect = rect.width / rect.height;
    if (mode == ImageFit::Contain) {
        if (imageAspect > rectAspect) {
            // An image wider than the rectangle keeps the full width and is centred vertically:
            // aspect 2 in a 100 by 100 rectangle gives height 50, moved down by 25.
            r.height = rect.width / imageAspect;
            r.y = rect.y + (rect.height - r.height) * 0.5f;
        } else {
            r.width = rect.height * imageAspect;
            r.x = rect.x + (rect.width - r.width) * 0.5f;
        }
    } else if (mode == ImageFit::Cover) {
        if (imageAspect > rectAspect) {
            // Cover leaves the rectangle alone and narrows the texture range instead. For aspect 2
            // in a square, keep is 0.5, so u runs from 0.25 to 0.75 and a quarter is cropped on
            // each side.
            float keep = rectAspect / imageAspect;
            uvMin.x = 0.5f - keep * 0.5f;
            uvMax.x = 0.5f + keep * 0.5f;
        } else {
            // A taller image is cropped at top and bottom in the same way: aspect 0.5 in a square
            // shows v from 0.25 to 0.75. Equal aspects also come here, with keep = 1 and nothing
            // cropped.
            float keep = imageAspect / rectAspect;
            uvMin.y = 0.5f - keep * 0.5f;
            uvMax.y = 0.5f + keep * 0.5f;
        }
    }
    auto corners = quad(r, uvMin, uvMax, vec4(1.0f));
    gpu().drawScreenQuads(corners, &texture, nullptr, 0, alphaBlend ? BlendMode::Alpha : BlendMode::Opaque);
}
}  // namespace tarla::Draw
