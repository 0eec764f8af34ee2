/*
 * Opens an SDL window with an OpenGL ES 3.1 context and takes both down again. Creation stores
 * each resource in the object as soon as it exists, so an early return lets the destructor undo
 * just the steps that succeeded.
 */
#include "platform/window/SdlGlWindow.h"
#include <SDL.h>

namespace tarla::window {

std::unique_ptr<SdlGlWindow> SdlGlWindow::create(const Options& options, std::string& error) {
    std::unique_ptr<SdlGlWindow> w(new SdlGlWindow);
    // If video is already running, someone else started it, and the destructor must leave it on.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return nullptr;
        }
        w->ownsVideo_ = true;
    }
    // Set before the window is created, because SDL picks the window's pixel format from these
    // attributes.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, options.debug ? SDL_GL_CONTEXT_DEBUG_FLAG : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, an 800 x 600 window on a display at scale 2 can have 1600 x 1200
    // pixels to draw.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("SDL OpenGL ES 3.1 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    // Acts on the current context, so it follows SDL_GL_MakeCurrent. A refused interval does not
    // fail creation.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return w;
}

// Goes in reverse order of creation, as the context depends on the window and both on the video
// subsystem.
SdlGlWindow::~SdlGlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // SDL keeps some state until SDL_Quit; end it when nothing else of SDL is in use.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

GlContext::ProcAddress SdlGlWindow::procAddress(const char* name) const {
    return reinterpret_cast<ProcAddress>(SDL_GL_GetProcAddress(name));
}

// Asks SDL on each call, so the result follows a resize and is in pixels, not window units.
int SdlGlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlGlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void SdlGlWindow::swapBuffers() { SDL_GL_SwapWindow(window_); }
}  // namespace tarla::window
