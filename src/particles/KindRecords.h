#pragma once
#include <memory>
#include "particles/ParticleRecords.h"
#include "shared/render/GpuBuffer.h"
#include "shared/render/GpuDevice.h"

namespace tarla {
// One collider or effector kind of a snowfall: its block as this refresh built it, the block
// as the refresh before built it (colliders only: the kernel sweeps each collider from there),
// and the buffers they go up in, made at set-up for a kind with entries.
template <class Block> struct KindRecords {
    Block now{};
    Block before{};
    std::unique_ptr<GpuBuffer> nowBuffer;
    std::unique_ptr<GpuBuffer> beforeBuffer;
    int entries = 0;  // in the scene's list, which may be past the block's room

    // A run without rendering (--no-render) has no GPU: the records stay on the CPU side.
    void makeBuffers(bool withBefore) {
        if (!render::currentGpu()) return;
        nowBuffer = std::make_unique<GpuBuffer>(1, static_cast<int>(sizeof(Block)));
        if (withBefore) beforeBuffer = std::make_unique<GpuBuffer>(1, static_cast<int>(sizeof(Block)));
    }
    // Each block goes up whole: the kernel reads the buffer as its uniform block.
    void sendNow() {
        if (nowBuffer) nowBuffer->upload(&now, sizeof now);
    }
    void sendBefore() {
        if (beforeBuffer) beforeBuffer->upload(&before, sizeof before);
    }
    void release() {
        for (std::unique_ptr<GpuBuffer>* b : {&nowBuffer, &beforeBuffer}) {
            if (*b) (*b)->release();
            b->reset();
        }
    }
};
}  // namespace tarla
