// The OpenGL ES device's draw of quads that a compute pass generated: one indexed draw whose
// index count the pass left on the GPU (glDrawElementsIndirect), so the CPU never learns how
// many quads there are and the draw costs what the quads cost, not what their buffer could hold.
#include "platform/gles/Gl.h"
#include "platform/gles/GlDrawContext.h"
#include "platform/gles/GlesDevice.h"
#include "shared/render/GeneratedQuads.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/Material.h"

namespace tarla::gles {
void GlesDevice::growQuadIndices(size_t quads) {
    if (quads <= quadIndexCapacity_) return;
    quadIndexScratch_.resize(quads * 6);
    for (size_t q = 0; q < quads; ++q) {
        const auto v = static_cast<uint32_t>(q * 4);
        uint32_t* i = &quadIndexScratch_[q * 6];
        i[0] = v;
        i[1] = v + 1;
        i[2] = v + 2;
        i[3] = v + 2;
        i[4] = v + 1;
        i[5] = v + 3;
    }
    // The element buffer binding belongs to the vertex array.
    glBindVertexArray(quadVertexArray_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndexScratch_.size() * sizeof(uint32_t)),
                 quadIndexScratch_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    quadIndexCapacity_ = quads;
    quadIndexScratch_ = {};
}

void GlesDevice::drawGeneratedQuads(const Material& material, int pass, const GpuBuffer& corners,
                                    const GpuBuffer& drawArgs) {
    const Shader& s = material.shader();
    const GlProgram* program = passProgram(s, pass);
    if (!program) return;
    if (!corners.isValid() || !drawArgs.isValid()) {
        warnOnce("draw with " + s.path + " skipped: its quads' buffers have been released");
        return;
    }
    if (corners.stride() != static_cast<int>(sizeof(QuadCorner)) ||
        drawArgs.byteSize() < sizeof(QuadDrawArgs)) {
        warnOnce("draw with " + s.path + " skipped: its quads' buffers are not QuadCorner and QuadDrawArgs records");
        return;
    }
    growQuadIndices(static_cast<size_t>(corners.count()) / 4);
    const RenderState& state = s.pass(pass).state;
    bindCurrentTarget();
    applyState(state);
    applyWinding(mat4(1.0f));
    glUseProgram(program->program.id());
    DrawContext dc{nullptr, &material.properties(), &s, &s, mat4(1.0f), view().view, view().projection};
    if (!bindDrawValues(*program, dc)) return finishDraw();
    applyScissor(true);
    glBindVertexArray(quadVertexArray_.id());
    glBindVertexBuffer(0, static_cast<const GlBuffer*>(corners.gpuResource())->buffer.id(), 0,
                       static_cast<GLsizei>(sizeof(QuadCorner)));
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, static_cast<const GlBuffer*>(drawArgs.gpuResource())->buffer.id());
    glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, nullptr);
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
    glBindVertexArray(0);
    finishDraw();
}
}  // namespace tarla::gles
