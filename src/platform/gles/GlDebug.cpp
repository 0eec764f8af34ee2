/*
 * Routes KHR_debug messages and glGetError codes into one error list and the onError hook. install
 * hands the driver this object's address, so the object must not move or die before uninstall,
 * which the destructor also calls. Messages that are not errors are only counted.
 */
#include "platform/gles/GlDebug.h"
#include <cstdio>
#include <cstring>
#include "platform/gles/Gl.h"

namespace tarla::gles {
namespace {
// The driver passes id before severity and message() takes them the other way round; both are
// unsigned, so a swap would still compile.
void GL_APIENTRY debugCallback(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei, const GLchar* message,
                               const void* user) {
    static_cast<GlDebug*>(const_cast<void*>(user))->message(source, type, severity, id, message);
}
}  // namespace

bool GlDebug::install(const window::GlContext& context) {
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!ext || !std::strstr(ext, "GL_KHR_debug")) return false;
    auto callback = reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKKHRPROC>(context.procAddress("glDebugMessageCallbackKHR"));
    auto control = reinterpret_cast<PFNGLDEBUGMESSAGECONTROLKHRPROC>(context.procAddress("glDebugMessageControlKHR"));
    if (!callback || !control) return false;
    glEnable(GL_DEBUG_OUTPUT_KHR);
    // Synchronous output runs the callback inside the failing GL call, on its thread, so message()
    // can touch the list without a lock.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS_KHR);
    control(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    callback(debugCallback, this);
    setCallback_ = reinterpret_cast<void*>(callback);
    return true;
}

void GlDebug::uninstall() {
    if (!setCallback_) return;
    reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKKHRPROC>(setCallback_)(nullptr, nullptr);
    glDisable(GL_DEBUG_OUTPUT_KHR);
    setCallback_ = nullptr;
}

GlDebug::~GlDebug() { uninstall(); }

void GlDebug::message(unsigned source, unsigned type, unsigned severity, unsigned id, const char* text) {
    // Compiler messages reach the asset's load error instead (with file and line).
    bool error = (type == GL_DEBUG_TYPE_ERROR_KHR || type == GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR_KHR) &&
                 source != GL_DEBUG_SOURCE_SHADER_COMPILER_KHR;
    if (!error) {
        ++otherMessages_;
        return;
    }
    char head[64];
    std::snprintf(head, sizeof head, "GL error %u (severity 0x%x): ", id, severity);
    std::string line = head + std::string(text);
    // Past 200 entries the text is no longer kept, but onError still hears of it.
    if (errors_.size() < 200) errors_.push_back(line);
    if (onError) onError(line);
}

size_t GlDebug::check() {
    // Several error flags can be pending and each call returns one, hence the loop.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "glGetError 0x%04x", e);
        if (errors_.size() < 200) errors_.push_back(buf);
        if (onError) onError(buf);
    }
    return errors_.size();
}
}  // namespace tarla::gles
