#pragma once
#include <cstdint>
#include <utility>
#include "platform/gles/Gl.h"

namespace tarla::gles {
enum class GlKind : unsigned char { Texture, Buffer, Framebuffer, Renderbuffer, VertexArray, Program, Shader, Count };

// One GL object with one owner: made by create, deleted when the owner lets it go. Every GL
// object the renderer makes is one of these, so the live count below is exact.
class GlName {
public:
    GlName() = default;
    static GlName create(GlKind kind, GLenum shaderType = 0);
    ~GlName() { reset(); }
    GlName(GlName&& o) noexcept : kind_(o.kind_), context_(o.context_), id_(std::exchange(o.id_, 0)) {}
    GlName& operator=(GlName&& o) noexcept {
        if (this != &o) {
            reset();
            kind_ = o.kind_;
            context_ = o.context_;
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset();

private:
    GlKind kind_ = GlKind::Texture;
    std::uint32_t context_ = 0;  // GpuResource::currentContext() when made
    GLuint id_ = 0;
};

// GL objects alive now, in all or of one kind.
int liveGlObjects();
int liveGlObjects(GlKind kind);
// Set while a context is current; objects let go after it has gone are only counted down.
void setGlContextAlive(bool alive);
// The context is gone with every object in it: none is counted live any more, and names of it let
// go later are never deleted (the same numbers mean other objects in the next context).
void loseGlContext();
}  // namespace tarla::gles
