#pragma once
#include <string>

namespace tarla::window {
// A current OpenGL ES 3.1+ context the renderer draws with. The renderer only needs to look up
// extension entry points and to know whether there is a window framebuffer to present.
class GlContext {
public:
    virtual ~GlContext() = default;
    using ProcAddress = void (*)();
    virtual ProcAddress procAddress(const char* name) const = 0;
    // True when framebuffer 0 is a real window surface (false for the surfaceless context).
    virtual bool hasDefaultFramebuffer() const = 0;
    // Size of framebuffer 0 in pixels (0 x 0 when there is none).
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    virtual void swapBuffers() = 0;
};
}  // namespace tarla::window
