/*
 * Lends out temporary render textures and reuses idle ones whose description matches exactly. The
 * pool owns them throughout, so callers hold plain pointers; release marks an entry idle, and
 * endFrame advances the frame count and drops entries idle for too long.
 */
#include "shared/render/RenderTexturePool.h"

namespace tarla {
RenderTexture* RenderTexturePool::get(const RenderTextureDesc& desc) {
    for (auto& e : entries_) {
        if (!e.inUse && e.texture->desc() == desc) {
            e.inUse = true;
            e.lastUsedFrame = frame_;
            return e.texture.get();
        }
    }
    entries_.push_back(Entry{std::make_unique<RenderTexture>(desc), true, frame_});
    entries_.back().texture->path = "(temporary)";
    return entries_.back().texture.get();
}

bool RenderTexturePool::release(RenderTexture* texture) {
    for (auto& e : entries_) {
        if (e.texture.get() == texture) {
            if (!e.inUse) return false;
            e.inUse = false;
            e.lastUsedFrame = frame_;
            return true;
        }
    }
    return false;
}

void RenderTexturePool::endFrame() {
    ++frame_;
    // With keepFrames_ at 8, a texture released in frame 10 is still kept at frame 18 and dropped
    // when frame_ becomes 19. Textures in use stay however old they are.
    std::erase_if(entries_, [&](const Entry& e) { return !e.inUse && frame_ - e.lastUsedFrame > keepFrames_; });
}

int RenderTexturePool::dropIdle() {
    return static_cast<int>(std::erase_if(entries_, [](const Entry& e) { return !e.inUse; }));
}

int RenderTexturePool::inUse() const {
    int n = 0;
    for (auto& e : entries_) n += e.inUse ? 1 : 0;
    return n;
}
}  // namespace tarla
