/*
 * Records GPU work as a vector of variants and replays it in order on the device. Each recording
 * method only appends an entry, so nothing reaches the GPU until run(). Objects are held through
 * weak references that run() resolves at the moment of use, skipping draws, blits and dispatches
 * whose objects are gone. Replaying leaves the entries in place, so one recording can run many
 * times.
 */
#include "shared/render/CommandList.h"
#include "shared/render/ComputeProgram.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/GpuDevice.h"
#include "shared/render/Material.h"
#include "shared/render/Mesh.h"
#include "shared/render/RenderTexture.h"

namespace tarla {
void CommandList::setTarget(RenderTexture* target) {
    // The null test is stored at record time because a target destroyed later also resolves to
    // null; without the flag, run() could not tell that case from a request for the screen.
    commands_.push_back(SetTarget{target, target == nullptr, false});
}
void CommandList::restoreTarget() { commands_.push_back(SetTarget{{}, false, true}); }
void CommandList::clearTarget(bool clearDepth, bool clearColor, vec4 color, float depth) {
    commands_.push_back(ClearTarget{clearDepth, clearColor, color, depth});
}
void CommandList::blit(const Texture& source, RenderTexture* destination) {
    // The empty material reference counts as not set, which run() reads as a plain copy.
    commands_.push_back(BlitCmd{&source, destination, destination == nullptr, {}, 0});
}
void CommandList::blit(const Texture& source, RenderTexture* destination, const Material& material, int pass) {
    commands_.push_back(BlitCmd{&source, destination, destination == nullptr, &material, pass});
}
void CommandList::drawMesh(const Mesh& mesh, const mat4& m, const Material& material, int subMesh, int pass) {
    commands_.push_back(DrawMeshCmd{&mesh, m, &material, subMesh, pass});
}
void CommandList::drawGenerated(const mat4& m, const Material& material, int pass, Topology topology,
                                 int vertexCount, int instanceCount) {
    commands_.push_back(GeneratedCmd{m, &material, pass, topology, vertexCount, instanceCount});
}
void CommandList::dispatch(ComputeProgram& program, int kernel, int gx, int gy, int gz) {
    // Leaving the last reference empty marks a dispatch that takes its values from the program and
    // kernel alone.
    commands_.push_back(DispatchCmd{&program, kernel, gx, gy, gz, {}});
}
void CommandList::dispatchFor(const Material& material, ComputeProgram& program, int kernel, int gx, int gy,
                              int gz) {
    commands_.push_back(DispatchCmd{&program, kernel, gx, gy, gz, &material});
}
void CommandList::drawGeneratedQuads(const Material& material, int pass, const GpuBuffer& corners,
                                     const GpuBuffer& drawArgs) {
    commands_.push_back(GeneratedQuadsCmd{&material, pass, &corners, &drawArgs});
}

void CommandList::run() const {
    render::GpuDevice& gpu = render::gpu();
    // Must be read before the first command, since the commands change the device's target;
    // restoreTarget entries and the final reset both go back to this one.
    RenderTexture* start = gpu.renderTarget();
    for (const Command& command : commands_) {
        if (auto* c = std::get_if<SetTarget>(&command)) {
            if (c->toStart) gpu.setRenderTarget(start);
            else if (c->toScreen) gpu.setRenderTarget(nullptr);
            else if (RenderTexture* t = c->target.get()) gpu.setRenderTarget(t);
        } else if (auto* c = std::get_if<ClearTarget>(&command)) {
            gpu.clear(c->depth, c->color, c->value, c->depthValue);
        } else if (auto* c = std::get_if<BlitCmd>(&command)) {
            const Texture* source = c->source.get();
            // The current target is looked up here, not at the start, so a target set earlier in
            // the list counts. It may be null, meaning the screen, so only a destination that was
            // named and has since gone skips the blit.
            RenderTexture* destination = c->toCurrent ? gpu.renderTarget() : c->destination.get();
            if (!source || (!c->toCurrent && !destination)) continue;
            const Material* material = c->material.get();
            // A material that was given but has been destroyed skips the blit; falling through
            // would pass null and turn it into a plain copy.
            if (c->material.wasSet() && !material) continue;
            gpu.blit(*source, destination, material, c->pass);
        } else if (auto* c = std::get_if<DrawMeshCmd>(&command)) {
            const Mesh* mesh = c->mesh.get();
            const Material* material = c->material.get();
            if (mesh && material) gpu.drawMesh(*mesh, c->subMesh, *material, c->pass, c->matrix);
        } else if (auto* c = std::get_if<GeneratedCmd>(&command)) {
            if (const Material* material = c->material.get())
                gpu.drawProcedural(*material, c->pass, c->matrix, c->topology, c->vertexCount, c->instanceCount);
        } else if (auto* c = std::get_if<DispatchCmd>(&command)) {
            ComputeProgram* p = c->program.get();
            if (!p) continue;
            // As with blits, wasSet() separates a dispatch that never had a material from one
            // whose material is gone, and the latter does not run.
            if (!c->valuesFrom.wasSet()) gpu.dispatch(*p, c->kernel, c->gx, c->gy, c->gz);
            else if (const Material* m = c->valuesFrom.get()) gpu.dispatchFor(*m, *p, c->kernel, c->gx, c->gy, c->gz);
        } else if (auto* c = std::get_if<GeneratedQuadsCmd>(&command)) {
            const Material* material = c->material.get();
            const GpuBuffer* corners = c->corners.get();
            const GpuBuffer* args = c->drawArgs.get();
            if (material && corners && args) gpu.drawGeneratedQuads(*material, c->pass, *corners, *args);
        }
    }
    gpu.setRenderTarget(start);
}
}  // namespace tarla
