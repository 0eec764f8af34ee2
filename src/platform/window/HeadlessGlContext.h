#pragma once
#include <memory>
#include <string>
#include "platform/window/GlContext.h"

namespace tarla::window {
// An OpenGL ES context on Mesa's surfaceless EGL platform: no display, no window, no default
// framebuffer; everything is drawn into framebuffer objects. Made current on creation.
class HeadlessGlContext final : public GlContext {
public:
    struct Options {
        bool debug = true;  // ask for a debug context (KHR_debug output is then fully on)
    };
    // Null with a reason in `error` when EGL or an ES 3.1 context is not available.
    static std::unique_ptr<HeadlessGlContext> create(const Options& options, std::string& error);
    static std::unique_ptr<HeadlessGlContext> create(std::string& error) { return create(Options{}, error); }
    ~HeadlessGlContext() override;

    ProcAddress procAddress(const char* name) const override;
    bool hasDefaultFramebuffer() const override { return false; }
    int drawableWidth() const override { return 0; }
    int drawableHeight() const override { return 0; }
    void swapBuffers() override {}

private:
    HeadlessGlContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};
}  // namespace tarla::window
