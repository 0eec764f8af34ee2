#pragma once
#include <memory>
#include <string>
#include "platform/window/GlContext.h"

struct SDL_Window;

namespace tarla::window {
// The game's window: SDL2 with an OpenGL ES 3.1 context, made current on creation. Works under
// X (Xvfb too) and with SDL_VIDEODRIVER=offscreen. Events are the runtime's business.
class SdlGlWindow final : public GlContext {
public:
    struct Options {
        std::string title = "Tarla";
        int width = 1280;
        int height = 720;
        bool resizable = true;
        bool vsync = true;
        bool debug = false;
    };
    static std::unique_ptr<SdlGlWindow> create(const Options& options, std::string& error);
    ~SdlGlWindow() override;

    ProcAddress procAddress(const char* name) const override;
    bool hasDefaultFramebuffer() const override { return true; }
    int drawableWidth() const override;
    int drawableHeight() const override;
    void swapBuffers() override;
    SDL_Window* sdlWindow() const { return window_; }

private:
    SdlGlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
};
}  // namespace tarla::window
