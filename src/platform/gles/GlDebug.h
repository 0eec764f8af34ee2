#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/window/GlContext.h"

namespace tarla::gles {
// Collects the driver's KHR_debug messages. Errors (and undefined behaviour) are kept as text
// and also checked with glGetError at every check(); tests fail on any of them.
class GlDebug {
public:
    // False when the context has no KHR_debug; glGetError checks still work then.
    bool install(const window::GlContext& context);
    // Stops the callback (it points at this object).
    void uninstall();
    // The context is gone, and the callback with it: nothing to undo.
    void forget() { setCallback_ = nullptr; }
    ~GlDebug();

    // Drains glGetError into the error list; returns the number of errors seen so far.
    size_t check();
    const std::vector<std::string>& errors() const { return errors_; }
    void clearErrors() { errors_.clear(); }
    int otherMessages() const { return otherMessages_; }
    // Called for each new error as well (the renderer's log).
    std::function<void(const std::string&)> onError;

    void message(unsigned source, unsigned type, unsigned severity, unsigned id, const char* text);

private:
    void* setCallback_ = nullptr;
    std::vector<std::string> errors_;
    int otherMessages_ = 0;
};
}  // namespace tarla::gles
