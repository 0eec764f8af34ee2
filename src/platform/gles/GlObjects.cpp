/*
 * Creates and deletes GL objects through owning names and keeps a live count per kind. Each name
 * remembers the context it was made in, and reset compares that with the current one before it
 * touches GL. contextAlive starts false, so setGlContextAlive(true) has to come before names are
 * let go, or their objects are not deleted.
 */
#include "platform/gles/GlObjects.h"
#include <array>
#include <cstddef>
#include "shared/render/GpuResource.h"

namespace tarla::gles {
namespace {
std::array<int, static_cast<std::size_t>(GlKind::Count)> live{};
bool contextAlive = false;
}  // namespace

GlName GlName::create(GlKind kind, GLenum shaderType) {
    GlName n;
    n.kind_ = kind;
    n.context_ = GpuResource::currentContext();
    switch (kind) {
        case GlKind::Texture: glGenTextures(1, &n.id_); break;
        case GlKind::Buffer: glGenBuffers(1, &n.id_); break;
        case GlKind::Framebuffer: glGenFramebuffers(1, &n.id_); break;
        case GlKind::Renderbuffer: glGenRenderbuffers(1, &n.id_); break;
        case GlKind::VertexArray: glGenVertexArrays(1, &n.id_); break;
        case GlKind::Program: n.id_ = glCreateProgram(); break;
        case GlKind::Shader: n.id_ = glCreateShader(shaderType); break;
        case GlKind::Count: break;
    }
    // GL returns 0 when it cannot make a program or shader; such a name is empty and not counted.
    if (n.id_) ++live[static_cast<std::size_t>(kind)];
    return n;
}

void GlName::reset() {
    if (!id_) return;
    // A name from an earlier context is just dropped. loseGlContext already zeroed the counts, so
    // counting down here would push them below zero.
    if (context_ != GpuResource::currentContext()) {
        id_ = 0;
        return;
    }
    if (contextAlive) {
        switch (kind_) {
            case GlKind::Texture: glDeleteTextures(1, &id_); break;
            case GlKind::Buffer: glDeleteBuffers(1, &id_); break;
            case GlKind::Framebuffer: glDeleteFramebuffers(1, &id_); break;
            case GlKind::Renderbuffer: glDeleteRenderbuffers(1, &id_); break;
            case GlKind::VertexArray: glDeleteVertexArrays(1, &id_); break;
            case GlKind::Program: glDeleteProgram(id_); break;
            case GlKind::Shader: glDeleteShader(id_); break;
            case GlKind::Count: break;
        }
    }
    --live[static_cast<std::size_t>(kind_)];
    id_ = 0;
}

int liveGlObjects() {
    int n = 0;
    for (int k : live) n += k;
    return n;
}
int liveGlObjects(GlKind kind) { return live[static_cast<std::size_t>(kind)]; }
void setGlContextAlive(bool alive) { contextAlive = alive; }

void loseGlContext() {
    contextAlive = false;
    GpuResource::startNewContext();
    live.fill(0);
}
}  // namespace tarla::gles
