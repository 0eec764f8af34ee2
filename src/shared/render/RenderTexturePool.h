#pragma once
#include <memory>
#include <vector>
#include "shared/render/RenderTexture.h"

namespace tarla {
// Temporary render textures by size, depth, format and samples. get hands back a released
// texture with the same description when there is one; release returns it. Textures nobody
// asked for during `keepFrames` frames are dropped at endFrame.
class RenderTexturePool {
public:
    explicit RenderTexturePool(int keepFrames = 8) : keepFrames_(keepFrames) {}

    RenderTexture* get(const RenderTextureDesc& desc);
    // Returns a texture got from this pool; anything else (or a second release) is refused.
    bool release(RenderTexture* texture);
    void endFrame();
    void clear() { entries_.clear(); }
    // Drops every texture nobody holds now (memory is short); the count dropped.
    int dropIdle();

    int size() const { return static_cast<int>(entries_.size()); }
    int inUse() const;

private:
    struct Entry {
        std::unique_ptr<RenderTexture> texture;
        bool inUse = false;
        long lastUsedFrame = 0;
    };
    std::vector<Entry> entries_;
    long frame_ = 0;
    int keepFrames_;
};
}  // namespace tarla
