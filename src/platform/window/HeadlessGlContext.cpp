/*
 * Sets up an OpenGL ES 3.1 context through EGL with no window or surface behind it and makes it
 * current on the calling thread. Each step of the set-up needs the one before, and the first that
 * fails returns null with a reason. Once the object exists it owns what has been made, so its
 * destructor cleans up after a later failure.
 */
#include "platform/window/HeadlessGlContext.h"
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdio>
#include <cstring>

namespace tarla::window {
namespace {
// eglGetError reports the latest EGL call on this thread and resets the code, so this must come
// straight after the failed call. EGL_BAD_DISPLAY from eglInitialize reads "eglInitialize failed
// (EGL error 0x3008)".
std::string eglErrorText(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", what, static_cast<unsigned>(eglGetError()));
    return buf;
}
}  // namespace

std::unique_ptr<HeadlessGlContext> HeadlessGlContext::create(const Options& options, std::string& error) {
    // Without a display this asks for the client extensions, which can be read before any display
    // exists. Null means EGL cannot list them.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return nullptr;
    }
    // The extension check has to come first, since eglGetProcAddress may return a pointer even for
    // a function that is not supported.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "eglGetPlatformDisplayEXT is missing";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = eglErrorText("eglGetPlatformDisplayEXT(surfaceless)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = eglErrorText("eglInitialize");
        return nullptr;
    }
    std::unique_ptr<HeadlessGlContext> ctx(new HeadlessGlContext);
    ctx->display_ = display;
    // The bound API decides what kind of context eglCreateContext makes, so this comes before it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = eglErrorText("eglBindAPI(ES)");
        return nullptr;
    }
    // Surface type has to be named: EGL's default asks for window support, which a surfaceless
    // display does not offer.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // The call can succeed and still match nothing, hence the check of the count.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &configCount) || configCount < 1) {
        error = eglErrorText("eglChooseConfig(ES3)");
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1,
                                     EGL_CONTEXT_OPENGL_DEBUG, options.debug ? EGL_TRUE : EGL_FALSE, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        error = eglErrorText("eglCreateContext(ES 3.1)");
        return nullptr;
    }
    ctx->context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = eglErrorText("eglMakeCurrent(surfaceless)");
        return nullptr;
    }
    return ctx;
}

HeadlessGlContext::~HeadlessGlContext() {
    if (!display_) return;
    // A current context is only marked for deletion, so it is released before being destroyed.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised: EGL displays are per process and terminating it would pull
    // the ground from under any other context the process still holds.
}

// A non-null result does not prove that the function is supported; check the extension as well.
GlContext::ProcAddress HeadlessGlContext::procAddress(const char* name) const {
    return reinterpret_cast<ProcAddress>(eglGetProcAddress(name));
}
}  // namespace tarla::window
