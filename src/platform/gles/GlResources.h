#pragma once
#include "shared/render/PixelRect.h"
#include <cstdint>
#include "platform/gles/GlObjects.h"
#include "shared/render/GpuResource.h"
#include "shared/render/TextureFormat.h"

namespace tarla::gles {
// The sampled GL texture of any Texture, with the sampler settings last applied to it.
struct GlTexture : GpuResource {
    GlName texture;
    int levels = 1;
    bool depth = false;  // a depth texture, sampled only through sampler2DShadow
    Filtering appliedFilter = Filtering::Linear;
    Wrapping appliedWrap = Wrapping::Repeat;
    bool samplerApplied = false;
};

// A render texture: the sampled texture plus what draws render into. With one sample the
// framebuffer renders straight into the texture; with more it renders into multisampled
// renderbuffers and `resolve` copies into the texture before it is sampled or read.
struct GlRenderTarget : GlTexture {
    GlName drawFramebuffer;     // what draws bind
    GlName resolveFramebuffer;  // the texture as a framebuffer (multisampled targets only)
    GlName colorRenderbuffer;   // multisampled colour
    GlName depthRenderbuffer;
    int samples = 1;
    bool needsResolve = false;  // drawn into since the last resolve
    PixelRect unresolved;       // where, when needsResolve
    bool needsMips = false;     // texture changed since mips were made
    // The framebuffer holding the texture's current contents (after resolving).
    GLuint readFramebuffer() const { return resolveFramebuffer ? resolveFramebuffer.id() : drawFramebuffer.id(); }
};

// A depth texture with the framebuffer that draws its depth (and nothing else) into it.
struct GlDepthTarget : GlTexture {
    GlName framebuffer;
};

struct GlBuffer : GpuResource {
    GlName buffer;
    size_t bytes = 0;
};

struct GlMesh : GpuResource {
    GlName vertexArray;
    GlName vertexBuffer;
    GlName indexBuffer;
    size_t vertexBytes = 0;
    size_t indexBytes = 0;
    uint64_t version = 0;
    bool indices32 = false;
};
}  // namespace tarla::gles
